/*
 * Looks up a dash and gap list by line type and widens its gaps for thick lines.
 */
#include "kit/graphics/line_patterns.h"

namespace quelmar {

std::vector<double> DashPattern(int lineType, double width) {
  std::vector<double> p;
  switch (lineType) {
    case 1: p = {1, 4}; break;
    case 2: p = {8, 6}; break;
    case 3: p = {1, 4, 8, 4}; break;
    case 4: p = {1, 4, 1, 4, 8, 4}; break;
    case 5: p = {8, 4, 4, 4}; break;
    case 6: p = {4, 4}; break;
    case 7: p = {8, 4, 4, 4, 4, 4}; break;
    default: return p;
  }
  const double widen = width > 1.0 ? width - 1.0 : 0.0;
  // Odd entries are gaps: type 1 at width 3 gives 1, 6.
  for (std::size_t i = 1; i < p.size(); i += 2) p[i] += widen;
  return p;
}

}  // namespace quelmar
