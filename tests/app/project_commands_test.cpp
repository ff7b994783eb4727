// The File commands through the GUI, offscreen, with scripted chooser and
// message-box answers: New, Save As and Open round trip, a refused file,
// cancelled choosers, a failed save, the "save changes?" question, paths
// that name no file, a file that someone else changed meanwhile, a
// read-only file, a temporary file left by a killed save, a number that
// no file can keep and a value that Open would refuse.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

#include "../kit/gui/kit_test_environment.h"
#include "fifo_rescue.h"
#include "app/app_test_support.h"
#include "app/app_state.h"
#include "app/event_routers.h"
#include "app/kit_preferences.h"
#include "app/load_project.h"
#include "app/project_commands.h"
#include "kit/base/trim_text.h"
#include "kit/gui/choosers.h"
#include "kit/gui/windows.h"
#include "model/model_defaults.h"
#include "model/project_file.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;
using app_test::RecordingHooks;
using app_test::RunCommand;

constexpr int kNew = 40041, kOpen = 40039, kSave = 40040, kSaveAs = 40045, kExit = 40001;

class ProjectCommandsTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    dir_ = app_test::MakeTestFolder("quelmar_projcmds_");
    app_test::OpenTestMainWindow(hooks_);
    LoadProject(kLoadNewProject, "");
  }
  void TearDown() override {
    SetProjectWindowHooks(nullptr);
    KitGuiTest::TearDown();
    fs::remove_all(dir_);
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  static std::string Title() { return KitTest::Title(kMainWindow); }
  static std::string LastBoxText() {
    return KitTest::MessageBoxes().empty() ? std::string() : KitTest::MessageBoxes().back().text;
  }
  static std::string Recent1() {
    const RecentProjects& r = ProgramRecentProjects();
    return r.RecentFileCount == 0 ? std::string()
                                  : std::string(TrimBlanks(r.RecentFileList(1).View()));
  }
  // Saves the new project under `name` through Save As.
  std::string SaveAs(const char* name) {
    const std::string path = Path(name);
    KitTest::AnswerFile(path);
    RunCommand(kSaveAs);
    return path;
  }

  fs::path dir_;
  RecordingHooks hooks_;
};

TEST_F(ProjectCommandsTest, NewGivesTheDefaultsAndAnUntitledWindow) {
  ModelStore& store = *App().Store;
  store.Layers(1).Thickness = 99.0;
  store.LoadCases.Count = 3;
  App().ModelChanged = false;  // nothing to save: no question, only the information box
  KitTest::AnswerMessageBox(1);
  EXPECT_TRUE(RunCommand(kNew));

  auto fresh = std::make_unique<ModelStore>();
  ResetModelToDefaults(*fresh);
  EXPECT_EQ(store.Layers(1).Thickness, fresh->Layers(1).Thickness);
  EXPECT_EQ(store.LoadCases.Count, fresh->LoadCases.Count);
  EXPECT_EQ(store.Sections.Count, fresh->Sections.Count);
  ASSERT_EQ(KitTest::MessageBoxes().size(), 1u);
  EXPECT_EQ(KitTest::MessageBoxes()[0].title, "Create a new analysis file");
  EXPECT_EQ(Title(), "Quelmar  -  Untitled");
  EXPECT_EQ(ProjectFilePath(), "");
  EXPECT_EQ(hooks_.editing, 1);
  EXPECT_EQ(hooks_.resultsEnabled, 0);
  EXPECT_EQ(KitTest::StatusText(kMainWindow, 2), "Quelmar 2.6.3");
}

// After a saved project, New leaves no trace of its file name in the
// status bar.
TEST_F(ProjectCommandsTest, NewAfterASavedProjectShowsUntitledInTheStatusBar) {
  const std::string path = SaveAs("before.kvx");
  EXPECT_EQ(KitTest::StatusText(kMainWindow, 3), path);
  KitTest::AnswerMessageBox(1);
  RunCommand(kNew);
  EXPECT_EQ(KitTest::StatusText(kMainWindow, 3), "Untitled");
  EXPECT_EQ(Title(), "Quelmar  -  Untitled");
  EXPECT_EQ(OpenedProjectPath(), "");
}

