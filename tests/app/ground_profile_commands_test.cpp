// The commands of the ground-profile view, driven offscreen through the kit's
// test mode as the user gives them: from the File menu, the pane's toolbar
// and the view's context menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/event_routers.h"
#include "app/main_program.h"
#include "app/main_window.h"
#include "kit/graphics/bitmaps.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/graphics_hosts.h"
#include "kit/graphics/graphics_records.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/kit_test_environment.h"
#include "app/app_test_support.h"
#include "app/ground_profile_labels.h"
#include "kit/gui/windows.h"
#include "model/model_defaults.h"
#include "model/project_file.h"
#include "views/ground_profile_pane.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;

constexpr int kDisplayOptions = 161;
constexpr int kCopyingNote = 162;

class GroundProfileCommandsTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    folder_ = app_test::MakeTestFolder("gpcmds_");
    KitTest::SetScreenSize(1920, 1080);
    // A two-layer, two-load-case project, opened from the command line.
    const std::string path = (folder_ / "profile.kvx").string();
    ASSERT_TRUE(app_test::WriteTwoLayerProject(path));
    StartProgram(path);
  }
  static void Dispatch() {
    // A command can raise the next one (a context-menu item): run until quiet.
    for (int round = 0; round < 4; ++round) {
      const std::vector<KitTest::Event> events = KitTest::Drain();
      if (events.empty()) return;
      for (const KitTest::Event& e : events) DispatchEvent(e.kind, e.msg);
    }
  }
  static const DisplayList* PaneList() {
    return GraphicsDisplayList(kTargetPicture, kGroundProfilePane, kGroundProfilePicture);
  }
  fs::path folder_;
};

// Copy Graph from the File menu, the context-menu twin and the pane's
// toolbar: each shows the "Copying" note for 0.3 s and then puts one
// 1800 x 1250 image of the profile on the clipboard.
TEST_F(GroundProfileCommandsTest, CopyGraphPutsOneImageOfTheProfileOnTheClipboard) {
  struct Route {
    int window;
    int id;
  };
  const Route routes[] = {{kMainWindow, 40044}, {App().MainWindowHandle, 40107}};
  std::size_t copies = 0;
  for (const Route& r : routes) {
    SCOPED_TRACE(r.id);
    const long long waitedBefore = KitTest::WaitedCentiseconds();
    ASSERT_TRUE(KitTest::ChooseMenu(r.window, r.id));
    Dispatch();
    ++copies;
    ASSERT_EQ(KitTest::ClipboardImages().size(), copies);
    const RasterImage& image = KitTest::ClipboardImages().back();
    EXPECT_EQ(image.width, 1800);
    EXPECT_EQ(image.height, 1250);
    // Something was drawn: not every pixel is the white of a new bitmap.
    int drawn = 0;
    for (std::uint32_t p : image.pixels)
      if ((p & 0xFFFFFFu) != 0xFFFFFFu) ++drawn;
    EXPECT_GT(drawn, 1000);
    EXPECT_EQ(KitTest::WaitedCentiseconds() - waitedBefore, 30);
    EXPECT_TRUE(KitTest::DialogLoaded(kCopyingNote));
    EXPECT_FALSE(KitTest::DialogShown(kCopyingNote));
  }
}

// Print Current Graph through the PDF driver: one page titled "Quelmar
// Ground Profile", 20 pt margins, the profile of both layers on it; the file
// holds one page. A cancelled options dialog writes nothing.
TEST_F(GroundProfileCommandsTest, PrintCurrentGraphWritesOnePageAndCancelWritesNothing) {
  const fs::path pdf = folder_ / "profile.pdf";
  KitTest::AnswerHardcopyOptions(kDriverPrinter, pdf.string());
  ASSERT_TRUE(KitTest::ChooseMenu(kMainWindow, 40042));
  Dispatch();
  ASSERT_TRUE(fs::exists(pdf));
  const HardcopyRecord& copy = LastHardcopy();
  EXPECT_TRUE(copy.written);
  EXPECT_EQ(copy.title, "Quelmar Ground Profile");
  ASSERT_EQ(copy.pages.size(), 1u);
  EXPECT_EQ(app_test::CountLayerLabels(&copy.pages.front()), 2);
  EXPECT_DOUBLE_EQ(copy.page.leftPt, 20.0);
  EXPECT_DOUBLE_EQ(copy.page.rightPt, 20.0);
  EXPECT_DOUBLE_EQ(copy.page.topPt, 20.0);
  EXPECT_DOUBLE_EQ(copy.page.bottomPt, 20.0);
  // The file itself: page objects are "/Type /Page", the tree "/Type /Pages".
  std::ifstream in(pdf, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::regex page("/Type\\s*/Page(?![a-zA-Z])");
  EXPECT_EQ(
      std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page), std::sregex_iterator()),
      1);

  // Cancelled, from the toolbar button: no hard copy is started and the
  // folder holds no new file.
  const auto files = [this] {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder_))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> before = files();
  KitTest::CancelHardcopyOptions();
  ASSERT_TRUE(KitTest::ChooseMenu(kMainWindow, 40119));
  Dispatch();
  EXPECT_EQ(files(), before);
  EXPECT_EQ(LastHardcopy().file, pdf.string());
  EXPECT_EQ(LastHardcopy().pages.size(), 1u);
}

