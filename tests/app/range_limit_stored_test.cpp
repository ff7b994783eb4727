// A value equal to the upper limit of a field's own range, typed and stored
// before the field commits it (OK clicked by its accelerator with the focus
// still in the field, or the close box that stores like OK), is taken: no
// refusal, and the store holds it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/example_dialog_fixture.h"
#include "cpt/ui/cpt_dialogs.h"
#include "input/options/special_analysis_dialogs.h"
#include "kit/gui/field_ranges.h"

namespace quelmar {
namespace {

class RangeLimitStoredTest : public app_test::ExampleDialogTest {};

TEST_F(RangeLimitStoredTest, AValueAtTheUpperLimitIsStoredByOkAndByTheCloseBox) {
  struct Case {
    int dialog, field, ok;
    const char* typed;  // the limit of the template's range
    double limit;
    std::function<double(const ModelStore&)> stored;
  };
  const Case cases[] = {
      {kCptOptionDialog, 1156, kCptOptionOk, "50", 50.0,
       [](const ModelStore& s) { return s.CptSettings(1).Nkt; }},
      {kAnalysisSettingDialog, 1159, 1599, "0.01", 0.01,
       [](const ModelStore& s) { return s.Options.ConvergenceTolerance; }},
  };
  UseUnits(kUnitsSI);
  ImportSounding();
  HideDialogs();
  for (const bool byCloseBox : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.dialog) + (byCloseBox ? " close box" : " OK"));
      ASSERT_TRUE(OpenForTest(*FindDialogModule(ProgramDialogs(), c.dialog)));
      WDialogSelect(c.dialog);
      double lo = 0.0, hi = 0.0;
      ASSERT_TRUE(WDialogGetRange(c.field, lo, hi));
      ASSERT_EQ(hi, c.limit);
      const std::size_t boxes = KitTest::MessageBoxes().size();
      // Typed, the focus still in the field.
      ASSERT_TRUE(KitTest::Type(c.dialog, c.field, c.typed, false));
      ASSERT_TRUE(byCloseBox ? KitTest::CloseBox(c.dialog) : KitTest::Press(c.dialog, c.ok));
      Dispatch();
      for (std::size_t i = boxes; i < KitTest::MessageBoxes().size(); ++i)
        ADD_FAILURE() << KitTest::MessageBoxes()[i].text;
      EXPECT_FALSE(KitTest::DialogShown(c.dialog));
      EXPECT_EQ(c.stored(*App().Store), c.limit);
      HideDialogs();
      // Another value, so that the next way stores the limit anew.
      ASSERT_TRUE(OpenForTest(*FindDialogModule(ProgramDialogs(), c.dialog)));
      ASSERT_TRUE(KitTest::Type(c.dialog, c.field, c.dialog == kCptOptionDialog ? "12" : "0.001"));
      Dispatch();
      PressRouted(c.dialog, c.ok);
      Dispatch();
      HideDialogs();
    }
  }
}

}  // namespace
}  // namespace quelmar