TEST_F(ProjectCommandsTest, SaveAsThenOpenRoundTripsTheModel) {
  App().Store->Layers(1).Thickness = 12.5;
  const std::string path = SaveAs("round.kvx");
  ASSERT_TRUE(fs::exists(path));
  EXPECT_EQ(ProjectFilePath(), path);
  EXPECT_EQ(Title(), "Quelmar  -  " + path);
  EXPECT_EQ(Recent1(), path);
  EXPECT_FALSE(App().ModelChanged);

  // Changed since: Open asks first; No drops the change.
  App().Store->Layers(1).Thickness = 7.0;
  App().ModelChanged = true;
  KitTest::AnswerMessageBox(2);
  KitTest::AnswerFile(path);
  RunCommand(kOpen);
  EXPECT_EQ(KitTest::MessageBoxes().back().title, "Saving File Confirm");
  EXPECT_EQ(App().Store->Layers(1).Thickness, 12.5);
  EXPECT_EQ(Title(), "Quelmar  -  " + path);
  EXPECT_EQ(KitTest::StatusText(kMainWindow, 3), path);

  // Save writes to the same file again.
  App().Store->Layers(1).Thickness = 8.25;
  RunCommand(kSave);
  KitTest::AnswerFile(path);
  RunCommand(kOpen);
  EXPECT_EQ(App().Store->Layers(1).Thickness, 8.25);
}

TEST_F(ProjectCommandsTest, RefusedFileLeavesAnUntitledProjectAndNoRecentEntry) {
  const std::string good = SaveAs("good.kvx");
  const std::string bad = Path("bad.kvx");
  { std::ofstream(bad) << "Not a project file at all"; }
  App().Store->Layers(1).Thickness = 3.0;
  App().ModelChanged = false;
  KitTest::AnswerFile(bad);
  KitTest::AnswerMessageBox(1);  // the refusal
  RunCommand(kOpen);

  EXPECT_NE(LastBoxText().find("Failed to open the selected file."), std::string::npos);
  EXPECT_EQ(Title(), "Quelmar  -  Untitled");
  EXPECT_EQ(ProjectFilePath(), "");
  EXPECT_EQ(Recent1(), good);
  auto fresh = std::make_unique<ModelStore>();
  ResetModelToDefaults(*fresh);
  EXPECT_EQ(App().Store->Layers(1).Thickness, fresh->Layers(1).Thickness);
  // Save now has no file to write over the refused one.
  KitTest::AnswerMessageBox(1);
  RunCommand(kSave);
  EXPECT_NE(LastBoxText().find("Please use Save As"), std::string::npos);
  std::ifstream in(bad);
  std::string content;
  std::getline(in, content);
  EXPECT_EQ(content, "Not a project file at all");
}

TEST_F(ProjectCommandsTest, CancelledChoosersChangeNothing) {
  const std::string path = SaveAs("kept.kvx");
  // The output window's title follows the file saved to, as the main
  // window's does; a cancelled Save As leaves both.
  EXPECT_EQ(hooks_.outputTitle, path);
  const std::string title = Title();
  for (int command : {kOpen, kSaveAs}) {
    SCOPED_TRACE(command);
    KitTest::CancelFile();
    RunCommand(command);
    EXPECT_EQ(ProjectFilePath(), path);
    EXPECT_EQ(Title(), title);
    EXPECT_EQ(hooks_.outputTitle, path);
    EXPECT_EQ(Recent1(), path);
    EXPECT_EQ(ProgramRecentProjects().RecentFileCount, 1);
  }
}

TEST_F(ProjectCommandsTest, FailedSaveNamesTheFileAndKeepsThePath) {
  const std::string path = SaveAs("first.kvx");
  const std::string target = Path("no_such_folder/second.kvx");
  KitTest::AnswerFile(target);
  KitTest::AnswerMessageBox(1);
  RunCommand(kSaveAs);
  ASSERT_FALSE(KitTest::MessageBoxes().empty());
  EXPECT_EQ(KitTest::MessageBoxes().back().icon, kMessageStop);
  EXPECT_NE(LastBoxText().find(target), std::string::npos);
  EXPECT_EQ(ProjectFilePath(), path);
  EXPECT_EQ(Recent1(), path);
}