// A file that cannot be written is named in a stop box with the system's
// reason; nothing is written elsewhere.
TEST_F(GroundProfileCommandsTest, PrintToAFileThatCannotBeWrittenSaysWhy) {
  const fs::path pdf = folder_ / "no such folder" / "profile.pdf";
  KitTest::AnswerHardcopyOptions(kDriverPrinter, pdf.string());
  KitTest::AnswerMessageBox(1);
  ASSERT_TRUE(KitTest::ChooseMenu(kMainWindow, 40042));
  Dispatch();
  ASSERT_FALSE(KitTest::MessageBoxes().empty());
  const auto& box = KitTest::MessageBoxes().back();
  EXPECT_EQ(box.icon, kMessageStop);
  EXPECT_EQ(box.text, "The graph could not be printed to the file:\r\n" + pdf.string() +
                          "\r\n \r\nNo such file or directory.");
  EXPECT_FALSE(fs::exists(pdf.parent_path()));
}

// The context menu offers Lock/Unlock and the "Edit" items in the states of
// the main menu: with the model open for editing Lock/Unlock is greyed in
// both, so it cannot be chosen there.
TEST_F(GroundProfileCommandsTest, ContextMenuFollowsTheMainMenusCommandStates) {
  ASSERT_EQ(KitTest::MenuState(kMainWindow, 40078, 1), 0);
  std::vector<std::string> seen;
  KitTest::SetFailureHandler([&](const std::string& what) { seen.push_back(what); });
  KitTest::AnswerFloatingMenu(40078);
  ASSERT_TRUE(KitTest::MouseRelease(kGroundProfilePane, kGroundProfilePicture, 3, 40, 60));
  Dispatch();
  KitTest::SetFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NE(seen[0].find("command 40078 is greyed"), std::string::npos);
  EXPECT_TRUE(KitTest::MessageBoxes().empty());  // no offer to delete results that do not exist

  // Locked (a project with results): the "Edit" items are greyed in both.
  SetInputEditingEnabled(2);
  ASSERT_EQ(KitTest::MenuState(kMainWindow, 40049, 1), 0);
  KitTest::SetFailureHandler([&](const std::string& what) { seen.push_back(what); });
  KitTest::AnswerFloatingMenu(40049);
  ASSERT_TRUE(KitTest::MouseRelease(kGroundProfilePane, kGroundProfilePicture, 3, 40, 60));
  Dispatch();
  KitTest::SetFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NE(seen[1].find("command 40049 is greyed"), std::string::npos);
}

// A right release over the picture pops up the view's menu 30003, and the
// item chosen in it runs as a command (here Copy Graph); other buttons pop
// up nothing.
TEST_F(GroundProfileCommandsTest, RightClickOverThePictureShowsTheContextMenu) {
  ASSERT_TRUE(KitTest::MouseRelease(kGroundProfilePane, kGroundProfilePicture, 1, 40, 60));
  ASSERT_TRUE(KitTest::MouseRelease(kGroundProfilePane, kGroundProfilePicture, 2, 40, 60));
  Dispatch();
  EXPECT_TRUE(KitTest::FloatingMenus().empty());

  KitTest::AnswerFloatingMenu(40077);  // "Copy Graph"
  ASSERT_TRUE(KitTest::MouseRelease(kGroundProfilePane, kGroundProfilePicture, 3, 40, 60));
  Dispatch();
  EXPECT_EQ(KitTest::FloatingMenus(), std::vector<int>{30003});
  EXPECT_EQ(KitTest::ClipboardImages().size(), 1u);

  // Closed without a choice: nothing happens.
  KitTest::AnswerFloatingMenu(0);
  ASSERT_TRUE(KitTest::MouseRelease(kGroundProfilePane, kGroundProfilePicture, 3, 200, 10));
  Dispatch();
  EXPECT_EQ(KitTest::FloatingMenus(), (std::vector<int>{30003, 30003}));
  EXPECT_EQ(KitTest::ClipboardImages().size(), 1u);
}

