// The registry check names each fault with its module: a second claim on a
// dialog id, a declared control its template lacks, a template that does
// not load. Dialogs 901 and 902 are the kit's test templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/gui/event_loop.h"
#include "kit/gui/kit_test_environment.h"
#include "ui/dialog_registry.h"

namespace quelmar {
namespace {

TEST_F(KitGuiTest, RegistryCheckNamesEachFault) {
  SetKitResourceFolder(QUELMAR_SOURCE_DIR "/tests/kit/gui/data");
  const DialogModule sound{.Dialog = 901, .Name = "sound", .Controls = {1001, 1002}};
  const DialogModule second{.Dialog = 901, .Name = "second", .Controls = {}};
  const DialogModule wrongControl{.Dialog = 902, .Name = "wrong", .Controls = {1101, 4444}};
  const DialogModule noTemplate{.Dialog = 998, .Name = "absent", .Controls = {}};

  const std::vector<const DialogModule*> good = {&sound};
  EXPECT_TRUE(DialogModuleProblems(good).empty());

  const std::vector<const DialogModule*> bad = {&sound, &second, &wrongControl, &noTemplate};
  const std::vector<std::string> problems = DialogModuleProblems(bad);
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_EQ(problems[0], "second (dialog 901): dialog id already claimed by sound");
  EXPECT_EQ(problems[1], "wrong (dialog 902): control 4444 is not in its template");
  EXPECT_NE(problems[2].find("absent (dialog 998): "), std::string::npos);
  EXPECT_NE(problems[2].find("dlg998.ui"), std::string::npos);
  SetKitResourceFolder("");
}

}  // namespace
}  // namespace quelmar
