// The CPT dialogs offscreen: the import from the Manager's Add through the
// preview, its refusals, the Manager's buttons, the editor's round trip and
// CSV, and the plots window's drawing, right click, copy and print.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cpt/cpt_axis_ticks.h"
#include "cpt/cpt_plot_ranges.h"
#include "cpt/ui/cpt_dialogs.h"
#include "cpt/ui/cpt_ui_state.h"
#include "input/dialog_test_fixture.h"
#include "kit/graphics/graphics_hosts.h"
#include "kit/graphics/graphics_records.h"
#include "kit/gui/kit_test.h"
#include "model/codes.h"
#include "model/project_file.h"

namespace quelmar {
namespace {

using testing::InputDialogTest;

// Joins with forward slashes and returns a plain string. ImportFromThePreview compares this exact
// string with the path the Manager shows, so a change to the form built here changes what that
// test expects.
std::string Fixture(const std::string& name) {
  return std::string(QUELMAR_TEST_DATA) + "/cpt/" + name;
}

// Reads in binary so that line ends and code page bytes are compared as they lie on disk. A file
// that cannot be opened reads as an empty string, with no failure raised here.
std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Walks the dialogs the way a user would: Preview goes from the Manager to the load dialog,
// FirstLine sets where the data starts, and a press of the import button ends the path. The tests
// then look at both the dialogs and the model store, because a refusal must leave the store alone
// while the dialog stays up.
class CptDialogsTest : public InputDialogTest {
 protected:
  void SetUp() override {
    InputDialogTest::SetUp();
    // One folder per test: CTest runs the tests of this file side by side.
    folder = std::filesystem::temp_directory_path() /
             ("quelmar_cpt_dialogs_" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that stopped before TearDown can leave its folder behind, and old files in it would
    // mix with the new ones. Removing a folder that does not exist is no error, so the first run
    // passes here too.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    InputDialogTest::TearDown();
  }

  // Add of the Manager, Next of the file type dialog with `file` chosen.
  void Preview(const std::string& file) {
    // Safe to repeat within a test: it opens the Manager and the file type dialog again each time.
    // The ASSERT lines return from this helper only, so after a failure here the calling test
    // still runs on.
    Open(CptManagerDialog());
    const DialogOutcome add = Press(CptManagerDialog(), kCptManagerAdd);
    ASSERT_EQ(add.OpenDialog, kCptFileTypeDialog);
    Open(CptFileTypeDialog());
    // The answer is queued before the press, because the press of Next is what asks for the file.
    // The same order holds for the message box, floating menu and hardcopy answers further down.
    KitTest::AnswerFile(file);
    Press(CptFileTypeDialog(), kCptFileTypeNext);
    ASSERT_TRUE(KitTest::DialogShown(kCptLoadDialog));
  }
  // The kit's put calls act on the currently selected dialog, so the load dialog is selected
  // first. Without that the number could go to whichever dialog was selected last.
  void FirstLine(int line) {
    WDialogSelect(kCptLoadDialog);
    WDialogPutInteger(kCptFirstLineSpin, line);
  }

  // Holds the input files a test writes as well as what the dialogs save, such as the CSV, the SVG
  // and the project file. It is gone after TearDown.
  std::filesystem::path folder;
};

TEST_F(CptDialogsTest, ImportFromThePreview) {
  Preview(Fixture("semicolons.txt"));
  EXPECT_FALSE(KitTest::DialogShown(kCptFileTypeDialog));
  EXPECT_EQ(KitTest::FieldText(kCptLoadDialog, kCptLineCountField), "3");
  EXPECT_EQ(KitTest::CellText(kCptLoadDialog, kCptPreviewGrid, 1, 2), "0.5 12.5 3.1 45");
  EXPECT_EQ(KitTest::RowLabel(kCptLoadDialog, kCptPreviewGrid, 3), "3");

  // A click on the second row's header picks line 2.
  ASSERT_TRUE(KitTest::ClickHeader(kCptLoadDialog, kCptPreviewGrid, 0, 2, false));
  // The spin takes the new line only when the load dialog handles the click, so the message is
  // delivered before the field is read.
  Deliver({&CptLoadDialog()});
  EXPECT_EQ(KitTest::FieldText(kCptLoadDialog, kCptFirstLineSpin), "2");

  const DialogOutcome imported = Press(CptLoadDialog(), kCptImportButton);
  EXPECT_TRUE(imported.Asks(kRefreshModelChanged));
  ASSERT_EQ(store->CptSoundings.Count, 1);
  const CptSounding& s = store->CptSoundings(1);
  EXPECT_EQ(s.FileName.Trimmed(), "semicolons");
  EXPECT_EQ(s.ReadingCount, 2);
  EXPECT_EQ(s.Fs(1), 3100.0);  // 3.1 MPa
  EXPECT_FALSE(KitTest::DialogShown(kCptLoadDialog));
  EXPECT_TRUE(KitTest::DialogShown(kCptPlotsDialog));
  EXPECT_EQ(KitTest::DialogTitle(kCptPlotsDialog), "CPT Plots - semicolons");
  EXPECT_EQ(KitTest::MenuItems(kCptManagerDialog, kCptManagerList),
            std::vector<std::string>{"semicolons"});
  EXPECT_EQ(KitTest::FieldText(kCptManagerDialog, kCptManagerPath), Fixture("semicolons.txt"));
}

TEST_F(CptDialogsTest, EnglishUnitChoicesConvert) {
  UseUnits(kUnitsEnglish);
  const std::filesystem::path file = folder / "english.txt";
  // The temporary stream closes at the end of this statement, so the file is complete on disk
  // before Preview has it read.
  std::ofstream(file) << "ft qc fs u2\n10 100 1 2\n";
  Preview(file.string());
  FirstLine(2);
  ASSERT_TRUE(KitTest::Choose(kCptLoadDialog, kCptQcUnitCombo, 2));  // psi
  ASSERT_TRUE(KitTest::Choose(kCptLoadDialog, kCptFsUnitCombo, 1));  // tsf
  Press(CptLoadDialog(), kCptImportButton);
  ASSERT_EQ(store->CptSoundings.Count, 1);
  const CptSounding& s = store->CptSoundings(1);
  // Depth is stored in metres: 10 ft x 0.3048 = 3.048.
  EXPECT_NEAR(s.Depth(1), 3.048, 1e-12);
  // The expected values do not share one psi factor. Here 100 psi x 0.00689472 gives 0.689472 MPa,
  // while fs matches 13.89 x 6.89476 = 95.7682164 kPa for 1 tsf, and u2 uses 6.89476 kPa per psi.
  // With tolerances this tight, merging the factors into one would fail the test.
  EXPECT_NEAR(s.Qc(1), 0.689472, 1e-12);
  EXPECT_NEAR(s.Fs(1), 95.7682164, 1e-9);
  EXPECT_NEAR(s.U2(1), 2 * 6.89476, 1e-9);  // psi
}

// In SI units each of fs and u2 follows its own unit menu: the same row
// "2 12.5 40 150" read with fs in kPa and u2 in MPa, and the other way
// round, stores fs and u2 in kPa by hand.
TEST_F(CptDialogsTest, FrictionAndPorePressureFollowTheirOwnUnits) {
  struct Case {
    int fsUnit, u2Unit;  // 1 MPa, 2 kPa
    double fs, u2;       // stored, kPa
  };
  // A kPa choice keeps the number and an MPa choice multiplies it by 1000. The first case gives fs
  // 40 and u2 150 x 1000 = 150000, the second fs 40 x 1000 = 40000 and u2 150. Swapped menus would
  // therefore show in both values.
  const Case cases[] = {{2, 1, 40.0, 150000.0}, {1, 2, 40000.0, 150.0}};
  const std::filesystem::path file = folder / "units.txt";
  std::ofstream(file) << "z qc fs u2\n2 12.5 40 150\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fsUnit);
    Preview(file.string());
    FirstLine(2);
    ASSERT_TRUE(KitTest::Choose(kCptLoadDialog, kCptFsUnitCombo, c.fsUnit));
    ASSERT_TRUE(KitTest::Choose(kCptLoadDialog, kCptU2UnitCombo, c.u2Unit));
    Press(CptLoadDialog(), kCptImportButton);
    // The store is not emptied between the passes and an import appends, so the sounding just read
    // is the last one: number 1 in the first pass, number 2 in the second.
    const int n = store->CptSoundings.Count;
    ASSERT_GE(n, 1);
    const CptSounding& s = store->CptSoundings(n);
    EXPECT_EQ(s.Qc(1), 12.5);  // MPa
    EXPECT_EQ(s.Fs(1), c.fs);
    EXPECT_EQ(s.U2(1), c.u2);
  }
  EXPECT_EQ(store->CptSoundings.Count, 2);
}

TEST_F(CptDialogsTest, ARefusedImportChangesNothingAndStaysUp) {
  Preview(Fixture("blanks.txt"));
  FirstLine(2);
  Press(CptLoadDialog(), kCptImportButton);
  ASSERT_EQ(store->CptSoundings.Count, 1);
  // Taken after a good import, so the check below compares with a real current sounding and not
  // with the 0 of an empty project.
  const int current = store->CurrentCpt.CurrentSounding;

  Preview(Fixture("bad_token.txt"));
  FirstLine(2);
  KitTest::AnswerMessageBox(1);
  Press(CptLoadDialog(), kCptImportButton);
  // Exactly one box also shows that the good import before it raised none.
  ASSERT_EQ(KitTest::MessageBoxes().size(), 1u);
  // The whole message is compared byte for byte with the stored text, so a change of wording or
  // line ends in either must be made in both.
  EXPECT_EQ(KitTest::MessageBoxes()[0].text, FileText(Fixture("import_message_line3.txt")));
  EXPECT_EQ(KitTest::MessageBoxes()[0].title, "Quelmar CPT Tool");
  EXPECT_EQ(store->CptSoundings.Count, 1);
  EXPECT_EQ(store->CurrentCpt.CurrentSounding, current);
  EXPECT_TRUE(KitTest::DialogShown(kCptLoadDialog));
  EXPECT_EQ(KitTest::FieldText(kCptLoadDialog, kCptFirstLineSpin), "2");  // the user's choice
}

// Files whose readings no project could keep, or that are read wrongly
// without a word: each refused naming its line, nothing stored, and the
// project with its earlier sounding still saves and opens again.
TEST_F(CptDialogsTest, HostileFilesAreRefusedAndTheProjectStillSavesAndReopens) {
  Preview(Fixture("blanks.txt"));
  FirstLine(2);
  Press(CptLoadDialog(), kCptImportButton);
  ASSERT_EQ(store->CptSoundings.Count, 1);
  const struct {
    const char* name;
    const char* text;
    const char* says;
    int first = 2;
  } files[] = {
      {"huge_fs.txt", "Depth qc fs u2\n0.5 12.5 3.1 45\n1.0 13.0 1e306 46\n", "Column 3 (fs)"},
      {"huge_u2.txt", "Depth qc fs u2\n0.5 12.5 3.1 1.7976931348623157e308\n", "Column 4 (u2)"},
      {"tiny_fs.txt", "Depth qc fs u2\n0.5 12.5 1e-400 45\n", "Column 3 (fs)"},
      {"huge_qc.txt", "Depth qc fs u2\n0.5 1e308 3.1 45\n", "Column 2 (qc)"},
      {"far_depth.txt", "Depth qc fs u2\n1e300 12.5 3.1 45\n", "Column 1 (depth)"},
      {"comma_tabs.txt", "Depth qc fs u2\n0,10\t0,810\t25,0\t3,5\n", "decimal comma"},
      {"comma_blanks.txt", "Depth qc fs u2\n0,10 0,810 25,0 3,5\n", "decimal comma"},
      {"thousands.txt", "Depth qc fs u2\n0.05\t1.2\t20\t3\n0.10\t1 250\t25\t3\n", "Line 3 ---"},
      {"quoted_commas.csv",
       "\"Depth\",\"qc\",\"fs\",\"u2\"\n\"0,10\",\"0,81\",\"26,00\",\"0,50\"\n",
       "quoted field \"0,10\""},
      {"titled.txt", "Sounding A, harbour site\nDepth qc fs u2\n0.5 12.5 3.1 45\n",
       "holds no number", 1},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    const std::filesystem::path file = folder / f.name;
    // Binary keeps the bytes exactly as the table spells them, with no translation of line ends on
    // Windows.
    std::ofstream(file, std::ios::binary) << f.text;
    Preview(file.string());
    FirstLine(f.first);
    KitTest::AnswerMessageBox(1);
    Press(CptLoadDialog(), kCptImportButton);
    ASSERT_FALSE(KitTest::MessageBoxes().empty());
    // Message boxes pile up over the loop, so only the last one belongs to this file. The press
    // has already happened, so the reference stays good for the checks below.
    const std::string& text = KitTest::MessageBoxes().back().text;
    EXPECT_NE(text.find("at the line of "), std::string::npos) << text;
    EXPECT_NE(text.find(f.says), std::string::npos) << text;
    EXPECT_EQ(store->CptSoundings.Count, 1);
    EXPECT_EQ(store->CurrentCpt.CurrentSounding, 1);
    EXPECT_TRUE(KitTest::DialogShown(kCptLoadDialog));
    // A refused import leaves the dialog up. Hiding it makes the check in the next Preview prove
    // that the dialog opened again, not that it was still there from this file.
    WDialogSelect(kCptLoadDialog);
    WDialogHide();
  }
  const std::filesystem::path project = folder / "kept.kvx";
  ASSERT_EQ(WriteProjectFile(project, *store), ProjectWriteStatus::kDone);
  // Reading into a second, fresh store makes sure that the values checked below come from the file
  // and not from the store that was saved.
  auto back = std::make_unique<ModelStore>();
  ASSERT_EQ(ReadProjectFile(project, *back).Status, ProjectReadStatus::kDone);
  ASSERT_EQ(back->CptSoundings.Count, 1);
  EXPECT_EQ(back->CptSoundings(1).ReadingCount, 2);
  EXPECT_EQ(back->CptSoundings(1).Fs(2), 3200.0);
}

TEST_F(CptDialogsTest, ManagerDeleteEditAndApply) {
  for (const char* f : {"blanks.txt", "tabs.txt", "commas.csv"}) {
    Preview(Fixture(f));
    FirstLine(2);
    Press(CptLoadDialog(), kCptImportButton);
  }
  ASSERT_EQ(store->CptSoundings.Count, 3);
  // Choose "tabs" for the analysis, 2.5 m below the head.
  ASSERT_TRUE(KitTest::Choose(kCptManagerDialog, kCptManagerAnalysisCombo, 3));
  ASSERT_TRUE(KitTest::Type(kCptManagerDialog, kCptManagerOffset, "2.5"));
  const DialogOutcome applied = Press(CptManagerDialog(), kCptManagerApply);
  EXPECT_TRUE(applied.Asks(kRefreshGroundProfile));
  // The analysis combo has one entry ahead of the soundings, so entry 3 is sounding 2. Selection
  // holds the sounding's number, with 0 for none chosen. The Manager's list has no such extra
  // entry.
  EXPECT_EQ(store->CptProfile.Selection, 2);
  EXPECT_EQ(store->CptProfile.TopDepth, 2.5);
  EXPECT_EQ(store->Options.SoilDataSource, 0);

  // Delete the first: the combo keeps showing "tabs".
  ASSERT_TRUE(KitTest::Choose(kCptManagerDialog, kCptManagerList, 1));
  Press(CptManagerDialog(), kCptManagerDelete);
  EXPECT_EQ(store->CptSoundings.Count, 2);
  EXPECT_EQ(KitTest::FieldText(kCptManagerDialog, kCptManagerAnalysisCombo), "tabs");

  // Edit and close without a change: the readings stay bit for bit.
  ASSERT_TRUE(KitTest::Choose(kCptManagerDialog, kCptManagerList, 1));
  // A copy, not a reference: a reference would follow the store and the comparison after the edit
  // could not fail.
  const CptSounding before = store->CptSoundings(1);
  Press(CptManagerDialog(), kCptManagerEdit);
  ASSERT_TRUE(KitTest::DialogShown(kCptEditDialog));
  EXPECT_EQ(KitTest::ColumnHeading(kCptEditDialog, kCptEditGrid, 3), "qc (MPa)");

  // Save to CSV: the file as the golden one, then opened.
  const std::filesystem::path csv = folder / "tabs.csv";
  KitTest::AnswerFile(csv.string());
  Press(CptEditDialog(), kCptEditSaveCsv);
  // The editor's file is compared byte for byte with the stored one, so number format and
  // separators count as well as values.
  EXPECT_EQ(FileText(csv), FileText(Fixture("editor_tabs.csv")));
  ASSERT_FALSE(KitTest::Opened().empty());

  // Button 2 closes the editor. It is no cancel: the same button ends the later edit, whose new
  // value and name are then found in the store.
  Press(CptEditDialog(), 2);
  EXPECT_FALSE(KitTest::DialogShown(kCptEditDialog));
  // Exact equality on purpose. Writing the grid's rounded display text back to the store would
  // change the last digits of readings nobody edited.
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(store->CptSoundings(1).Qc(i), before.Qc(i));
    EXPECT_EQ(store->CptSoundings(1).Fs(i), before.Fs(i));
  }

