// What the build installs beside the program for the Help menu (the manual
// as a PDF, the p-y models page, the examples), and the converter's
// refusals: a missing picture or chapter stops it and leaves no output.
#include <gtest/gtest.h>

#include "spawned_program.h"
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "pycurves/py_model_catalogue.h"

// Reads the installed help files back as raw bytes and compares them with the sources they come
// from, then runs the converter itself on small chapters. The installed-file tests need the
// program folder to be built already. The converter tests work in a scratch folder, where a
// fixture starts the program as a child process and keeps its exit status and error output for the
// checks.
extern char** environ;

namespace quelmar {
namespace {

namespace fs = std::filesystem;

const fs::path kProgramDir = QUELMAR_PROGRAM_DIR;
const fs::path kManualSources = fs::path(QUELMAR_SOURCE_DIR) / "docs" / "manual";

// A file that cannot be opened gives an empty string and no error, so callers check for the file
// or for content first.
std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Counts matches that do not overlap; a default-made iterator marks the end.
int Count(const std::string& text, const std::regex& pattern) {
  return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), pattern),
                                        std::sregex_iterator()));
}

// Looks at the folder itself and not below it, in no set order, so callers only count the chapters
// or visit each one.
std::vector<fs::path> Chapters() {
  std::vector<fs::path> chapters;
  for (const auto& e : fs::directory_iterator(kManualSources))
    if (e.path().extension() == ".md") chapters.push_back(e.path());
  return chapters;
}

// The pictures the chapters name, each once.
std::set<std::string> Pictures() {
  std::set<std::string> names;
  // Group 1 is the link target: "![shot](shot.png)" gives "shot.png".
  const std::regex picture(R"(!\[[^\]]*\]\(([^)]+)\))");
  for (const fs::path& chapter : Chapters()) {
    // The match iterators point into this string, so it has to be a named variable that outlives
    // the loop.
    const std::string text = Bytes(chapter);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), picture);
         it != std::sregex_iterator(); ++it)
      names.insert((*it)[1].str());
  }
  return names;
}

TEST(InstalledHelpFiles, ManualIsAWholePdfWithAPagePerChapterAndEveryPicture) {
  const fs::path pdf = kProgramDir / "User Manual for Quelmar.pdf";
  ASSERT_TRUE(fs::is_regular_file(pdf)) << pdf;
  const std::string bytes = Bytes(pdf);
  // rfind from position 0 can only match at the very start, so this tests the prefix without
  // searching the whole file.
  ASSERT_EQ(bytes.rfind("%PDF-", 0), 0u);
  // The end mark must lie in the last 64 bytes. The size test keeps the unsigned subtraction from
  // wrapping round on a shorter file.
  EXPECT_NE(bytes.find("%%EOF", bytes.size() > 64 ? bytes.size() - 64 : 0), std::string::npos);
  // Every chapter starts on a page of its own.
  const int pages = Count(bytes, std::regex(R"(/Type\s*/Page[^s])"));
  // The [^s] in the pattern leaves out "/Pages", the nodes of the page tree. A chapter may run
  // over several pages, hence at least and not equal.
  EXPECT_GE(pages, static_cast<int>(Chapters().size()));
  // A picture that went missing would leave the manual with fewer images.
  const int images = Count(bytes, std::regex(R"(/Subtype\s*/Image)"));
  EXPECT_GE(images, static_cast<int>(Pictures().size()));
  // Without a floor, a pattern that found no pictures would make the check above hold with 0.
  EXPECT_GE(Pictures().size(), 10u);
}

// The build writes the manual again whenever a chapter changes: the PDF is
// never older than a chapter. Its text, read back, holds what the chapters
// say (here what the length variation study leaves out).
TEST(InstalledHelpFiles, ManualIsWrittenAgainFromChangedChapters) {
  const fs::path pdf = kProgramDir / "User Manual for Quelmar.pdf";
  ASSERT_TRUE(fs::is_regular_file(pdf)) << pdf;
  const fs::file_time_type written = fs::last_write_time(pdf);
  for (const fs::path& chapter : Chapters())
    EXPECT_GE(written, fs::last_write_time(chapter)) << chapter.filename();
  const fs::path reader = "/usr/bin/pdftotext";
  // The time checks have run by now, so only reading the text back is skipped.
  if (!fs::exists(reader)) GTEST_SKIP() << "no pdftotext to read the manual back";
  // The process id keeps test processes that run at the same time out of each other's files.
  const fs::path text =
      fs::temp_directory_path() / ("quelmar_manual_text_" + std::to_string(getpid()) + ".txt");
  ASSERT_EQ(spawned_program::Run({reader.string(), pdf.string(), text.string()},
                                 text.string() + ".log", {2}),
            0);
  // Line breaks in the PDF text fall anywhere, so each run of white space becomes one blank before
  // whole sentences are looked up.
  std::string words = std::regex_replace(Bytes(text), std::regex(R"(\s+)"), " ");
  fs::remove(text);
  fs::remove(text.string() + ".log");
  for (const char* sentence :
       {"every candidate pile is section 1 over its whole trial length, under the pile-head "
        "loads of the chosen load case only",
        "Struts, rotational springs, point loads, line loads and displacement loads take no "
        "part, and no design factors are applied."})
    EXPECT_NE(words.find(sentence), std::string::npos) << sentence;
}

