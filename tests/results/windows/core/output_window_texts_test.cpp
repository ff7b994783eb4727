/*
 * Pins the wording of the output window and the rules behind its tree, menu commands and close
 * box. Most checks compare the result of one call with exact text or numbers. The command test
 * instead changes switches in a ModelStore and asks for the command states again, since a returned
 * list is a snapshot.
 */
#include "results/windows/core/output_window_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace quelmar {
namespace {

TEST(OutputWindowTexts, LoadCaseLinesPadTheNumberToColumnSeven) {
  struct Case {
    int n;
    const char* line;
  };
  // The gap shrinks as the number grows: five spaces after one digit, three after two, two after
  // three. The text therefore starts at column 7 for case 1 and at column 6 for cases 12 and 100.
  for (const Case& c : {Case{1, "1     Load Case 1"}, Case{12, "12   Load Case 12"},
                        Case{100, "100  Load Case 100"}}) {
    EXPECT_EQ(LoadCaseListLine(c.n), c.line) << c.n;
  }
  EXPECT_EQ(LoadCaseListLines(1), std::vector<std::string>{"1     Load Case 1"});
  EXPECT_EQ(LoadCaseListLines(100).back(), "100  Load Case 100");
  EXPECT_TRUE(LoadCaseListLines(0).empty());
}

TEST(OutputWindowTexts, TitleAndStatusTrimTheirValues) {
  EXPECT_EQ(OutputWindowTitle("  C:\\jobs\\pier.kvx   "),
            "Quelmar Output  -  [C:\\jobs\\pier.kvx]");
  ProjectTitleBlock title;
  title.JobNumber = " 42-A ";
  title.DesignEngineer = "R. Sturt";
  title.Title = "Bridge pier   ";
  EXPECT_EQ(OutputWindowStatusTexts(title),
            (std::vector<std::string>{"Job Number: 42-A", "Designed by: R. Sturt",
                                      "Project Name: Bridge pier"}));
}

TEST(OutputWindowTexts, TreeIsTheRootAndElevenQuantities) {
  // The root has id 10001 and parent 0. Quantity q sits at index q with id 10001 + q, so quantity
  // 5 is 10006.
  const std::vector<ResultTreeItem> items = ResultTreeItems();
  ASSERT_EQ(items.size(), 12u);
  EXPECT_EQ(items[0].Id, 10001);
  EXPECT_EQ(items[0].Parent, 0);
  EXPECT_EQ(items[0].Text, "Pile Results");
  EXPECT_EQ(items[5].Id, 10006);
  EXPECT_EQ(items[5].Parent, 10001);
  EXPECT_EQ(items[5].Text, "5. Soil Spring Reation, SR");
  EXPECT_EQ(items[11].Id, 10012);
  EXPECT_EQ(items[11].Text, "11. Groundwater pressure, SigmaW");
}

TEST(OutputWindowTexts, TreeItemGivesAQuantityFromOneToEleven) {
  struct Case {
    int item;
    int quantity;
  };
  // The quantity is the item id less 10001, held to 1 to 11: 10004 gives 3, the root's 0 is raised
  // to 1, and 10050's 49 is lowered to 11.
  for (const Case& c : {Case{0, 1}, Case{10001, 1}, Case{10002, 1}, Case{10004, 3}, Case{10012, 11},
                        Case{10050, 11}, Case{-5, 1}}) {
    EXPECT_EQ(QuantityOfTreeItem(c.item), c.quantity) << c.item;
  }
}

TEST(OutputWindowTexts, SpecialSwitchesEnableTheirCommands) {
  auto owned = std::make_unique<ModelStore>();
  ModelStore& store = *owned;
  store.Special.RunPushover = 1;
  store.Special.RunPileHeadStiffness = 1;
  store.CptProfile.Selection = 0;
  const std::vector<CommandState> states = OutputCommandStates(store);
  // An id absent from the list fails the test by name and returns false, so the end iterator is
  // not dereferenced.
  auto enabled = [&](int id) {
    const auto it = std::find_if(states.begin(), states.end(),
                                 [&](const CommandState& s) { return s.Command == id; });
    EXPECT_NE(it, states.end()) << id;
    return it != states.end() && it->Enabled;
  };
  EXPECT_FALSE(enabled(40154));
  EXPECT_TRUE(enabled(40155));
  EXPECT_FALSE(enabled(40156));
  for (int id : {40171, 40014, 40173, 40122}) EXPECT_TRUE(enabled(id)) << id;
  EXPECT_FALSE(enabled(40093));
  store.CptProfile.Selection = 2;
  store.Special.RunPileHeadStiffness = 0;
  // The first list does not follow the store, so the changed switches show only in a new one.
  const std::vector<CommandState> after = OutputCommandStates(store);
  for (const CommandState& s : after) {
    if (s.Command == 40093) EXPECT_TRUE(s.Enabled);
    if (s.Command == 40014) EXPECT_FALSE(s.Enabled);
  }
}

TEST(OutputWindowTexts, CloseBoxSavesOnlyWithAPathAndResults) {
  EXPECT_TRUE(SaveOnOutputWindowClose("/tmp/a.kvx", 1));
  // A path of blanks counts as no path.
  EXPECT_FALSE(SaveOnOutputWindowClose("   ", 1));
  EXPECT_FALSE(SaveOnOutputWindowClose("/tmp/a.kvx", 0));
}

}  // namespace
}  // namespace quelmar