  // An edited cell and name are stored; the Manager's list shows the name.
  Press(CptManagerDialog(), kCptManagerEdit);
  // Grid calls take the column first, then the row: column 3 is qc, as its heading above shows,
  // and row 2 is the second reading. The column is in MPa like the stored qc, so 20 is stored as
  // 20.0.
  ASSERT_TRUE(KitTest::EditCell(kCptEditDialog, kCptEditGrid, 3, 2, "20"));
  ASSERT_TRUE(KitTest::Type(kCptEditDialog, kCptEditName, "Quay"));
  Deliver({&CptEditDialog()});
  Press(CptEditDialog(), 2);
  EXPECT_EQ(store->CptSoundings(1).Qc(2), 20.0);
  EXPECT_EQ(store->CptSoundings(1).FileName.Trimmed(), "Quay");
  EXPECT_EQ(KitTest::MenuItems(kCptManagerDialog, kCptManagerList)[0], "Quay");

  // A refused offset keeps the Manager up and the stored one as it was.
  WDialogSelect(kCptManagerDialog);
  WDialogPutDouble(kCptManagerOffset, -1.0);
  KitTest::AnswerMessageBox(1);
  Press(CptManagerDialog(), kCptManagerOk);
  EXPECT_TRUE(KitTest::DialogShown(kCptManagerDialog));
  EXPECT_EQ(store->CptProfile.TopDepth, 2.5);
  EXPECT_EQ(KitTest::MessageBoxes().back().title, "CPT Manager");
  WDialogSelect(kCptManagerDialog);
  // The refused -1 is still in the field, and OK would refuse it again. A valid distance has to go
  // back in before the Manager can close.
  WDialogPutDouble(kCptManagerOffset, 2.5);

