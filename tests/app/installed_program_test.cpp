// `cmake --install` into a temporary prefix, then, from the installed
// program's bin folder, the Help menu's files, the examples and the
// spreadsheet helper are found the way the program looks for them, the
// installed programs run, and the desktop entry names what was installed.
#include <gtest/gtest.h>

#include "spawned_program.h"
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../kit/gui/kit_test_environment.h"
#include "app/app_test_support.h"
#include "ui/command_ids.h"
#include "app/help_commands.h"
#include "kit/gui/child_programs.h"
#include "kit/gui/kit_test.h"
#include "reports/export/core/export_programs.h"

extern char** environ;

namespace quelmar {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs a program with its output in `log`; the exit status, or -1.
int RunProgram(std::vector<std::string> words, const fs::path& log) {
  return spawned_program::Run(std::move(words), log, {1, 2});
}

bool Executable(const fs::path& p) {
  return fs::is_regular_file(p) && ::access(p.c_str(), X_OK) == 0;
}

// The keys of a desktop entry's main group.
std::map<std::string, std::string> DesktopEntry(const fs::path& p) {
  std::map<std::string, std::string> keys;
  std::istringstream in(Bytes(p));
  std::string line;
  bool main = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] == '[') {
      main = line == "[Desktop Entry]";
      continue;
    }
    const auto eq = line.find('=');
    if (main && eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return keys;
}

// The words of a desktop entry's Exec value: the key's own escapes undone
// (a doubled backslash is one), then a word in double quotes read with its
// backslash escapes.
std::vector<std::string> ExecWords(const std::string& value) {
  std::string text;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == '\\') ++i;
    text.push_back(value[i]);
  }
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    std::string word;
    if (text[i] == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) ++i;
        word.push_back(text[i]);
      }
      ++i;
    } else {
      while (i < text.size() && text[i] != ' ') word.push_back(text[i++]);
    }
    words.push_back(word);
  }
  return words;
}

// The width and height a PNG file's header gives; (0, 0) for no PNG.
std::pair<int, int> PngSize(const fs::path& p) {
  const std::string b = Bytes(p);
  if (b.size() < 24 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || b.compare(12, 4, "IHDR") != 0)
    return {0, 0};
  auto number = [&](std::size_t at) {
    int v = 0;
    for (std::size_t k = at; k < at + 4; ++k) v = v * 256 + static_cast<unsigned char>(b[k]);
    return v;
  };
  return {number(16), number(20)};
}

class InstalledProgramTest : public KitGuiTest {
 protected:
  static void SetUpTestSuite() {
    prefix_ = fs::temp_directory_path() / ("quelmar install " + std::to_string(::getpid()));
    fs::remove_all(prefix_);
    status_ = RunProgram(
        {QUELMAR_CMAKE, "--install", QUELMAR_BUILD_DIR, "--prefix", prefix_.string()},
        fs::temp_directory_path() / ("quelmar_install_" + std::to_string(::getpid()) + ".log"));
  }
  static void TearDownTestSuite() {
    fs::remove_all(prefix_);
    fs::remove(fs::temp_directory_path() /
               ("quelmar_install_" + std::to_string(::getpid()) + ".log"));
  }
  void SetUp() override {
    KitGuiTest::SetUp();
    ASSERT_EQ(status_, 0) << "cmake --install failed";
    // No settings file: the program's own lookup decides.
    setenv("KIT_REGISTRY", (prefix_ / "no-registry.ini").c_str(), 1);
    KitTest::SetProgramFolder((prefix_ / "bin").string());
  }
  void TearDown() override {
    KitTest::SetProgramFolder("");
    unsetenv("KIT_REGISTRY");
    KitGuiTest::TearDown();
  }
  // What a Help command opens, as the kit's recorder saw it.
  std::string Opened(int command) {
    KitTest::Reset();
    KitTest::SetProgramFolder((prefix_ / "bin").string());
    EXPECT_TRUE(app_test::RunCommand(command));
    EXPECT_TRUE(KitTest::MessageBoxes().empty()) << command;
    if (KitTest::Opened().size() != 1u) return {};
    return KitTest::Opened()[0].target;
  }
  static fs::path prefix_;
  static int status_;
};

fs::path InstalledProgramTest::prefix_;
int InstalledProgramTest::status_ = -1;

