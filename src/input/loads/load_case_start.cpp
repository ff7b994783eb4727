/*
 * Takes a new load case's thickness, line type and colour from a freshly initialised style table.
 */
#include "input/loads/load_case_start.h"

#include "views/core/load_case_line_styles.h"

namespace quelmar {

LoadCasePositionStart NewLoadCaseStart(int n) {
  LoadCaseLineStyleTable styles;
  InitLoadCaseLineStyles(styles);
  return {styles.Thickness(n), styles.LineType(n), styles.Colour(n)};
}

}  // namespace quelmar