  // OK keeps the analysis on "tabs".
  Press(CptManagerDialog(), kCptManagerOk);
  // "tabs" was sounding 2 when it was applied. The delete of sounding 1 moved it up, so its number
  // is now 1.
  EXPECT_EQ(store->CptProfile.Selection, 1);
  EXPECT_FALSE(KitTest::DialogShown(kCptManagerDialog));
}

// The distance typed into the Manager and the sounding chosen in its
// analysis combo stay through what refreshes its list and combo (the data
// editor's close box, an import, a delete of another sounding) and through
// a refused Apply, with nothing stored, until OK stores both.
TEST_F(CptDialogsTest, ATypedDistanceAndChosenSoundingOutliveEditImportAndDelete) {
  for (const char* f : {"blanks.txt", "tabs.txt"}) {
    Preview(Fixture(f));
    FirstLine(2);
    Press(CptLoadDialog(), kCptImportButton);
  }
  ASSERT_EQ(store->CptSoundings.Count, 2);
  // The distance held before anything is typed. Each step below compares with it to show that
  // typing alone stores nothing.
  const double stored = store->CptProfile.TopDepth;
  ASSERT_EQ(store->CptProfile.Selection, 0);
  ASSERT_TRUE(KitTest::Type(kCptManagerDialog, kCptManagerOffset, "3.75"));
  Deliver({&CptManagerDialog()});
  ASSERT_TRUE(KitTest::Choose(kCptManagerDialog, kCptManagerAnalysisCombo, 3));  // "tabs"
  const auto typed = [] { return KitTest::FieldText(kCptManagerDialog, kCptManagerOffset); };
  const auto chosen = [] {
    return KitTest::FieldText(kCptManagerDialog, kCptManagerAnalysisCombo);
  };
  // Follows the same path as Preview but does not open the Manager again. It is already up with
  // the typed distance and the chosen sounding, and these are what the test is about.
  const auto importThroughAdd = [&](const char* file) {
    ASSERT_EQ(Press(CptManagerDialog(), kCptManagerAdd).OpenDialog, kCptFileTypeDialog);
    Open(CptFileTypeDialog());
    KitTest::AnswerFile(Fixture(file));
    Press(CptFileTypeDialog(), kCptFileTypeNext);
    FirstLine(2);
    Press(CptLoadDialog(), kCptImportButton);
  };
  const auto deleteEntry = [&](int entry) {
    ASSERT_TRUE(KitTest::Choose(kCptManagerDialog, kCptManagerList, entry));
    Press(CptManagerDialog(), kCptManagerDelete);
  };

  // The steps run in order on one store and each builds on the one before, so they cannot be
  // reordered alone. The soundings go from blanks, tabs to blanks, tabs, commas after the import,
  // then to tabs, commas after deleting entry 1, and to tabs after deleting entry 2. That gives
  // the counts 2, 2, 3, 2, 1 and 1.
  struct Step {
    const char* name;
    std::function<void()> act;
    int count;           // soundings after the step
    const char* offset;  // the distance field after the step
  } steps[] = {
      {"the data editor of another sounding, closed by its close box",
       [&] {
         ASSERT_TRUE(KitTest::Choose(kCptManagerDialog, kCptManagerList, 1));
         Press(CptManagerDialog(), kCptManagerEdit);
         ASSERT_TRUE(KitTest::DialogShown(kCptEditDialog));
         Press(CptEditDialog(), 2);
         EXPECT_FALSE(KitTest::DialogShown(kCptEditDialog));
       },
       2, "3.75"},
      {"the data editor of the chosen sounding, a name changed",
       [&] {
         ASSERT_TRUE(KitTest::Choose(kCptManagerDialog, kCptManagerList, 2));
         Press(CptManagerDialog(), kCptManagerEdit);
         ASSERT_TRUE(KitTest::Type(kCptEditDialog, kCptEditName, "tabs"));
         Press(CptEditDialog(), 2);
       },
       2, "3.75"},
      {"an import through Add", [&] { importThroughAdd("commas.csv"); }, 3, "3.75"},
      {"a delete of the sounding before it", [&] { deleteEntry(1); }, 2, "3.75"},
      {"a delete of the sounding after it", [&] { deleteEntry(2); }, 1, "3.75"},
      {"a refused Apply",
       [&] {
         ASSERT_TRUE(KitTest::Type(kCptManagerDialog, kCptManagerOffset, "-1"));
         KitTest::AnswerMessageBox(1);
         Press(CptManagerDialog(), kCptManagerApply);
         EXPECT_TRUE(KitTest::DialogShown(kCptManagerDialog));
       },
       1, "-1"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    ASSERT_EQ(store->CptSoundings.Count, step.count);
    EXPECT_EQ(typed(), step.offset);
    EXPECT_EQ(chosen(), "tabs");
    EXPECT_EQ(store->CptProfile.TopDepth, stored);  // nothing stored before OK
    EXPECT_EQ(store->CptProfile.Selection, 0);
  }

  // The last step left the refused "-1" in the field, so the good distance is typed again before
  // OK.
  ASSERT_TRUE(KitTest::Type(kCptManagerDialog, kCptManagerOffset, "3.75"));
  Press(CptManagerDialog(), kCptManagerOk);
  EXPECT_FALSE(KitTest::DialogShown(kCptManagerDialog));
  EXPECT_EQ(store->CptProfile.TopDepth, 3.75);
  // "tabs" was chosen as sounding 2 and is the only one left, so the stored number is 1.
  ASSERT_EQ(store->CptProfile.Selection, 1);
  EXPECT_EQ(store->CptSoundings(1).FileName.Trimmed(), "tabs");
  EXPECT_EQ(store->Options.SoilDataSource, 0);
}

TEST_F(CptDialogsTest, OptionDrillOutDepthKeepsItsMetresInEnglishUnits) {
  UseUnits(kUnitsEnglish);
  Preview(Fixture("blanks.txt"));
  FirstLine(2);
  Press(CptLoadDialog(), kCptImportButton);
  // Set straight in the store so that the metres are known exactly: 3.048 / 0.3048 = 10 ft, shown
  // as "10.000".
  store->CptSettings(1).DrillOutDepth = 3.048;
  Press(CptManagerDialog(), kCptManagerOption);
  ASSERT_TRUE(KitTest::DialogShown(kCptOptionDialog));
  EXPECT_EQ(KitTest::FieldText(kCptOptionDialog, 1194), "10.000");
  // State 0 means greyed. The value must still be shown, and must survive Apply, although the user
  // cannot edit it here.
  EXPECT_EQ(KitTest::FieldState(kCptOptionDialog, 1194), 0);
  Press(CptOptionDialog(), kCptOptionApply);
  // Compared exactly, so a trip through feet and back that alters even the last bit of the metres
  // fails.
  EXPECT_EQ(store->CptSettings(1).DrillOutDepth, 3.048);

  // A refused setting: its message, the dialog up, nothing stored.
  ASSERT_TRUE(KitTest::Type(kCptOptionDialog, 1053, "0"));
  KitTest::AnswerMessageBox(1);
  Press(CptOptionDialog(), kCptOptionOk);
  EXPECT_TRUE(KitTest::DialogShown(kCptOptionDialog));
  EXPECT_EQ(store->CptSettings(1).AtmosphericPressure, 100.0);
  ASSERT_EQ(KitTest::MessageBoxes().size(), 1u);
}

TEST_F(CptDialogsTest, PlotsDrawRightClickCopyAndPrint) {
  Preview(Fixture("headers.txt"));
  FirstLine(4);
  Press(CptLoadDialog(), kCptImportButton);
  ASSERT_TRUE(KitTest::DialogShown(kCptPlotsDialog));
  // The drawing is read back as a list of primitives, so the test can look for the sounding's name
  // among the texts without comparing pixels.
  const DisplayList* list = GraphicsDisplayList(3, kCptPlotsDialog, kCptPlotsPicture);
  ASSERT_NE(list, nullptr);
  bool nameShown = false;
  for (const GrPrimitive& p : list->items)
    nameShown |= p.kind == GrKind::kText && p.text == "headers";
  EXPECT_TRUE(nameShown);

  // A right click at 81 % of the width picks panel 5 and pops up the menu.
  int x = 0, y = 0, w = 0, h = 0;
  WDialogSelect(kCptPlotsDialog);
  WDialogFieldPos(kCptPlotsPicture, x, y, w, h);
  KitTest::AnswerFloatingMenu(0);
  DialogContext ctx = Context();
  ctx.EventKind = 5;
  WindowMessage m;
  m.win = kCptPlotsDialog;
  m.value1 = 3;
  m.value4 = kCptPlotsPicture;
  // Multiplied before dividing, as 81 / 100 alone is 0 in integers. The point lies between the
  // plot areas of panels 4 and 5, which end at 0.78 and begin at 0.845 of the width, so the click
  // must be matched to the panel's whole share of the width and not to its plot area.
  m.px = w * 81 / 100;
  m.py = h / 2;
  CptPlotsWindow().Mouse(ctx, m);
  EXPECT_EQ(CptState(settings).ClickedPanel, 5);
  EXPECT_EQ(KitTest::FloatingMenus().back(), kCptPlotsMenu);

  CopyCptPlotsCommand(ctx, 0);
  EXPECT_EQ(KitTest::ClipboardImages().size(), 1u);

  // The driver and the file name are answered in advance, so the print goes to an SVG file in the
  // test's folder.
  KitTest::AnswerHardcopyOptions(kDriverSvg, (folder / "cpt.svg").string());
  PrintCptPlotsCommand(ctx, 0);
  EXPECT_EQ(LastHardcopy().title, "CPT Profile");
  EXPECT_EQ(LastHardcopy().pages.size(), 1u);
  EXPECT_DOUBLE_EQ(LastHardcopy().page.leftPt, 20.0);
  EXPECT_DOUBLE_EQ(LastHardcopy().page.rightPt, 20.0);
  EXPECT_DOUBLE_EQ(LastHardcopy().page.topPt, 20.0);
  EXPECT_DOUBLE_EQ(LastHardcopy().page.bottomPt, 20.0);
}

// "CPT Data Plot" and "CPT Data Table" with no sounding imported are refused
// with a message, and neither window opens.
TEST_F(CptDialogsTest, CommandsWithoutASoundingAreRefused) {
  ASSERT_EQ(store->CptSoundings.Count, 0);
  struct Case {
    DialogOutcome (*command)(DialogContext&, int);
    const char* title;
    int window;
  } cases[] = {{CptDataPlotCommand, "CPT Data Plot", kCptPlotsDialog},
               {CptDataTableCommand, "CPT Data Table", kCptDataTableDialog}};
  for (const Case& c : cases) {
    KitTest::AnswerMessageBox(1);
    DialogContext ctx = Context();
    c.command(ctx, 0);
    ASSERT_FALSE(KitTest::MessageBoxes().empty()) << c.title;
    EXPECT_EQ(KitTest::MessageBoxes().back().title, c.title);
    EXPECT_EQ(KitTest::MessageBoxes().back().text, kNoCptSoundingText);
    EXPECT_FALSE(KitTest::DialogShown(c.window)) << c.title;
  }
  // One box for each command, so neither refusal is reported twice.
  EXPECT_EQ(KitTest::MessageBoxes().size(), 2u);
}

TEST_F(CptDialogsTest, LayoutOkStoresAndAlignsTheRange) {
  Preview(Fixture("blanks.txt"));
  FirstLine(2);
  Press(CptLoadDialog(), kCptImportButton);
  DialogContext ctx = Context();
  CptPlotLayoutCommand(ctx, 0);  // panel 1, qc
  ASSERT_TRUE(KitTest::DialogShown(kCptLayoutDialog));
  EXPECT_EQ(KitTest::DialogTitle(kCptLayoutDialog), "1. Tip resistance, qc (MPa)");
  ASSERT_TRUE(KitTest::Choose(kCptLayoutDialog, kCptLayoutItems, 11));
  // The dialog changes its title only once it has handled the new choice, so the message is
  // delivered first.
  Deliver({&CptLayoutDialog()});
  EXPECT_EQ(KitTest::DialogTitle(kCptLayoutDialog), "Soil Behaviour Type Index, Ic");

  // Min not below Max is refused and nothing is stored.
  ASSERT_TRUE(KitTest::Type(kCptLayoutDialog, kCptLayoutMin, "5"));
  ASSERT_TRUE(KitTest::Type(kCptLayoutDialog, kCptLayoutMax, "5"));
  KitTest::AnswerMessageBox(1);
  Press(CptLayoutDialog(), kCptLayoutOk);
  EXPECT_EQ(KitTest::MessageBoxes().back().text, kCptLayoutRangeMessage);
  // Item 11 was already chosen in the dialog, yet the panel keeps its old code 1: a refused range
  // holds back the item as well as the limits.
  EXPECT_EQ(store->CptPlot.Panels(1), 1);

  ASSERT_TRUE(KitTest::Type(kCptLayoutDialog, kCptLayoutMin, "1"));
  ASSERT_TRUE(KitTest::Type(kCptLayoutDialog, kCptLayoutMax, "3.3"));
  Press(CptLayoutDialog(), kCptLayoutOk);
  EXPECT_EQ(store->CptPlot.Panels(1), 11);
  CptAxisTicks ticks{};
  // The maximum goes in as a float, as the tick routine expects, and the stored range is the first
  // and last of its six ticks, not the typed 1 and 3.3.
  ComputeCptAxisTicks(11, 3.3f, ticks);
  EXPECT_EQ(store->CptPlot.Maximum(1), ticks[5]);  // the top tick of 3.3
  EXPECT_EQ(store->CptPlot.Minimum(1), ticks[0]);
  // Panel 5 was not edited, so OK also settles the range of a panel other than the one shown.
  EXPECT_EQ(store->CptPlot.Maximum(5), 9.0);  // SBTn after OK
}

// The file manager grid, which no command opens: Plot shows the row's
// sounding, Remove CPT drops the last sounding.
TEST_F(CptDialogsTest, FileManagerGridPlotsAndRemoves) {
  for (const char* f : {"blanks.txt", "tabs.txt"}) {
    Preview(Fixture(f));
    FirstLine(2);
    Press(CptLoadDialog(), kCptImportButton);
  }
  Open(CptFileManagerDialog());
  EXPECT_EQ(KitTest::CellText(kCptFileManagerDialog, kCptFileManagerGrid, 1, 2), "tabs");
  DialogContext ctx = Context();
  // Column 2, row 1 is the Plot cell of the first sounding. The last import was "tabs", so a title
  // with "blanks" shows that the row decides and not the latest sounding.
  CptFileManagerDialog().Grid(ctx, GridMessage(kCptFileManagerDialog, kCptFileManagerGrid, 2, 1));
  EXPECT_EQ(store->CurrentCpt.CurrentSounding, 1);
  EXPECT_EQ(KitTest::DialogTitle(kCptPlotsDialog), "CPT Plots - blanks");
  Press(CptFileManagerDialog(), kCptFileManagerRemove);
  EXPECT_EQ(store->CptSoundings.Count, 1);
  Press(CptFileManagerDialog(), kCptFileManagerRemove);
  EXPECT_EQ(store->CptSoundings.Count, 0);
  // With the last sounding gone the button is greyed, so there is nothing left for it to remove.
  EXPECT_EQ(KitTest::FieldState(kCptFileManagerDialog, kCptFileManagerRemove), 0);
}

// Every refusal: its message, nothing stored, the dialog up with its choices.
TEST_F(CptDialogsTest, EveryRefusalLeavesTheProjectAsItWas) {
  struct Case {
    const char* file;
    int firstLine;
    const char* says;
  } cases[] = {
      {"decimal_commas.txt", 2, "at the line of 2 "},
      {"decreasing_depth.txt", 2, "at the line of 4 "},
      {"headers.txt", 3, "at the line of 3 "},
      {"blanks.txt", 9, kCptNoDataLineMessage},
  };
  for (const Case& c : cases) {
    Preview(Fixture(c.file));
    FirstLine(c.firstLine);
    KitTest::AnswerMessageBox(1);
    Press(CptLoadDialog(), kCptImportButton);
    ASSERT_FALSE(KitTest::MessageBoxes().empty()) << c.file;
    EXPECT_NE(KitTest::MessageBoxes().back().text.find(c.says), std::string::npos) << c.file;
    EXPECT_EQ(store->CptSoundings.Count, 0) << c.file;
    EXPECT_EQ(store->CurrentCpt.CurrentSounding, 0) << c.file;
    EXPECT_TRUE(KitTest::DialogShown(kCptLoadDialog)) << c.file;
    EXPECT_FALSE(KitTest::DialogShown(kCptPlotsDialog)) << c.file;
    // Hidden by hand because the refusal keeps it up; the next Preview then has to show it itself
    // to pass its check.
    WDialogSelect(kCptLoadDialog);
    WDialogHide();
  }
}

// With no sounding imported, the buttons that act on one do nothing: no
// dialog or window opens, no message, the project unchanged.
TEST_F(CptDialogsTest, WithNoSoundingEveryButtonOnOneIsRefused) {
  // The module is held by reference, so the presses go to the very dialogs opened below.
  struct Case {
    const DialogModule& module;
    int button;
  } cases[] = {
      {CptManagerDialog(), kCptManagerDelete},         {CptManagerDialog(), kCptManagerEdit},
      {CptManagerDialog(), kCptManagerDisplay},        {CptManagerDialog(), kCptManagerOption},
      {CptFileManagerDialog(), kCptFileManagerRemove},
  };
  Open(CptManagerDialog());
  Open(CptFileManagerDialog());
  for (int ctl : {kCptManagerDelete, kCptManagerEdit, kCptManagerDisplay, kCptManagerOption})
    EXPECT_EQ(KitTest::FieldState(kCptManagerDialog, ctl), 0) << ctl;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Pressed although the buttons are greyed, so the handlers themselves must hold back and not
    // rely on the field state.
    const DialogOutcome o = Press(c.module, c.button);
    EXPECT_EQ(o.OpenDialog, 0);
    EXPECT_FALSE(o.Asks(kRefreshModelChanged));
    EXPECT_EQ(store->CptSoundings.Count, 0);
    EXPECT_EQ(store->CurrentCpt.CurrentSounding, 0);
    for (int d : {kCptEditDialog, kCptOptionDialog, kCptPlotsDialog, kCptFileTypeDialog})
      EXPECT_FALSE(KitTest::DialogShown(d)) << d;
  }
  DialogContext ctx = Context();
  CptFileManagerDialog().Grid(ctx, GridMessage(kCptFileManagerDialog, kCptFileManagerGrid, 2, 1));
  EXPECT_FALSE(KitTest::DialogShown(kCptPlotsDialog));
  EXPECT_TRUE(KitTest::MessageBoxes().empty());
}

// With no sounding the Manager invites Add only where Add is on: a locked
// project greys it and says that none is imported.
TEST_F(CptDialogsTest, WithNoSoundingTheInvitationFollowsAdd) {
  struct Case {
    int resultsAvailable;
    int addState;
    const char* shown;
  } cases[] = {{0, 1, "<<Click add button to import CPT file>>"},
               {1, 0, "<<No CPT file imported>>"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resultsAvailable);
    // Set before Open, which fills the list and the button states from the store. A value of 1
    // locks the project and greys Add.
    store->ResultsAvailable = c.resultsAvailable;
    Open(CptManagerDialog());
    EXPECT_EQ(KitTest::FieldState(kCptManagerDialog, kCptManagerAdd), c.addState);
    EXPECT_EQ(KitTest::MenuItems(kCptManagerDialog, kCptManagerList),
              std::vector<std::string>{c.shown});
    EXPECT_EQ(KitTest::FieldText(kCptManagerDialog, kCptManagerPath), c.shown);
  }
}

}  // namespace
}  // namespace quelmar
