// The argument lists of the helper and the scripts: one word per path,
// blanks and quotes kept, and the scripts' folder.
#include "reports/export/core/export_programs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quelmar {
namespace {

using Words = std::vector<std::string>;

// Checks the word lists with which the helper and the scripts are started, and the folder in which
// the scripts are looked for. Each path has to stay one word with its quotes, inner blanks and
// semicolons unchanged, since the expected words carry no added quoting. No program is started:
// the functions are called with texts, and their results are compared.
TEST(ExportPrograms, TheHelperIsStartedByFullPathWithOneWordPerFile) {
  struct Case {
    const char* folder;
    const char* results;
    const char* workbook;
    Words words;
  };
  // Blanks at the end of a path are cut, those inside are kept. The folder is joined with "/"
  // unless it already ends in one, also after a folder written with backslashes.
  const Case cases[] = {
      {"/opt/quelmar/bin",
       "/home/u/Wharf.Out",
       "/home/u/Wharf.xlsx",
       {"/opt/quelmar/bin/QuelmarRes", "/home/u/Wharf.Out", "/home/u/Wharf.xlsx"}},
      {"/opt/q/",
       "/home/u/My \"best\" job.Out  ",
       "/home/u/a  b;rm -rf x.xlsx",
       {"/opt/q/QuelmarRes", "/home/u/My \"best\" job.Out", "/home/u/a  b;rm -rf x.xlsx"}},
      {"C:\\Program Files\\Quelmar",
       "C:\\J\\W.Out",
       "C:\\J\\W.xlsx",
       {"C:\\Program Files\\Quelmar/QuelmarRes", "C:\\J\\W.Out", "C:\\J\\W.xlsx"}},
      {"/", "/r.Out", "/w.xlsx", {"/QuelmarRes", "/r.Out", "/w.xlsx"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SpreadsheetHelperArguments(c.folder, c.results, c.workbook), c.words) << c.folder;
}

TEST(ExportPrograms, TheScriptsFolderAndTheScriptsArguments) {
  struct Case {
    const char* registry;
    const char* startup;
    const char* folder;
  };
  // An empty or blank registry value means "scripts" below the startup folder, and a relative one
  // is taken from that folder. A value with a drive letter counts as absolute and is left as it
  // is.
  const Case cases[] = {
      {"", "/home/u/start", "/home/u/start/scripts"},
      {"   ", "/home/u/start/", "/home/u/start/scripts"},
      {"/srv/quelmar scripts", "/home/u", "/srv/quelmar scripts"},
      {"my scripts", "/home/u", "/home/u/my scripts"},
      {"D:\\Scripts", "/home/u", "D:\\Scripts"},
  };
  for (const Case& c : cases) EXPECT_EQ(ScriptsFolder(c.registry, c.startup), c.folder);

  EXPECT_EQ(
      SpreadsheetScriptArguments("/usr/bin/python3", "/s f", "/j/W \"1\".Out", "/j/a b.xlsx"),
      (Words{"/usr/bin/python3", "/s f/GetQuelmarResults.PY", "/j/W \"1\".Out", "/j/a b.xlsx"}));
  EXPECT_EQ(DocumentScriptArguments("/usr/bin/python3", "/s", "/j/My report.docx"),
            (Words{"/usr/bin/python3", "/s/GetQuelmarResultsIntoWord.PY", "/j/My report.docx"}));
  // Longer than any command line the system would have cut: kept whole.
  std::string deep = "/" + std::string(600, 'd') + "/book.xlsx";
  // The path is 1 + 600 + 10 = 611 characters long, and comparing the last word shows that none of
  // them is lost.
  EXPECT_EQ(SpreadsheetScriptArguments("/i", "/s", "/r.Out", deep).back(), deep);
}

}  // namespace
}  // namespace quelmar