TEST(InstalledHelpFiles, PyModelsPageNamesEveryModel) {
  std::string html = Bytes(kProgramDir / "P-Y Curve Models.html");
  ASSERT_FALSE(html.empty());
  // Names are looked up as plain text, so an ampersand escaped in the page is turned back first.
  html = std::regex_replace(html, std::regex("&amp;"), "&");
  for (int id = 1; id <= kPyModelCatalogueSize; ++id)
    EXPECT_NE(html.find(std::string(FindPyModel(id)->Name)), std::string::npos) << id;
}

TEST(InstalledHelpFiles, ExamplesAreCopiesOfTheBundledOnes) {
  for (const char* name : {"example.kvx", "cpt-harbour.txt"}) {
    const std::string installed = Bytes(kProgramDir / "examples" / name);
    // Two unreadable files would both be empty and compare equal, so the installed one must have
    // content.
    ASSERT_FALSE(installed.empty()) << name;
    EXPECT_EQ(installed, Bytes(fs::path(QUELMAR_SOURCE_DIR) / "examples" / name)) << name;
  }
}

// Gives each test an empty folder of its own and removes it afterwards.
class ManualProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("quelmar_manual_program_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  int Run(std::vector<std::string> words) {
    // The program goes in front as argv[0], which posix_spawn takes as a path without searching
    // PATH.
    words.insert(words.begin(), QUELMAR_MANUAL_PROGRAM);
    const fs::path err = dir_ / "stderr.txt";
    const int status = spawned_program::Run(std::move(words), err, {2});
    // The child has ended by now, so its error output is complete; each run replaces the text of
    // the last.
    errorOutput_ = Bytes(err);
    return status;
  }
  void Write(const fs::path& p, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the file is fully written before
    // the converter reads it.
    std::ofstream(p, std::ios::binary) << text;
  }
  fs::path dir_;
  std::string errorOutput_;
};

TEST_F(ManualProgramTest, ExitStatusesAndOutput) {
  fs::copy_file(fs::path(QUELMAR_SOURCE_DIR) / "docs" / "main-window.png", dir_ / "shot.png");
  Write(dir_ / "good.md",
        "# One\n\nText.\n\n![shot](shot.png)\n\n# Two\n\n| a | b |\n|---|---|\n| 1 | 2 |\n");
  Write(dir_ / "hole.md", "# One\n\n![gone](missing.png)\n");
  struct Case {
    std::vector<std::string> args;
    std::string output;
    int status;
    std::string named;  // what the error output names
  };
  // The output comes first and the chapters follow. Status 1 is for an output type it does not
  // write or no chapter given, 2 for a missing chapter and 3 for a missing picture.
  const std::vector<Case> cases = {
      {{"out.pdf", "good.md"}, "out.pdf", 0, ""},
      {{"out.html", "good.md"}, "out.html", 0, ""},
      {{"hole.pdf", "hole.md"}, "hole.pdf", 3, "missing.png"},
      {{"gone.pdf", "absent.md"}, "gone.pdf", 2, "absent.md"},
      {{"out.txt", "good.md"}, "out.txt", 1, ""},
      {{"only.pdf"}, "only.pdf", 1, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args;
    for (const std::string& a : c.args) args.push_back((dir_ / a).string());
    EXPECT_EQ(Run(args), c.status) << c.args[0];
    const fs::path out = dir_ / c.output;
    if (c.status == 0) {
      const std::string bytes = Bytes(out);
      if (out.extension() == ".pdf") {
        EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u);
        // good.md is a single file with two top headings, and each of them starts a page.
        EXPECT_EQ(Count(bytes, std::regex(R"(/Type\s*/Page[^s])")), 2);  // a page per chapter
        EXPECT_GE(Count(bytes, std::regex(R"(/Subtype\s*/Image)")), 1);
      } else {
        EXPECT_NE(bytes.find("Two"), std::string::npos);
      }
    } else {
      EXPECT_FALSE(fs::exists(out)) << c.output;
      // A refused run must not leave a partly written file under the ".part" name either.
      EXPECT_FALSE(fs::exists(out.string() + ".part")) << c.output;
      // An empty name is found at position 0, so cases that name nothing pass here whatever was
      // printed.
      EXPECT_NE(errorOutput_.find(c.named), std::string::npos) << errorOutput_;
    }
  }
}

}  // namespace
}  // namespace quelmar
