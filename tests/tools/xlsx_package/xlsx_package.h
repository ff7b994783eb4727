#pragma once
// Reads the sheets of a workbook package for tests: the sheet names in
// order, and every cell as a number or a text (shared strings resolved).
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace quelmar {

struct XlsxCell {
  bool isNumber = false;
  double number = 0;
  std::string text;  // UTF-8
};

struct XlsxSheet {
  std::string name;
  std::map<std::pair<int, int>, XlsxCell> cells;  // (row, column), both 1-based
  // The cell, or null when it is empty.
  const XlsxCell* At(int row, int column) const;
  int RowCount() const;
};

struct XlsxWorkbook {
  bool ok = false;
  std::string error;
  std::vector<XlsxSheet> sheets;
  std::vector<std::string> Names() const;
};

XlsxWorkbook ReadXlsxPackage(const std::filesystem::path& path);

}  // namespace quelmar