TEST_F(ProjectCommandsTest, ChangedModelIsNotLostSilently) {
  const std::string path = SaveAs("changed.kvx");
  App().Store->Layers(1).Thickness = 4.5;
  App().ModelChanged = true;

  // Cancel keeps everything: New, Open (no chooser follows) and Exit.
  for (int command : {kNew, kOpen, kExit}) {
    SCOPED_TRACE(command);
    KitTest::AnswerMessageBox(0);
    RunCommand(command);
    EXPECT_EQ(App().Store->Layers(1).Thickness, 4.5);
    EXPECT_EQ(hooks_.ends, 0);
  }
  // Yes on Exit saves, then the program ends.
  KitTest::AnswerMessageBox(1);
  RunCommand(kExit);
  EXPECT_EQ(hooks_.ends, 1);
  EXPECT_FALSE(App().ModelChanged);
  KitTest::AnswerFile(path);
  RunCommand(kOpen);  // unchanged now: no question
  EXPECT_EQ(App().Store->Layers(1).Thickness, 4.5);
  // Unchanged: Exit ends without a question.
  RunCommand(kExit);
  EXPECT_EQ(hooks_.ends, 2);
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A FIFO and a folder are refused by Open at once, with the reason; Save As
// to either writes nothing and leaves it what it was. Should an open wait on
// the FIFO, a writer comes along and lets it go on, and the test fails on it
// instead of hanging.
TEST_F(ProjectCommandsTest, OpenAndSaveRefuseWhatIsNotAFileWithoutWaiting) {
  const std::string saved = SaveAs("saved.kvx");
  const std::string fifo = Path("pipe.kvx");
  const std::string folder = Path("folder.kvx");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(folder);
  FifoRescue rescue(fifo);
  struct Case {
    std::string path;
    const char* names;
  };
  for (const Case& c : {Case{fifo, "a FIFO (named pipe)"}, Case{folder, "a folder"}}) {
    SCOPED_TRACE(c.path);
    LoadProject(kLoadProjectFile, saved);
    const std::size_t boxes = KitTest::MessageBoxes().size();
    KitTest::AnswerFile(c.path);
    KitTest::AnswerMessageBox(1);
    RunCommand(kOpen);
    ASSERT_EQ(KitTest::MessageBoxes().size(), boxes + 1);
    EXPECT_NE(LastBoxText().find("Error in opening the input file."), std::string::npos);
    EXPECT_NE(LastBoxText().find("The path names " + std::string(c.names) + ", not a file."),
              std::string::npos)
        << LastBoxText();
    EXPECT_EQ(ProjectFilePath(), "");
    EXPECT_EQ(Title(), "Quelmar  -  Untitled");

    KitTest::AnswerFile(c.path);
    KitTest::AnswerMessageBox(1);  // Yes to the chooser's "replace it?"
    KitTest::AnswerMessageBox(1);
    RunCommand(kSaveAs);
    ASSERT_EQ(KitTest::MessageBoxes().size(), boxes + 3);
    EXPECT_EQ(KitTest::MessageBoxes().back().icon, kMessageStop);
    EXPECT_NE(LastBoxText().find("A project can only be saved to a file"), std::string::npos)
        << LastBoxText();
    EXPECT_EQ(ProjectFilePath(), "");
  }
  EXPECT_FALSE(rescue.Rescued()) << "the FIFO was waited on";
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_TRUE(fs::is_empty(folder));
}

// Another instance of the program (or another program) saved the file
// after this one: Save asks before replacing it, No leaves the other's file
// byte for byte, Yes saves; a file nobody else touched is saved without a
// word.
TEST_F(ProjectCommandsTest, SaveAsksBeforeReplacingAFileChangedOnDisk) {
  const std::string path = SaveAs("shared.kvx");
  App().Store->Layers(1).Thickness = 2.5;
  RunCommand(kSave);
  EXPECT_TRUE(KitTest::MessageBoxes().empty());

  {
    auto other = std::make_unique<ModelStore>();
    ResetModelToDefaults(*other);
    other->Layers(1).Thickness = 7.75;
    ASSERT_EQ(WriteProjectFile(path, *other), ProjectWriteStatus::kDone);
  }
  const std::string theirs = FileBytes(path);
  App().Store->Layers(1).Thickness = 3.5;
  App().ModelChanged = true;
  KitTest::AnswerMessageBox(2);  // No
  RunCommand(kSave);
  ASSERT_EQ(KitTest::MessageBoxes().size(), 1u);
  const KitTest::MessageBoxRecord box = KitTest::MessageBoxes().back();
  EXPECT_EQ(box.title, "Warning");
  EXPECT_EQ(box.buttons, kMessageYesNo);
  EXPECT_NE(box.text.find(path), std::string::npos) << box.text;
  EXPECT_EQ(FileBytes(path), theirs);
  EXPECT_TRUE(App().ModelChanged);

  KitTest::AnswerMessageBox(1);  // Yes
  RunCommand(kSave);
  ASSERT_EQ(KitTest::MessageBoxes().size(), 2u);
  auto reread = std::make_unique<ModelStore>();
  ASSERT_EQ(ReadProjectFile(path, *reread).Status, ProjectReadStatus::kDone);
  EXPECT_EQ(reread->Layers(1).Thickness, 3.5);
  EXPECT_FALSE(App().ModelChanged);
  // The file is this program's own again: no question.
  RunCommand(kSave);
  EXPECT_EQ(KitTest::MessageBoxes().size(), 2u);

  // Another program writes one byte in place, at once, keeping the file,
  // its length and perhaps even its time stamp.
  {
    std::fstream inPlace(path, std::ios::binary | std::ios::in | std::ios::out);
    inPlace.seekp(300);
    inPlace.put('X');
  }
  const std::string edited = FileBytes(path);
  KitTest::AnswerMessageBox(2);
  RunCommand(kSave);
  ASSERT_EQ(KitTest::MessageBoxes().size(), 3u);
  EXPECT_EQ(KitTest::MessageBoxes().back().title, "Warning");
  EXPECT_EQ(FileBytes(path), edited);
}

// A file whose mode says read-only is not replaced by Save, whoever runs
// the program (the superuser could write it, the user marked it so): Save
// names it and offers Save As; No leaves everything, Yes saves elsewhere.
// Save As onto it is refused the same way.
TEST_F(ProjectCommandsTest, AReadOnlyFileIsNotReplaced) {
  const std::string path = SaveAs("locked.kvx");
  fs::permissions(path, fs::perms(0444));
  const std::string before = FileBytes(path);
  App().Store->Layers(1).Thickness = 6.5;
  App().ModelChanged = true;

  KitTest::AnswerMessageBox(2);  // No
  RunCommand(kSave);
  ASSERT_EQ(KitTest::MessageBoxes().size(), 1u);
  EXPECT_NE(LastBoxText().find("read-only"), std::string::npos) << LastBoxText();
  EXPECT_NE(LastBoxText().find(path), std::string::npos) << LastBoxText();
  EXPECT_NE(LastBoxText().find("Save As"), std::string::npos) << LastBoxText();
  EXPECT_EQ(FileBytes(path), before);
  EXPECT_TRUE(App().ModelChanged);
  EXPECT_EQ(ProjectFilePath(), path);

  const std::string elsewhere = Path("elsewhere.kvx");
  KitTest::AnswerMessageBox(1);  // Yes: Save As
  KitTest::AnswerFile(elsewhere);
  RunCommand(kSave);
  EXPECT_EQ(FileBytes(path), before);
  EXPECT_EQ(ProjectFilePath(), elsewhere);
  EXPECT_FALSE(App().ModelChanged);
  auto saved = std::make_unique<ModelStore>();
  ASSERT_EQ(ReadProjectFile(elsewhere, *saved).Status, ProjectReadStatus::kDone);
  EXPECT_EQ(saved->Layers(1).Thickness, 6.5);

  KitTest::AnswerFile(path);
  KitTest::AnswerMessageBox(1);  // Yes to the chooser's "replace it?"
  KitTest::AnswerMessageBox(1);
  RunCommand(kSaveAs);
  EXPECT_EQ(KitTest::MessageBoxes().back().icon, kMessageStop);
  EXPECT_NE(LastBoxText().find("read-only"), std::string::npos) << LastBoxText();
  EXPECT_EQ(FileBytes(path), before);
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::mask, fs::perms(0444));
  EXPECT_EQ(ProjectFilePath(), elsewhere);
}

