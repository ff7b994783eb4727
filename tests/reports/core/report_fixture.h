#pragma once
// A small model for the report tests: two layers (a clay and a sand model),
// a CPT sounding of three readings, a circular and a user-defined section,
// a free-head and a rotational-spring load case, four elements, and results
// put into the result store here (no run), so that nothing depends on
// round-off. One material name carries a Windows-1252 byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "model/model_store.h"
#include "model/unit_table.h"

namespace quelmar::test {

struct ReportModel {
  std::unique_ptr<ModelStore> store;
  UnitTable units;
};

ReportModel MakeReportModel(int unitSystem);

// The bytes of a file ("" when it cannot be read).
std::string ReadBytes(const std::filesystem::path& path);

// Compares `bytes` with the golden file tests/data/reports/<name>; with
// QUELMAR_UPDATE_GOLDEN set in the environment it writes the file instead.
// On a difference the message names the first differing line.
::testing::AssertionResult MatchesGolden(std::string_view name, const std::string& bytes);

// `text` blank-padded to `width`.
inline std::string Padded(std::string text, std::size_t width) {
  text.resize(std::max(width, text.size()), ' ');
  return text;
}

// A fresh empty folder under the system's temporary folder.
std::filesystem::path FreshFolder(std::string_view name);

}  // namespace quelmar::test
