/*
 * Number formatting and file output for the plot writers.
 */
#include <charconv>
#include <cmath>
#include <fstream>

#include "kit/graphics/picture_files.h"
#include "kit/graphics/plot_writers.h"

namespace quelmar {

std::string PlotNumber(double v, int decimals) {
  if (!std::isfinite(v)) v = 0.0;
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  std::string s(buf, r.ptr);
  // Without a point the zeros are significant: 100 must stay 100. With one, 2.50 becomes 2.5 and
  // -0.00 becomes -0, which the last test turns into 0.
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  if (s == "-0") s = "0";
  return s;
}

bool WriteTextFile(const std::filesystem::path& path, const std::string& bytes) {
  return WriteBytes(path, bytes.data(), bytes.size());
}

}  // namespace quelmar
