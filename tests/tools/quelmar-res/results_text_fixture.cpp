/*
 * Builds small results texts in memory from a formula, so that a test can work out what each cell
 * must hold. Header gives the fixed lines and the case titles, SmallResultsText appends a block
 * per load case, and CrLfLines joins the result. SmallResultsValue fills the rows and also serves
 * tests as the expected value.
 */
#include "results_text_fixture.h"

#include <cstdio>

namespace quelmar {

namespace {

std::vector<std::string> Header(int cases, int units) {
  char counts[16];
  // Two cases in English units give "2   2   ": each number is left-aligned in four characters.
  std::snprintf(counts, sizeof counts, "%-4d%-4d", cases, units);
  // The byte E9 stands alone here, and the workbook test expects it back as the UTF-8 pair C3 A9.
  // The & and < > further down need escaping in XML.
  std::vector<std::string> lines = {"Wharf pile \xE9tude",
                                    "J-118",
                                    "A. Engineer",
                                    "Port Authority",
                                    "14/12/2026",
                                    "Berth 4 & 5 <north>",
                                    "/home/u/Wharf.kvx",
                                    "/home/u",
                                    "Quelmar Analysis Results",
                                    counts};
  for (int n = 1; n <= cases; ++n) lines.push_back("Load Case " + std::to_string(n));
  return lines;
}

std::string Es(double v) {
  char text[32];
  // 1012 becomes "1.01200E+03"; six significant digits keep the fixture's whole numbers, at most
  // 2043 in size, without loss.
  std::snprintf(text, sizeof text, "%.5E", v);
  return text;
}

}  // namespace

std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

std::string Columns(const std::vector<std::string>& fields) {
  std::string out;
  // A field may have at most 20 bytes: the pad length is unsigned and would wrap to a huge count.
  for (const std::string& f : fields) out += f + std::string(20 - f.size(), ' ');
  return out;
}

double SmallResultsValue(int n, int j, int c) {
  // Case 1, node 2, column 4 gives -(1000 + 20 + 4) = -1024.
  return (c == 4 ? -1 : 1) * (n * 1000 + j * 10 + c);  // bending moments negative
}

std::string SmallResultsText(bool english) {
  std::vector<std::string> lines = Header(2, english ? 2 : 1);
  std::vector<std::string> headings =
      english
          ? std::vector<std::string>{"Node",
                                     "Y Coord (ft)",
                                     "Deflection (ft)",
                                     "BM (kip.ft)",
                                     "SF (kip)",
                                     "SR (kip/ft)",
                                     "Pu (kip/ft)",
                                     "Ks (kip/ft/ft)",
                                     "EI (kip.ft^2)",
                                     "SigmaV (lbf/ft\xB2)",
                                     "SigmaVe (lbf/ft\xB2)",
                                     "SigmaW (lbf/ft\xB2)",
                                     "Rot (rad)"}
          : std::vector<std::string>{
                "Node",          "Y Coord (m)",  "Deflection (m)", "BM (kN.m)",   "SF (kN)",
                "SR (kN/m)",     "Pu (kN/m)",    "Ks (kN/m/m)",    "EI (kN.m^2)", "SigmaV (kPa)",
                "SigmaVe (kPa)", "SigmaW (kPa)", "Rot (rad)"};
  for (int n = 1; n <= 2; ++n) {
    char counts[16];
    std::snprintf(counts, sizeof counts, "%-4d%-4d", n, 3);
    lines.push_back(counts);
    lines.push_back(Columns(headings));
    for (int j = 1; j <= 3; ++j) {
      std::vector<std::string> row = {std::to_string(j)};
      for (int c = 2; c <= 13; ++c) row.push_back(Es(SmallResultsValue(n, j, c)));
      lines.push_back(Columns(row));
    }
  }
  return CrLfLines(lines);
}

std::string NoLoadCaseResultsText() { return CrLfLines(Header(0, 1)); }

}  // namespace quelmar
