// Every pile module's template loads and holds each control the module
// declares; no two modules claim one dialog.
#include <set>

#include "input/pile/pile_dialog_test_support.h"

namespace quelmar::testing {
namespace {

using PileModulesTest = PileDialogTest;

TEST_F(PileModulesTest, EveryDeclaredControlIsInItsTemplate) {
  std::set<int> dialogs;
  for (const DialogModule* m : PileModules()) {
    EXPECT_TRUE(dialogs.insert(m->Dialog).second) << m->Name;
    EXPECT_TRUE(KitTest::TemplateProblems(m->Dialog).empty()) << m->Name;
    WDialogLoad(m->Dialog);
    for (int control : m->Controls)
      EXPECT_GE(KitTest::FieldState(m->Dialog, control), 0) << m->Name << " " << control;
  }
  for (int columns : {215, 218, 258})
    EXPECT_TRUE(KitTest::TemplateProblems(columns).empty()) << columns;
}

}  // namespace
}  // namespace quelmar::testing