// The changed-on-disk question is about the file, whatever name reaches it:
// Save As through a symbolic link, a hard link or a path with a detour to
// the open file, after another program changed it, asks first.
TEST_F(ProjectCommandsTest, SaveAsThroughAnotherNameOfTheOpenFileAsksAfterAnOutsideChange) {
  const std::string path = SaveAs("open.kvx");
  fs::create_directories(dir_ / "sub");
  const fs::path symlink = dir_ / "sub" / "alias.kvx";
  fs::create_symlink(path, symlink);
  const fs::path hardlink = dir_ / "hard.kvx";
  fs::create_hard_link(path, hardlink);
  const fs::path detour = dir_ / "sub" / ".." / "open.kvx";
  int round = 0;
  for (const fs::path& name : {symlink, hardlink, detour}) {
    SCOPED_TRACE(name.string());
    {
      auto other = std::make_unique<ModelStore>();
      ResetModelToDefaults(*other);
      other->Layers(1).Thickness = 7.75 + round++;
      // In place, so the hard link keeps naming the same file.
      const std::vector<unsigned char> bytes = EncodeProjectFile(*other);
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
    }
    const std::string theirs = FileBytes(path);
    const std::size_t boxes = KitTest::MessageBoxes().size();
    KitTest::AnswerFile(name.string());
    KitTest::AnswerMessageBox(1);  // Yes to the chooser's "replace it?"
    KitTest::AnswerMessageBox(2);  // No
    RunCommand(kSaveAs);
    ASSERT_EQ(KitTest::MessageBoxes().size(), boxes + 2);
    EXPECT_EQ(KitTest::MessageBoxes().back().title, "Warning");
    EXPECT_EQ(FileBytes(path), theirs);
    EXPECT_EQ(ProjectFilePath(), path);
  }
}