// A move over the profile gives the arrow cursor; the view has no read-out
// of its own, so no status text is written.
TEST_F(GroundProfileCommandsTest, MouseMoveOverTheProfileKeepsTheArrowCursor) {
  const std::size_t statusBefore = KitTest::StatusTexts().size();
  const std::size_t cursorsBefore = KitTest::Cursors().size();
  ASSERT_TRUE(KitTest::MouseMove(kGroundProfilePane, kGroundProfilePicture, 0, 120, 200));
  Dispatch();
  ASSERT_GT(KitTest::Cursors().size(), cursorsBefore);
  EXPECT_EQ(KitTest::Cursors().back().second, 0);
  EXPECT_EQ(KitTest::StatusTexts().size(), statusBefore);
}

// "Display Settings" opens dialog 161 filled from the view's options (one
// item per load case); clearing "Soil Layer Name" and pressing OK hides the
// dialog, stores the option and redraws the pane without the layer labels.
// "Select All" brings the box back; closing the dialog applies it too.
TEST_F(GroundProfileCommandsTest, DisplaySettingsDialogChangesWhatTheViewDraws) {
  EXPECT_TRUE(KitTest::TemplateProblems(kDisplayOptions).empty());
  EXPECT_TRUE(KitTest::TemplateProblems(kCopyingNote).empty());
  EXPECT_EQ(app_test::CountLayerLabels(PaneList()), 2);

  ASSERT_TRUE(KitTest::ChooseMenu(App().MainWindowHandle, 40102));
  Dispatch();
  ASSERT_TRUE(KitTest::DialogShown(kDisplayOptions));
  EXPECT_EQ(KitTest::MenuItems(kDisplayOptions, 1510),
            (std::vector<std::string>{"Load Case 1", "Load Case 2"}));
  ASSERT_TRUE(KitTest::Click(kDisplayOptions, 1399));  // "Soil Layer Name" off
  ASSERT_TRUE(KitTest::Choose(kDisplayOptions, 1510, 2));
  ASSERT_TRUE(KitTest::Press(kDisplayOptions, 1390));
  Dispatch();
  EXPECT_FALSE(KitTest::DialogShown(kDisplayOptions));
  EXPECT_EQ(App().ViewOptions.ShowLayerName, 0);
  EXPECT_EQ(App().ViewOptions.ViewLoadCase, 2);
  EXPECT_EQ(app_test::CountLayerLabels(PaneList()), 0);

  // From the context menu's "View Setting": the dialog shows the stored
  // options again; Select All, then the close box, applies them.
  KitTest::AnswerFloatingMenu(40074);
  ASSERT_TRUE(KitTest::MouseRelease(kGroundProfilePane, kGroundProfilePicture, 3, 40, 60));
  Dispatch();
  ASSERT_TRUE(KitTest::DialogShown(kDisplayOptions));
  ASSERT_TRUE(KitTest::Press(kDisplayOptions, 1402));
  Dispatch();
  EXPECT_EQ(App().ViewOptions.ShowLayerName, 0);  // not before the dialog is applied
  ASSERT_TRUE(KitTest::CloseBox(kDisplayOptions));
  Dispatch();
  EXPECT_FALSE(KitTest::DialogShown(kDisplayOptions));
  EXPECT_EQ(App().ViewOptions.ShowLayerName, 1);
  EXPECT_EQ(app_test::CountLayerLabels(PaneList()), 2);
}

}  // namespace
}  // namespace quelmar

