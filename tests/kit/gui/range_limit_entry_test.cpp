// An entry equal to a limit of its field's range is within the range, also
// when the dialog reads it before the field has committed it: the user
// typed it and pressed OK (its accelerator clicks the button with the focus
// still in the field), or the close box's keep reads the fields as shown.
// Built on the kit's test dialog (data/dialogs/dlg901).
#include <gtest/gtest.h>

#include <string>

#include "kit/base/kit_error.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/field_ranges.h"
#include "kit/gui/gui_errors.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"

namespace quelmar {
namespace {

constexpr int kDlg = 901;
constexpr int kRealField = 1003;     // range 0..100 from the settings
constexpr int kIntegerField = 1004;  // range 1..50 from the settings
constexpr int kOk = 1018;

class RangeLimitEntryTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    SetKitResourceFolder(QUELMAR_SOURCE_DIR "/tests/kit/gui/data");
    WDialogLoad(kDlg);
    WDialogShow(kDialogModeless);
    EnableEventKind(kEventFieldChanged, 1);
    KitTest::Drain();
    InfoError();
  }
};

TEST_F(RangeLimitEntryTest, ALimitTypedAndReadBeforeCommitIsTakenAsTyped) {
  enum class Path { kOkButton, kCloseBox };
  struct Case {
    int field;
    double lo, hi;  // the range, set while the program runs
    const char* typed;
    bool within;
    double read;  // what the dialog reads when the button's event comes
  };
  const Case cases[] = {
      // 0 to 45 degrees.
      {kRealField, 0.0, 45.0, "45", true, 45.0},
      {kRealField, 0.0, 45.0, "45.000", true, 45.0},
      {kRealField, 0.0, 45.0, "0", true, 0.0},
      {kRealField, 0.0, 45.0, "45.001", false, 10.0},
      {kRealField, 0.0, 100.0, "1e2", true, 100.0},
      // A whole number field.
      {kIntegerField, 1.0, 50.0, "50", true, 50.0},
      {kIntegerField, 1.0, 50.0, "51", false, 10.0},
      // A negative range.
      {kRealField, -45.0, -5.0, "-5", true, -5.0},
      {kRealField, -45.0, -5.0, "-45", true, -45.0},
  };
  for (const Path path : {Path::kOkButton, Path::kCloseBox}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(path == Path::kOkButton ? "OK " : "close box ") + c.typed);
      WDialogSelect(kDlg);
      if (c.field == kIntegerField) {
        WDialogRangeInteger(c.field, static_cast<int>(c.lo), static_cast<int>(c.hi));
        WDialogPutInteger(c.field, 10);
      } else {
        WDialogRangeDouble(c.field, c.lo, c.hi);
        WDialogPutDouble(c.field, c.lo >= 0.0 ? 10.0 : -10.0);
      }
      KitTest::Drain();
      InfoError();
      // Typed, the focus still in the field: nothing committed yet.
      ASSERT_TRUE(KitTest::Type(kDlg, c.field, c.typed, false));
      ASSERT_TRUE(path == Path::kOkButton ? KitTest::Press(kDlg, kOk) : KitTest::CloseBox(kDlg));
      const auto events = KitTest::Drain();
      ASSERT_FALSE(events.empty());
      EXPECT_EQ(events.back().kind, kEventButton);
      // The dialog reads the field as its button handler does.
      WDialogSelect(kDlg);
      double x = -1.0;
      WDialogGetDouble(c.field, x);
      const int error = InfoError();
      const double expected = c.within ? c.read : (c.lo < 0.0 ? -10.0 : 10.0);
      EXPECT_EQ(error, c.within ? 0 : kErrEntryOutOfRange);
      EXPECT_EQ(x, expected);
      if (c.field == kIntegerField) {
        int i = -1;
        WDialogGetInteger(c.field, i);
        EXPECT_EQ(InfoError(), c.within ? 0 : kErrEntryOutOfRange);
        EXPECT_EQ(i, static_cast<int>(expected));
      }
      // The range the dialog's check states is the field's own.
      double lo = 0.0, hi = 0.0;
      ASSERT_TRUE(WDialogGetRange(c.field, lo, hi));
      EXPECT_EQ(lo, c.lo);
      EXPECT_EQ(hi, c.hi);
      if (!KitTest::DialogShown(kDlg)) WDialogShow(kDialogModeless);
      KitTest::Drain();
    }
  }
}

}  // namespace
}  // namespace quelmar