// A save killed part way leaves its temporary file beside the project; the
// next save removes it, and only the leftovers of this project's file.
TEST_F(ProjectCommandsTest, ALeftTemporaryFileIsGoneAfterTheNextSave) {
  const std::string path = SaveAs("kept.kvx");
  const fs::path leftover = dir_ / "kept.kvx.~4242-7.tmp";
  const fs::path others = dir_ / "other.kvx.~4242-7.tmp";
  const fs::path alike = dir_ / "kept.kvx.~4242-7.tmp.txt";
  for (const fs::path& p : {leftover, others, alike}) std::ofstream(p) << "half a project";
  RunCommand(kSave);
  EXPECT_TRUE(KitTest::MessageBoxes().empty());
  EXPECT_FALSE(fs::exists(leftover));
  EXPECT_TRUE(fs::exists(others));
  EXPECT_TRUE(fs::exists(alike));
}

// A number that is not finite never reaches the file, which no reader would
// open again: Save refuses, names the item, and the old file stays.
TEST_F(ProjectCommandsTest, ASaveMeetingANumberThatIsNotFiniteKeepsTheOldFile) {
  const std::string path = SaveAs("finite.kvx");
  const std::string before = FileBytes(path);
  App().Store->Layers(1).Thickness = std::numeric_limits<double>::quiet_NaN();
  App().ModelChanged = true;
  KitTest::AnswerMessageBox(1);
  RunCommand(kSave);
  ASSERT_EQ(KitTest::MessageBoxes().size(), 1u);
  EXPECT_EQ(KitTest::MessageBoxes().back().icon, kMessageStop);
  EXPECT_NE(LastBoxText().find("soil layer 1 (the section \"Soil\")"), std::string::npos)
      << LastBoxText();
  EXPECT_EQ(FileBytes(path), before);
  EXPECT_TRUE(App().ModelChanged);
  for (const fs::directory_entry& e : fs::directory_iterator(dir_))
    EXPECT_NE(e.path().extension(), ".tmp") << e.path();  // no half-written file left
}

// Nor does a file that Open would refuse: a material set no layer uses,
// holding a p-y model code outside the catalogue, stops the save with Open's
// own words, and the good file stays.
TEST_F(ProjectCommandsTest, ASaveThatOpenWouldRefuseKeepsTheOldFile) {
  const std::string path = SaveAs("opens.kvx");
  const std::string before = FileBytes(path);
  ModelStore& store = *App().Store;
  store.MaterialSets.Count = 6;
  store.MaterialSets(6).Parameters[kParamPyModelId] = 99.0;
  App().ModelChanged = true;
  KitTest::AnswerMessageBox(1);
  RunCommand(kSave);
  ASSERT_EQ(KitTest::MessageBoxes().size(), 1u);
  EXPECT_EQ(KitTest::MessageBoxes().back().icon, kMessageStop);
  EXPECT_NE(LastBoxText().find("could not open again"), std::string::npos) << LastBoxText();
  EXPECT_NE(LastBoxText().find(
                "(the p-y model code of material set 6 is 99; it must be a whole number between 1 "
                "and 33)"),
            std::string::npos)
      << LastBoxText();
  EXPECT_EQ(FileBytes(path), before);
  EXPECT_TRUE(App().ModelChanged);
}

}  // namespace
}  // namespace quelmar
