// The routers find a module by the event's dialog first and only then look
// at the control: two dialogs that share a control id each get their own
// events, picture 1031 of another dialog is not the ground profile's, and
// a close box nobody takes hides its dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/event_routers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "views/ground_profile_pane.h"

namespace quelmar {
namespace {

constexpr int kDialogA = 501;
constexpr int kDialogB = 502;
constexpr int kNoModule = 503;
constexpr int kShared = 1038;  // a control id of both dialogs
constexpr int kOnlyA = 1141;
constexpr int kPicture = 1031;  // the ground profile's picture id, here in dialog B

struct Call {
  std::string module;
  int kind = 0;
  int control = 0;
};
std::vector<Call> calls;

int ControlOf(int kind, const WindowMessage& msg) {
  switch (kind) {
    case kEventFieldChanged:
    case kEventTabChanged: return msg.value2;
    case kEventExpose:
    case kEventResize:
    case kEventMousePress:
    case kEventMouseRelease:
    case kEventMouseMove: return msg.value4;
    default: return msg.value1;
  }
}

DialogOutcome RecordA(DialogContext& ctx, const WindowMessage& msg) {
  calls.push_back({"A", ctx.EventKind, ControlOf(ctx.EventKind, msg)});
  return DialogOutcome::Done();
}

// B takes only its own controls and declines the rest.
DialogOutcome RecordB(DialogContext& ctx, const WindowMessage& msg) {
  const int control = ControlOf(ctx.EventKind, msg);
  if (control != kShared && control != kPicture) return DialogOutcome::NotHandled();
  calls.push_back({"B", ctx.EventKind, control});
  return DialogOutcome::Done();
}

const DialogModule kModuleA{.Dialog = kDialogA,
                            .Name = "A",
                            .Controls = {kShared, kOnlyA},
                            .Button = RecordA,
                            .Field = RecordA,
                            .Grid = RecordA,
                            .Tab = RecordA,
                            .Expose = RecordA,
                            .Mouse = RecordA,
                            .Key = RecordA};
const DialogModule kModuleB{.Dialog = kDialogB,
                            .Name = "B",
                            .Controls = {kShared, kPicture},
                            .Button = RecordB,
                            .Field = RecordB,
                            .Mouse = RecordB};

std::vector<const DialogModule*> Modules() { return {&kModuleA, &kModuleB, &GroundProfilePane()}; }

class EventRoutersTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    calls.clear();
  }
};

TEST_F(EventRoutersTest, DialogFirstThenControl) {
  struct Row {
    int kind;
    int dialog;
    int control;
    const char* taker;  // "" when no module takes it
  };
  const Row rows[] = {
      {kEventButton, kDialogA, kShared, "A"},
      {kEventButton, kDialogB, kShared, "B"},
      {kEventButton, kDialogB, kOnlyA, ""},  // B declines a button it does not have
      {kEventFieldChanged, kDialogA, kShared, "A"},
      {kEventFieldChanged, kDialogB, kShared, "B"},
      {kEventFieldChanged, kNoModule, kShared, ""},
      {kEventGrid, kDialogA, kOnlyA, "A"},
      {kEventGrid, kDialogB, kOnlyA, ""},  // B has no grid handler
      {kEventTabChanged, kDialogA, kDialogB, "A"},
      {kEventTabChanged, kNoModule, kDialogA, "A"},  // the page's module when the holder has none
      {kEventExpose, kDialogA, kShared, "A"},
      {kEventResize, kDialogA, kShared, "A"},
      {kEventExpose, kDialogB, kShared, ""},
      {kEventMousePress, kDialogA, kPicture, "A"},
      {kEventMouseRelease, kDialogB, kPicture, "B"},
      {kEventMouseRelease, kNoModule, kPicture, ""},  // not the ground profile's picture
      {kEventMouseMove, kDialogB, kPicture, "B"},
      {kEventKey, kDialogA, 13, "A"},
      {kEventKey, kDialogB, 13, ""},
  };
  const std::vector<const DialogModule*> modules = Modules();
  for (const Row& r : rows) {
    calls.clear();
    WindowMessage msg;
    msg.win = r.dialog;
    switch (r.kind) {
      case kEventFieldChanged:
      case kEventTabChanged: msg.value2 = r.control; break;
      case kEventExpose:
      case kEventResize:
      case kEventMouseMove: msg.value4 = r.control; break;
      case kEventMousePress:
      case kEventMouseRelease:
        msg.value1 = 3;  // the right button: the ground profile's menu button
        msg.value4 = r.control;
        break;
      default: msg.value1 = r.control;
    }
    const bool taken = RouteDialogEvent(modules, r.kind, msg);
    const std::string what = "kind " + std::to_string(r.kind) + ", dialog " +
                             std::to_string(r.dialog) + ", control " + std::to_string(r.control);
    EXPECT_EQ(taken, r.taker[0] != '\0') << what;
    if (r.taker[0] == '\0') {
      EXPECT_TRUE(calls.empty()) << what;
      continue;
    }
    ASSERT_EQ(calls.size(), 1u) << what;
    EXPECT_EQ(calls[0].module, r.taker) << what;
    EXPECT_EQ(calls[0].kind, r.kind) << what;
    EXPECT_EQ(calls[0].control, r.control) << what;
  }
  // Picture 1031 outside the ground-profile pane never pops up its menu.
  EXPECT_TRUE(KitTest::FloatingMenus().empty());
}

// Dialog 902 of the kit's test templates, with one push button.
TEST_F(EventRoutersTest, CloseBoxHidesTheDialogUnlessItsModuleTakesIt) {
  SetKitResourceFolder(QUELMAR_SOURCE_DIR "/tests/kit/gui/data");
  const DialogModule plain{.Dialog = 902, .Name = "plain", .Controls = {1101}};
  const DialogModule keeps{.Dialog = 902, .Name = "keeps", .Controls = {1101}, .Button = RecordA};
  WindowMessage closeBox;
  closeBox.win = 902;
  closeBox.value1 = 2;

  WDialogLoad(902);
  WDialogShow(kDialogModeless);
  const std::vector<const DialogModule*> withKeeps = {&keeps};
  EXPECT_TRUE(RouteDialogEvent(withKeeps, kEventButton, closeBox));
  EXPECT_TRUE(KitTest::DialogShown(902));

  const std::vector<const DialogModule*> withPlain = {&plain};
  EXPECT_FALSE(RouteDialogEvent(withPlain, kEventButton, closeBox));
  EXPECT_FALSE(KitTest::DialogShown(902));
  SetKitResourceFolder("");
}

}  // namespace
}  // namespace quelmar
