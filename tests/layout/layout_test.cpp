// The core libraries must build and run without a display: no file in them may
// include a Qt header or a header of the GUI kit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "process_temp_path.h"

namespace fs = std::filesystem;

namespace {

// Paths are relative to the source root. A folder that does not exist is skipped, which lets the
// probe test build just a few of them, so a folder that moves must be changed here too.
const std::vector<std::string> kCoreFolders = {"src/kit/base",   "src/model",
                                               "src/pycurves",   "src/solver",
                                               "src/runs",       "src/cpt",
                                               "src/app/core",   "src/results/plots/core",
                                               "src/views/core", "src/results/windows/core"};

// Compares whole path parts: runs/ui/ok.cpp matches when seen from src, but a folder named gui
// does not.
bool IsUiPath(const fs::path& p) {
  for (const auto& part : p)
    if (part == "ui") return true;
  return false;
}

std::vector<std::string> ForbiddenIncludes(const fs::path& root) {
  // Takes both quotes and angle brackets. A bare Qt class name must fill the whole include, as in
  // <QWidget>, while Qt module and kit/gui paths match by their first folder. The anchor at the
  // line start leaves out includes behind a // comment.
  static const std::regex kBad(
      R"(^\s*#\s*include\s*[<"](Q[A-Za-z]+|Qt[A-Za-z]*/[^>"]*|kit/gui/[^>"]*)[>"])");
  std::vector<std::string> hits;
  for (const auto& folder : kCoreFolders) {
    fs::path dir = root / folder;
    if (!fs::exists(dir)) continue;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
      // The path is taken relative to the core folder, so a folder named ui higher up, outside the
      // source tree, exempts nothing.
      if (!e.is_regular_file() || IsUiPath(fs::relative(e.path(), dir))) continue;
      std::ifstream in(e.path());
      std::string line;
      while (std::getline(in, line))
        if (std::regex_search(line, kBad)) hits.push_back(e.path().string() + ": " + line);
    }
  }
  return hits;
}

// The program's top (src/app) may include every subsystem; no subsystem
// includes it back.
std::vector<std::string> IncludesOfTheProgramTop(const fs::path& root) {
  static const std::regex kApp(R"(^\s*#\s*include\s*"app/[^"]*")");
  std::vector<std::string> hits;
  for (const auto& top : {"src", "tools", "bench"}) {
    const fs::path dir = root / top;
    if (!fs::exists(dir)) continue;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
      if (!e.is_regular_file()) continue;
      const fs::path rel = fs::relative(e.path(), root);
      // Only src/app is exempt: the first two parts must be src and app, so an app folder under
      // tools or bench is still searched. The end check comes before the second part is read.
      if (*rel.begin() == "src" && std::next(rel.begin()) != rel.end() &&
          *std::next(rel.begin()) == "app")
        continue;
      std::ifstream in(e.path());
      std::string line;
      while (std::getline(in, line))
        if (std::regex_search(line, kApp)) hits.push_back(rel.string() + ": " + line);
    }
  }
  return hits;
}

TEST(Layout, NoSubsystemIncludesTheProgramTop) {
  auto hits = IncludesOfTheProgramTop(QUELMAR_SOURCE_DIR);
  std::string all;
  // Joins all hits into the failure message, so one run shows every offending line.
  for (const auto& h : hits) all += h + "\n";
  EXPECT_TRUE(hits.empty()) << all;
}

TEST(Layout, IncludeOfTheProgramTopIsCaught) {
  fs::path root = quelmar::ProcessTempPath("quelmar_layout_app_probe");
  // A failed ASSERT below returns before the final clean-up, so files that may be left there are
  // removed first.
  fs::remove_all(root);
  fs::create_directories(root / "src/app/core");
  fs::create_directories(root / "src/results/windows");
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // search reads it.
  std::ofstream(root / "src/app/core/ok.cpp") << "#include \"app/core/x.h\"\n";
  std::ofstream(root / "src/results/windows/ok.cpp") << "#include \"ui/command_ids.h\"\n";
  std::ofstream(root / "src/results/windows/bad.cpp") << "#include \"app/command_table.h\"\n";
  const auto hits = IncludesOfTheProgramTop(root);
  // Must be an ASSERT, because hits[0] is read next. The one hit is bad.cpp: the first file lies
  // in src/app and the second includes a ui/ header.
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NE(hits[0].find("bad.cpp"), std::string::npos);
  fs::remove_all(root);
}

TEST(Layout, CoreFilesIncludeNoQtOrGuiKitHeader) {
  auto hits = ForbiddenIncludes(QUELMAR_SOURCE_DIR);
  std::string all;
  for (const auto& h : hits) all += h + "\n";
  EXPECT_TRUE(hits.empty()) << all;
}

TEST(Layout, CheckCatchesAForbiddenInclude) {
  fs::path root = quelmar::ProcessTempPath("quelmar_layout_probe");
  fs::remove_all(root);
  fs::create_directories(root / "src/solver");
  fs::create_directories(root / "src/runs/ui");
  std::ofstream(root / "src/runs/ui/ok.cpp") << "#include <QWidget>\n";
  std::ofstream(root / "src/solver/bad.cpp") << "#include \"kit/gui/dialogs.h\"\n";
  std::ofstream(root / "src/solver/bad2.h") << "#include <QtCore/QString>\n";
  auto hits = ForbiddenIncludes(root);
  // The hits are plain strings, so the folder can go before the check and is removed even when
  // that fails.
  fs::remove_all(root);
  // The two solver files count, one for each include form; the QWidget include under runs/ui is
  // exempt.
  EXPECT_EQ(hits.size(), 2u);
}

}  // namespace
