// Message boxes and choosers in test mode: scripted answers, the exit code,
// the record of what was shown, and the failure of an unanswered one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/base/fixed_text.h"
#include "kit/base/kit_error.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/gui_errors.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "kit/gui/os_services.h"

namespace quelmar {
namespace {

class ChooserTest : public KitGuiTest {
 protected:
  // Runs f with failures collected instead of failing the test.
  template <class F>
  std::vector<std::string> Failures(F f) {
    std::vector<std::string> seen;
    KitTest::SetFailureHandler([&](const std::string& what) { seen.push_back(what); });
    f();
    KitTest::SetFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
    return seen;
  }
};

TEST_F(ChooserTest, MessageBoxesTakeScriptedExitCodes) {
  KitTest::AnswerMessageBox(2);
  WMessageBox(kMessageYesNoCancel, kMessageQuestion, 1, "Save changes?\r\nThe model changed.",
              "Warning");
  EXPECT_EQ(WInfoDialog(15), 2);
  KitTest::AnswerMessageBox(1);
  WMessageBox(kMessageOk, kMessageInformation, 1, "Done", "Information");
  EXPECT_EQ(WInfoDialog(15), 1);
  ASSERT_EQ(KitTest::MessageBoxes().size(), 2u);
  const auto& first = KitTest::MessageBoxes()[0];
  EXPECT_EQ(first.buttons, kMessageYesNoCancel);
  EXPECT_EQ(first.icon, kMessageQuestion);
  EXPECT_EQ(first.defaultButton, 1);
  EXPECT_EQ(first.text, "Save changes?\r\nThe model changed.");
  EXPECT_EQ(first.title, "Warning");
}

// A message of many lines (a mesh change naming the rows of loads it moved)
// stays on the screen with its button: beyond what the screen holds its
// text scrolls within the box, and all of it is there to read. A short
// message is shown as it is.
TEST_F(ChooserTest, ATallMessageFitsTheScreenWithItsButton) {
  const auto rows = [](int n) {
    std::string text =
        "The pile's mesh now has 20 elements. These rows of the loads along the pile could not "
        "keep their depths:\r\n\r\n";
    for (int r = 1; r <= n; ++r)
      text += "Point load " + std::to_string(r) + " at " + std::to_string(r) +
              ".250 m: moved to node 21 at 20.000 m (its nearest node holds another row).\r\n";
    return text + "\r\nPlease check the loads.";
  };
  std::string paragraph = "displaced";
  for (int w = 1; w < 900; ++w) paragraph += " displaced";
  struct Case {
    const char* name;
    std::string text;
    int screenWidth, screenHeight;
    bool scrolls;
  };
  const Case cases[] = {
      {"220 rows, 1366 x 768", rows(220), 1366, 768, true},
      {"220 rows, 1920 x 1080", rows(220), 1920, 1080, true},
      {"220 rows, 1024 x 600", rows(220), 1024, 600, true},
      {"a long paragraph, 1366 x 768", paragraph, 1366, 768, true},
      {"5 rows, 1366 x 768", rows(5), 1366, 768, false},
  };
  constexpr int kTitleBar = 40;  // room left for the window's title bar
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KitTest::SetScreenSize(c.screenWidth, c.screenHeight);
    const KitTest::MessageBoxShape box = KitTest::ShownMessageBoxShape(c.text, "Quelmar");
    EXPECT_EQ(box.scrolls, c.scrolls);
    EXPECT_LE(box.height + kTitleBar, c.screenHeight);
    EXPECT_LE(box.width, c.screenWidth);
    // The button lies wholly inside the box.
    const auto [left, top, width, height] = box.button;
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    EXPECT_GE(left, 0);
    EXPECT_GE(top, 0);
    EXPECT_LE(left + width, box.width);
    EXPECT_LE(top + height, box.height);
    EXPECT_EQ(KitTest::ShownMessageBoxText(c.text, "Quelmar"), c.text);
    EXPECT_TRUE(KitTest::CutMessageBoxTexts(c.text, "Quelmar").empty());
  }
}

TEST_F(ChooserTest, AnUnansweredMessageBoxFailsTheTestNamingIt) {
  auto seen = Failures([] {
    WMessageBox(kMessageOkCancel, kMessageStop, 1,
                "Undrained shear strength must be greater than zero", "Warning");
  });
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NE(seen[0].find("\"Warning\""), std::string::npos);
  EXPECT_NE(seen[0].find("Undrained shear strength"), std::string::npos);
  EXPECT_EQ(WInfoDialog(15), 0);  // as if cancelled
  EXPECT_EQ(InfoError(), kErrNoAnswer);
  // An answer the box cannot give is the test's mistake too.
  KitTest::AnswerMessageBox(2);
  seen = Failures([] { WMessageBox(kMessageOk, kMessageStop, 1, "Only OK", "Error"); });
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NE(seen[0].find("cannot answer 2"), std::string::npos);
}

TEST_F(ChooserTest, TheFileChooserWritesTheNameOnlyWhenConfirmed) {
  namespace fs = std::filesystem;
  fs::path start = fs::current_path();
  fs::path dir = fs::temp_directory_path() / ("kit_gui_chooser_" + std::to_string(getpid()));
  fs::create_directories(dir / "sub");
  fs::current_path(dir);
  FixedText<256> name("old.kvx");
  KitTest::CancelFile();
  WSelectFile("Quelmar file (*.kvx)|*.kvx|", kFileFollowFolder + kFileAppendExt, name, "Open file");
  EXPECT_EQ(WInfoDialog(15), 0);
  EXPECT_EQ(name.Trimmed(), "old.kvx");
  // A name typed without an extension gets the filter's; the current folder
  // follows the chosen file; the name comes back as a full path.
  KitTest::AnswerFile("sub\\pile");
  WSelectFile("Quelmar file (*.kvx)|*.kvx|",
              kFileSave + kFileAskOverwrite + kFileFollowFolder + kFileAppendExt, name,
              "Save file as");
  EXPECT_EQ(WInfoDialog(15), 1);
  EXPECT_EQ(name.Trimmed(), (dir / "sub" / "pile.kvx").string());
  EXPECT_EQ(fs::current_path(), dir / "sub");
  // A typed extension stays, whatever its case; without flag 32 nothing is
  // added.
  std::string plain(64, ' ');
  KitTest::AnswerFile("PILE.KVX");
  WSelectFile("Quelmar file (*.kvx)|*.kvx|", kFileAppendExt, plain, "Open file");
  EXPECT_EQ(plain.substr(0, plain.find(' ')), (dir / "sub" / "PILE.KVX").string());
  KitTest::AnswerFile("table");
  std::string csv;
  WSelectFile("CSV file|*.CSV|", 0, csv, "Save file");
  EXPECT_EQ(csv, (dir / "sub" / "table").string());
  ASSERT_EQ(KitTest::FileChoosers().size(), 4u);
  EXPECT_EQ(KitTest::FileChoosers()[1].title, "Save file as");
  EXPECT_EQ(KitTest::FileChoosers()[1].flags, 43);
  EXPECT_EQ(KitTest::FileChoosers()[1].name, "old.kvx");
  fs::current_path(start);
  fs::remove_all(dir);
  auto seen = Failures([] {
    std::string n;
    WSelectFile("CSV file|*.CSV|", 0, n, "Save file");
  });
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NE(seen[0].find("file chooser \"Save file\""), std::string::npos);
}

// A save chooser that asks before replacing asks on the name it ends with:
// a name typed without its extension over an existing file asks, also when
// the file's extension is in another case; No goes back to the chooser.
TEST_F(ChooserTest, ASaveChooserAsksOnTheNameWithItsExtension) {
  namespace fs = std::filesystem;
  const fs::path start = fs::current_path();
  const fs::path dir = fs::temp_directory_path() / ("kit_gui_replace_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::current_path(dir);
  const char* const kept[] = {"keep.kvx", "keep.CSV", "eng.XLSX", "pier 1.5m.kvx"};
  for (const char* f : kept) std::ofstream(dir / f) << "kept";
  constexpr int kAsk = kFileSave | kFileAskOverwrite | kFileFollowFolder | kFileAppendExt;
  struct Case {
    const char* filter;
    int flags;
    const char* typed;
    const char* asked;  // the file the question names; "" for none
    const char* chosen;
  } cases[] = {
      {"Quelmar file (*.kvx)|*.kvx|", kAsk, "keep", "keep.kvx", "keep.kvx"},
      {"Quelmar file (*.kvx)|*.kvx|", kAsk, "keep.kvx", "keep.kvx", "keep.kvx"},
      {"CSV file|*.CSV|", kAsk, "keep", "keep.CSV", "keep.CSV"},
      {"CSV file|*.csv|", kAsk, "keep", "keep.CSV", "keep.CSV"},
      {"Excel Workbook (*.xlsx)|*.xlsx|", kAsk, "eng", "eng.XLSX", "eng.XLSX"},
      {"Quelmar file (*.kvx)|*.kvx|", kAsk, "new", "", "new.kvx"},
      // Another file of the same length and extension is not the one typed.
      {"CSV file|*.csv|", kAsk, "kemp", "", "kemp.csv"},
      // A dot inside the name is no extension of the filter's.
      {"Quelmar file (*.kvx)|*.kvx|", kAsk, "pier 1.5m", "pier 1.5m.kvx", "pier 1.5m.kvx"},
      {"Quelmar file (*.kvx)|*.kvx|", kAsk, "pier 2.5m", "", "pier 2.5m.kvx"},
      {"CSV file|*.csv|", kAsk, "results.v2", "", "results.v2.csv"},
      // Typed whole, another case names another file on this system.
      {"Quelmar file (*.kvx)|*.kvx|", kAsk, "KEEP.KVX", "", "KEEP.KVX"},
      {"Quelmar file (*.kvx)|*.kvx|", kAsk & ~kFileAskOverwrite, "keep", "", "keep.kvx"},
      {"Quelmar file (*.kvx)|*.kvx|", kAsk & ~kFileSave, "keep", "", "keep.kvx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.filter) + " " + c.typed);
    const bool asks = *c.asked != '\0';
    // No, then the chooser again, cancelled: nothing chosen.
    std::string name = "proposed";
    KitTest::AnswerFile(c.typed);
    if (asks) {
      KitTest::AnswerMessageBox(2);
      KitTest::CancelFile();
    }
    WSelectFile(c.filter, c.flags, name, "Save file");
    EXPECT_EQ(name, asks ? "proposed" : (dir / c.chosen).string());
    EXPECT_EQ(WInfoDialog(15), asks ? 0 : 1);
    ASSERT_EQ(KitTest::MessageBoxes().size(), asks ? 1u : 0u);
    EXPECT_EQ(KitTest::FileChoosers().size(), asks ? 2u : 1u);
    if (asks) {
      const auto& box = KitTest::MessageBoxes()[0];
      EXPECT_EQ(box.text, std::string(c.asked) + " already exists.\r\nDo you want to replace it?");
      EXPECT_EQ(box.title, "Save file");
      EXPECT_EQ(box.buttons, kMessageYesNo);
      EXPECT_EQ(box.defaultButton, 2);  // No
      // Yes: the existing file is the one chosen.
      KitTest::AnswerFile(c.typed);
      KitTest::AnswerMessageBox(1);
      WSelectFile(c.filter, c.flags, name, "Save file");
      EXPECT_EQ(name, (dir / c.chosen).string());
      EXPECT_EQ(WInfoDialog(15), 1);
      // The close box of the question is a No: back to the chooser, where
      // another name ends it.
      KitTest::AnswerFile(c.typed);
      KitTest::AnswerMessageBox(0);
      KitTest::AnswerFile("other");
      WSelectFile(c.filter, c.flags, name, "Save file");
      EXPECT_EQ(fs::path(name).filename().string().substr(0, 6), "other.");
    }
    KitTest::Reset();
  }
  for (const char* f : kept) {
    std::ifstream in(dir / f);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "kept") << f;  // the chooser writes nothing
  }
  fs::current_path(start);
  fs::remove_all(dir);
}

// A save chooser ends on the open project only through a filter that names
// its kind of file (Save As, which asks before replacing it): under "All
// files" a text never replaces it; the chooser says so and stays.
TEST_F(ChooserTest, ASaveChooserEndsOnTheOpenProjectOnlyThroughItsOwnFilter) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("kit_gui_project_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path project = dir / "pier.kvx";
  std::ofstream(project) << "kept";
  SetOpenProjectQuery([project] { return project.string(); });
  struct Case {
    const char* filter;
    const char* typed;
    const char* message;  // the start of the one message shown; "" for none
    const char* chosen;   // "" for nothing chosen
  } cases[] = {
      {"Text file (*.txt)|*.txt|All files (*.*)|*.*|", "pier.kvx", "", "pier.kvx.txt"},
      {"All files (*.*)|*.*|", "pier.kvx", "pier.kvx is the open project", ""},
      {"Quelmar file (*.kvx)|*.kvx|", "pier", "pier.kvx already exists", "pier.kvx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.filter) + " " + c.typed);
    const bool chosen = *c.chosen != '\0';
    std::string name;
    KitTest::AnswerFile((dir / c.typed).string());
    if (*c.message != '\0') KitTest::AnswerMessageBox(1);  // OK, or Yes
    if (!chosen) KitTest::CancelFile();
    WSelectFile(c.filter, kFileSave | kFileAskOverwrite | kFileAppendExt, name, "Save As");
    EXPECT_EQ(WInfoDialog(15), chosen ? 1 : 0);
    EXPECT_EQ(name, chosen ? (dir / c.chosen).string() : "");
    ASSERT_EQ(KitTest::MessageBoxes().size(), *c.message != '\0' ? 1u : 0u);
    if (*c.message != '\0')
      EXPECT_EQ(KitTest::MessageBoxes()[0].text.rfind(c.message, 0), 0u)
          << KitTest::MessageBoxes()[0].text;
    KitTest::Reset();
  }
  SetOpenProjectQuery(nullptr);
  std::ifstream in(project);
  std::string text;
  in >> text;
  EXPECT_EQ(text, "kept");
  fs::remove_all(dir);
}

TEST_F(ChooserTest, TheColourChooserWritesBackOnlyWhenConfirmed) {
  int rgb = 123;
  KitTest::CancelColour();
  WSelectColour(rgb, "Line colour");
  EXPECT_EQ(rgb, 123);
  EXPECT_EQ(WInfoDialog(15), 0);
  KitTest::AnswerColour(255 + 256 * 128);
  WSelectColour(rgb, "Line colour");
  EXPECT_EQ(rgb, 255 + 256 * 128);
  EXPECT_EQ(WInfoDialog(15), 1);
  EXPECT_EQ(KitTest::ColourChoosers(), (std::vector<std::string>{"Line colour", "Line colour"}));
  auto seen = Failures([&] { WSelectColour(rgb, "Fill colour"); });
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NE(seen[0].find("Fill colour"), std::string::npos);
}

TEST_F(ChooserTest, UnusedAnswersAreListed) {
  KitTest::AnswerMessageBox(1);
  KitTest::AnswerFile("a.kvx");
  EXPECT_EQ(KitTest::UnusedAnswers(),
            (std::vector<std::string>{"message box answer 1", "file chooser answer \"a.kvx\""}));
  KitTest::Reset();  // the fixture would fail the test otherwise
  EXPECT_TRUE(KitTest::UnusedAnswers().empty());
}

}  // namespace
}  // namespace quelmar