TEST_F(InstalledProgramTest, HelpFilesAndExamplesAreFoundFromTheInstalledProgram) {
  const fs::path shared = prefix_ / "share" / "quelmar";
  const std::string manual = Opened(kCmdManual);
  EXPECT_EQ(manual, (shared / kManualFileName).string());
  EXPECT_EQ(Bytes(manual).rfind("%PDF-", 0), 0u) << manual;

  const std::string page = Opened(kCmdPyCurveModels);
  EXPECT_EQ(page, (shared / kPyModelsPageName).string());
  EXPECT_NE(Bytes(page).find("API Clay RP2A"), std::string::npos) << page;

  const std::string examples = Opened(kCmdExampleFolder);
  EXPECT_EQ(examples, (shared / kExamplesFolderName).string());
  for (const char* name : {"example.kvx", "cpt-harbour.txt"})
    EXPECT_EQ(Bytes(fs::path(examples) / name),
              Bytes(fs::path(QUELMAR_SOURCE_DIR) / "examples" / name))
        << name;
}

TEST_F(InstalledProgramTest, TheInstalledProgramsRunAndTheExportFindsItsHelper) {
  const fs::path bin = prefix_ / "bin";
  const fs::path log = prefix_ / "run.log";
  EXPECT_TRUE(Executable(bin / "quelmar"));
  EXPECT_EQ(RunProgram({(bin / "quelmar").string(), "--help"}, log), 0) << Bytes(log);
  EXPECT_EQ(Bytes(log).rfind("Usage: quelmar", 0), 0u) << Bytes(log);

  // The export starts the first word of its argument list.
  const std::vector<std::string> args =
      SpreadsheetHelperArguments(IOsProgramFolder(), "results.Out", "book.xlsx");
  ASSERT_FALSE(args.empty());
  EXPECT_EQ(fs::path(args[0]), bin / "QuelmarRes");
  ASSERT_TRUE(Executable(args[0]));
  EXPECT_EQ(RunProgram({args[0]}, log), 1) << "usage status; " << Bytes(log);

  // The installed check program runs the installed example.
  const fs::path example = prefix_ / "share" / "quelmar" / "examples" / "example.kvx";
  EXPECT_EQ(RunProgram({(bin / "quelmar-check").string(), example.string()}, log), 0) << Bytes(log);
  EXPECT_NE(Bytes(log).find("every load case converged"), std::string::npos) << Bytes(log);
}

TEST_F(InstalledProgramTest, DesktopEntryNamesTheProgramItsIconAndTheProjectType) {
  const fs::path share = prefix_ / "share";
  const auto entry = DesktopEntry(share / "applications" / "quelmar.desktop");
  ASSERT_FALSE(entry.empty());
  EXPECT_EQ(entry.at("Type"), "Application");
  // The installed program by its full path, so that the desktop starts it
  // whether or not the prefix's bin is on the PATH (the prefix holds a blank).
  const std::vector<std::string> exec = ExecWords(entry.at("Exec"));
  ASSERT_EQ(exec.size(), 2u) << entry.at("Exec");
  EXPECT_EQ(exec[0], (prefix_ / "bin" / "quelmar").string()) << entry.at("Exec");
  EXPECT_EQ(exec[1], "%f");
  EXPECT_TRUE(Executable(exec[0]));
  ASSERT_TRUE(entry.count("Icon"));
  const fs::path icons = share / "icons" / "hicolor";
  EXPECT_EQ(Bytes(icons / "16x16" / "apps" / (entry.at("Icon") + ".png")),
            Bytes(fs::path(QUELMAR_SOURCE_DIR) / "src" / "resources" / "icons" / "2002.png"));
  for (int size : {16, 32, 48, 64, 128, 256}) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    EXPECT_EQ(PngSize(icons / folder / "apps" / (entry.at("Icon") + ".png")),
              std::make_pair(size, size))
        << folder;
  }
  ASSERT_TRUE(entry.count("MimeType"));
  const std::string type = entry.at("MimeType").substr(0, entry.at("MimeType").find(';'));
  const std::string mime = Bytes(share / "mime" / "packages" / "quelmar.xml");
  EXPECT_NE(mime.find("type=\"" + type + "\""), std::string::npos) << mime;
  EXPECT_NE(mime.find("<glob pattern=\"*.kvx\"/>"), std::string::npos) << mime;
}

}  // namespace
}  // namespace quelmar