namespace quelmar {
namespace {

int UsedBitmapSlots() {
  int used = 0;
  for (int slot = 1; slot <= kBitmapSlotCount; ++slot)
    if (WBitmapInfo(slot, 1) > 0) ++used;
  return used;
}

void ClearProfilePicture() {
  WDialogSelect(kGroundProfilePane);
  IGrSelect(3, kGroundProfilePicture);
  IGrArea(0.0, 0.0, 1.0, 1.0);
  IGrAreaClear();
}

int Images(const DisplayList* list) {
  int n = 0;
  if (list != nullptr)
    for (const GrPrimitive& p : list->items)
      if (p.kind == GrKind::kImage) ++n;
  return n;
}

// The right-hand pane reports its exposes and resizes with its own window
// number. Each resize keeps one bitmap of the picture's size for the
// results view (the one before released) and draws the profile again; with
// the results view on show the view is drawn into that bitmap and put into
// the picture; an expose draws the profile and keeps the bitmap.
TEST_F(GroundProfileCommandsTest, TheRightPaneRedrawsItsViewAtItsNewSize) {
  WindowMessage pane;
  pane.win = App().MainWindowHandle;
  const int before = UsedBitmapSlots();
  WDialogSelect(kGroundProfilePane);
  IGrSelect(3, kGroundProfilePicture);
  const int width = IGrInfo(4);
  const int height = IGrInfo(5);
  ASSERT_GT(width, 0);
  ASSERT_GT(height, 0);
  for (int round = 1; round <= 2; ++round) {
    ClearProfilePicture();
    ASSERT_EQ(app_test::CountLayerLabels(PaneList()), 0);
    DispatchEvent(kEventResize, pane);
    EXPECT_EQ(app_test::CountLayerLabels(PaneList()), 2) << round;
    EXPECT_EQ(UsedBitmapSlots(), before + 1) << round;
  }
  int slot = 0;
  for (int s = 1; s <= kBitmapSlotCount && slot == 0; ++s)
    if (WBitmapInfo(s, 1) == width && WBitmapInfo(s, 2) == height) slot = s;
  EXPECT_NE(slot, 0);

  App().Store->ResultsViewShown = 1;
  ClearProfilePicture();
  DispatchEvent(kEventResize, pane);
  App().Store->ResultsViewShown = 0;
  EXPECT_EQ(Images(PaneList()), 1);
  EXPECT_EQ(app_test::CountLayerLabels(PaneList()), 0);
  EXPECT_EQ(UsedBitmapSlots(), before + 1);

  ClearProfilePicture();
  DispatchEvent(kEventExpose, pane);
  EXPECT_EQ(app_test::CountLayerLabels(PaneList()), 2);
  EXPECT_EQ(Images(PaneList()), 0);
  EXPECT_EQ(UsedBitmapSlots(), before + 1);
  // The picture has the size it was measured at when the window opened.
  DialogContext ctx = ProgramDialogContext();
  EXPECT_EQ(GroundProfileTextScale(ctx), 10);
  EXPECT_EQ(App().ProfileInitialSize.Width, width);
  EXPECT_EQ(App().ProfileInitialSize.Height, height);
}

// "OK" of "Display Options" and the panes' "Run" draw what the pane shows:
// the results view (its bitmap put into the picture) while that view is
// on, the ground profile otherwise; the close box always the profile.
TEST_F(GroundProfileCommandsTest, OkAndRunDrawTheResultsViewWhileItIsOn) {
  App().Store->ResultsViewShown = 1;
  ClearProfilePicture();
  ASSERT_TRUE(KitTest::ChooseMenu(App().MainWindowHandle, 40102));
  Dispatch();
  ASSERT_TRUE(KitTest::Press(kDisplayOptions, 1390));
  Dispatch();
  EXPECT_EQ(Images(PaneList()), 1);
  EXPECT_EQ(app_test::CountLayerLabels(PaneList()), 0);

  ClearProfilePicture();
  ASSERT_TRUE(KitTest::ChooseMenu(App().MainWindowHandle, 40102));
  Dispatch();
  ASSERT_TRUE(KitTest::CloseBox(kDisplayOptions));
  Dispatch();
  EXPECT_EQ(Images(PaneList()), 0);
  EXPECT_EQ(app_test::CountLayerLabels(PaneList()), 2);

  ClearProfilePicture();
  ApplyDialogOutcome(DialogOutcome::Done(kRefreshRunAnalysis));
  Dispatch();
  EXPECT_EQ(App().Store->ResultsAvailable, 1);
  EXPECT_EQ(Images(PaneList()), 1);
  EXPECT_EQ(app_test::CountLayerLabels(PaneList()), 0);

  App().Store->ResultsViewShown = 0;
  ClearProfilePicture();
  ApplyDialogOutcome(DialogOutcome::Done(kRefreshRunAnalysis));
  Dispatch();
  EXPECT_EQ(Images(PaneList()), 0);
  EXPECT_EQ(app_test::CountLayerLabels(PaneList()), 2);
}

}  // namespace
}  // namespace quelmar
