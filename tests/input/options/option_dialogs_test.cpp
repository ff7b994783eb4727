// The option dialogs offscreen: analysis options and the mesh editor, the
// analysis setting, the special-analysis options, slope and batter, group
// effect, settlement and project properties.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "input/dialog_test_fixture.h"
#include "input/options/analysis_options_dialog.h"
#include "input/options/core/site_forms.h"
#include "input/options/site_dialogs.h"
#include "input/options/special_analysis_dialogs.h"
#include "kit/gui/choosers.h"
#include "kit/keys/key_typing.h"
#include "model/model_store.h"

namespace quelmar {
namespace {

using testing::InputDialogTest;

class AnalysisOptionsDialogTest : public InputDialogTest {
 protected:
  void SetUp() override {
    InputDialogTest::SetUp();
    store->Sections.Count = 1;
    store->Sections(1).Length = 20.0;
  }
};

TEST_F(AnalysisOptionsDialogTest, ManualMeshOfFiveElementsAndTheEditor) {
  Open(AnalysisOptionsDialog());
  EXPECT_EQ(KitTest::FieldState(104, kManualElementCountField), 3);
  ASSERT_TRUE(KitTest::Click(104, kManualMeshRadio));
  Changed(AnalysisOptionsDialog(), kManualMeshRadio);
  EXPECT_EQ(store->Options.PileElementCount, 100);
  ASSERT_TRUE(KitTest::Type(104, kManualElementCountField, "5"));
  Changed(AnalysisOptionsDialog(), kManualElementCountField);
  for (int i = 0; i <= 5; ++i) EXPECT_EQ(store->NodeDepths(i), 4.0 * i);
  EXPECT_EQ(KitTest::FieldText(104, kNodeCountField), "6");
  EXPECT_EQ(Press(AnalysisOptionsDialog(), kEditNodePositionButton).OpenDialog, kMeshEditDialog);
  Open(MeshEditDialog(), kMeshEditFromOptions);
  EXPECT_EQ(KitTest::CellState(205, kMeshEditGrid, 2, 1), 2);
  EXPECT_EQ(KitTest::CellState(205, kMeshEditGrid, 2, 6), 2);
  // Three depths typed, node 4's above node 3's new depth: refused, and the
  // editor stays on it with every depth as typed; nothing is stored yet.
  ASSERT_TRUE(KitTest::EditCell(205, kMeshEditGrid, 2, 2, "3.5"));
  ASSERT_TRUE(KitTest::EditCell(205, kMeshEditGrid, 2, 3, "9"));
  ASSERT_TRUE(KitTest::EditCell(205, kMeshEditGrid, 2, 4, "8"));
  KitTest::Drain();
  const std::size_t boxes = KitTest::MessageBoxes().size();
  KitTest::AnswerMessageBox(1);
  Press(MeshEditDialog(), kMeshEditOkButton);
  ASSERT_EQ(KitTest::MessageBoxes().size(), boxes + 1);
  EXPECT_EQ(KitTest::MessageBoxes().back().title, "Edit Pile Mesh");
  EXPECT_NE(KitTest::MessageBoxes().back().text.find("Node No. 4 (8.000)"), std::string::npos);
  EXPECT_TRUE(KitTest::DialogShown(205));
  WDialogSelect(205);
  EXPECT_EQ(WInfoGrid(kMeshEditGrid, 1), 4);
  EXPECT_EQ(WInfoGrid(kMeshEditGrid, 2), 2);
  for (const auto& [row, typed] : {std::pair{2, 3.5}, {3, 9.0}, {4, 8.0}}) {
    double shown = 0.0;
    WGridGetCellDouble(kMeshEditGrid, 2, row, shown);
    EXPECT_EQ(shown, typed) << row;
  }
  EXPECT_EQ(store->NodeDepths(1), 4.0);
  EXPECT_EQ(store->NodeDepths(2), 8.0);
  // Corrected, all three are taken and the editor closes.
  ASSERT_TRUE(KitTest::EditCell(205, kMeshEditGrid, 2, 4, "10"));
  KitTest::Drain();
  Press(MeshEditDialog(), kMeshEditOkButton);
  EXPECT_EQ(KitTest::MessageBoxes().size(), boxes + 1);
  EXPECT_FALSE(KitTest::DialogShown(205));
  EXPECT_EQ(store->NodeDepths(1), 3.5);
  EXPECT_EQ(store->NodeDepths(2), 9.0);
  EXPECT_EQ(store->NodeDepths(3), 10.0);
  // OK keeps the edited depths.
  Press(AnalysisOptionsDialog(), kAnalysisOptionsOkButton);
  EXPECT_EQ(store->NodeDepths(1), 3.5);
}

// Keys typed on the read-only cell of the pile tip change no depth and move
// to no other row.
TEST_F(AnalysisOptionsDialogTest, TypingOnTheTipRowChangesNothing) {
  Open(AnalysisOptionsDialog());
  ASSERT_TRUE(KitTest::Click(104, kManualMeshRadio));
  Changed(AnalysisOptionsDialog(), kManualMeshRadio);
  ASSERT_TRUE(KitTest::Type(104, kManualElementCountField, "7"));
  Changed(AnalysisOptionsDialog(), kManualElementCountField);
  Open(MeshEditDialog(), kMeshEditFromOptions);
  WDialogSelect(205);
  std::vector<std::string> before;
  for (int row = 1; row <= 8; ++row)
    before.push_back(KitTest::CellText(205, kMeshEditGrid, 2, row));
  WGridSetCell(kMeshEditGrid, 2, 8);
  ASSERT_TRUE(KitKeys::TypeIntoGrid(205, kMeshEditGrid, "23.99"));
  KitTest::Drain();
  WDialogSelect(205);
  EXPECT_EQ(WInfoGrid(kMeshEditGrid, 1), 8);
  for (int row = 1; row <= 8; ++row)
    EXPECT_EQ(KitTest::CellText(205, kMeshEditGrid, 2, row), before[row - 1]) << row;
  const NodeTable stored = store->NodeDepths;
  Press(MeshEditDialog(), kMeshEditOkButton);
  EXPECT_FALSE(KitTest::DialogShown(205));
  for (int i = 0; i <= 7; ++i) EXPECT_EQ(store->NodeDepths(i), stored(i)) << i;
}

TEST_F(AnalysisOptionsDialogTest, SwitchesAndTheDesignApproach) {
  store->DesignApproaches(1).LoadFactors(1) = 1.35;
  store->DesignApproaches.DesignApproachEnabled = 1;
  Open(AnalysisOptionsDialog());
  EXPECT_EQ(KitTest::FieldState(104, kEditDesignApproachButton), 1);
  EXPECT_EQ(KitTest::FieldState(104, kEditSraButton), 0);
  ASSERT_TRUE(KitTest::Click(104, kRunSraBox));
  Changed(AnalysisOptionsDialog(), kRunSraBox);
  EXPECT_EQ(KitTest::FieldState(104, kEditSraButton), 1);
  EXPECT_EQ(store->Special.RunStrengthReduction, 0);
  ASSERT_TRUE(KitTest::Click(104, kDesignApproachBox));
  const DialogOutcome o = Press(AnalysisOptionsDialog(), kAnalysisOptionsApplyButton);
  EXPECT_TRUE(o.Asks(kRefreshInputTree) && o.Asks(kRefreshGroundProfile) &&
              o.Asks(kRefreshModelView3D));
  EXPECT_EQ(store->Special.RunStrengthReduction, 1);
  EXPECT_EQ(store->DesignApproaches.DesignApproachEnabled, 0);
  EXPECT_EQ(store->DesignApproaches(1).LoadFactors(1), 1.35);
  EXPECT_EQ(Press(AnalysisOptionsDialog(), kEditSraButton).OpenDialog, kSraOptionDialog);
}

TEST_F(AnalysisOptionsDialogTest, EnglishLengthsAndReadOnlyEditorFromTheModelView) {
  UseUnits(kUnitsEnglish);
  Open(AnalysisOptionsDialog());
  EXPECT_EQ(KitTest::FieldText(104, kMinElementLengthLabel), "Minimum Element Length (ft)");
  Open(MeshEditDialog(), kMeshEditFromModelView);
  EXPECT_EQ(KitTest::ColumnHeading(205, kMeshEditGrid, 2), "Depth (ft)");
  EXPECT_EQ(KitTest::CellState(205, kMeshEditGrid, 2, 2), 2);
  const NodeTable before = store->NodeDepths;
  Press(MeshEditDialog(), 2);
  EXPECT_EQ(store->NodeDepths(1), before(1));
}

// The manual element count's spin takes 5 to 300: a count outside is
// refused as the focus leaves and at Apply and OK, naming the range, and
// stays as typed with the mesh unchanged; put back within, it is taken.
TEST_F(AnalysisOptionsDialogTest, AManualElementCountOutsideItsSpinsRangeIsRefusedAndKept) {
  for (const char* typed : {"4", "301"}) {
    SCOPED_TRACE(typed);
    store->Options.MeshGenerationMode = kMeshManual;
    store->Options.PileElementCount = 10;
    Open(AnalysisOptionsDialog());
    ASSERT_EQ(store->Options.PileElementCount, 10);
    const std::size_t boxes = KitTest::MessageBoxes().size();
    KitTest::AnswerMessageBox(1);
    ASSERT_TRUE(KitTest::Type(104, kManualElementCountField, typed));
    Deliver({&AnalysisOptionsDialog()});
    for (const int button : {kAnalysisOptionsApplyButton, kAnalysisOptionsOkButton}) {
      KitTest::AnswerMessageBox(1);
      Press(AnalysisOptionsDialog(), button);
    }
    ASSERT_EQ(KitTest::MessageBoxes().size(), boxes + 3);
    for (std::size_t i = boxes; i < boxes + 3; ++i) {
      EXPECT_EQ(KitTest::MessageBoxes()[i].text,
                "Number of pile elements must be a whole number at least 5 and at most 300.");
      EXPECT_EQ(KitTest::MessageBoxes()[i].title, "Analysis Options");
    }
    EXPECT_TRUE(KitTest::DialogShown(104));
    EXPECT_EQ(KitTest::FieldText(104, kManualElementCountField), typed);
    EXPECT_EQ(store->Options.PileElementCount, 10);
    // Put back within the range, the count is taken.
    ASSERT_TRUE(KitTest::Type(104, kManualElementCountField, "12"));
    Deliver({&AnalysisOptionsDialog()});
    Press(AnalysisOptionsDialog(), kAnalysisOptionsOkButton);
    EXPECT_EQ(KitTest::MessageBoxes().size(), boxes + 3);
    EXPECT_FALSE(KitTest::DialogShown(104));
    EXPECT_EQ(store->Options.PileElementCount, 12);
  }
}

// The close box's refusal answered Cancel ("leave without storing") takes
// back what the fields wrote at once: after "Manual Input of Mesh Element
// Number" and a count out of range, the automatic mesh the dialog opened
// with is back, node depths and node loads with it. Leaving the node editor
// the same way stores none of its depths.
TEST_F(AnalysisOptionsDialogTest, LeavingWithoutStoringKeepsTheMeshItOpenedWith) {
  store->PointLoads.Count = 1;
  store->PointLoads(1).Node = 5;
  store->PointLoads(1).Force = 10.0;
  Open(AnalysisOptionsDialog());
  ASSERT_EQ(store->Options.MeshGenerationMode, kMeshAutomatic);
  const int count = store->Options.PileElementCount;
  ASSERT_NE(count, 100);
  const NodeTable depths = store->NodeDepths;
  const int loadNode = store->PointLoads(1).Node;
  const double loadDepth = depths(loadNode - 1);

  ASSERT_TRUE(KitTest::Click(104, kManualMeshRadio));
  Deliver({&AnalysisOptionsDialog()});
  ASSERT_EQ(store->Options.MeshGenerationMode, kMeshManual);
  ASSERT_EQ(store->Options.PileElementCount, 100);
  // The load moved with the mesh to the node nearest its depth.
  ASSERT_NE(store->PointLoads(1).Node, loadNode);
  ASSERT_LT(std::abs(store->NodeDepths(store->PointLoads(1).Node - 1) - loadDepth), 0.1);
  KitTest::AnswerMessageBox(1);  // the refusal as the focus leaves: correct it
  ASSERT_TRUE(KitTest::Type(104, kManualElementCountField, "4"));
  Deliver({&AnalysisOptionsDialog()});

  const std::size_t boxes = KitTest::MessageBoxes().size();
  KitTest::AnswerMessageBox(0);  // Cancel: leave without storing
  ASSERT_TRUE(KitTest::CloseBox(104));
  Deliver({&AnalysisOptionsDialog()});
  ASSERT_EQ(KitTest::MessageBoxes().size(), boxes + 1);
  EXPECT_NE(KitTest::MessageBoxes().back().text.find("Cancel to leave without storing"),
            std::string::npos);
  EXPECT_FALSE(KitTest::DialogShown(104));
  EXPECT_EQ(store->Options.MeshGenerationMode, kMeshAutomatic);
  EXPECT_EQ(store->Options.PileElementCount, count);
  for (int i = 0; i <= count; ++i) EXPECT_EQ(store->NodeDepths(i), depths(i)) << i;
  EXPECT_EQ(store->PointLoads.Count, 1);
  EXPECT_EQ(store->PointLoads(1).Node, loadNode);

  // The node editor of a manual mesh of five equal 4 m elements: a depth
  // below its lower neighbour's, then the close box and Cancel.
  store->Options.MeshGenerationMode = kMeshManual;
  store->Options.PileElementCount = 5;
  Open(AnalysisOptionsDialog());
  Open(MeshEditDialog(), kMeshEditFromOptions);
  ASSERT_TRUE(KitTest::EditCell(205, kMeshEditGrid, 2, 2, "2"));
  ASSERT_TRUE(KitTest::EditCell(205, kMeshEditGrid, 2, 3, "14"));
  KitTest::Drain();
  KitTest::AnswerMessageBox(0);
  ASSERT_TRUE(KitTest::CloseBox(205));
  Deliver({&MeshEditDialog()});
  EXPECT_FALSE(KitTest::DialogShown(205));
  for (int i = 0; i <= 5; ++i) EXPECT_EQ(store->NodeDepths(i), 4.0 * i) << i;
}

class OptionDialogTest : public InputDialogTest {};

TEST_F(OptionDialogTest, AnalysisSettingInFeet) {
  UseUnits(kUnitsEnglish);
  Open(AnalysisSettingDialog());
  EXPECT_EQ(KitTest::FieldText(235, 1158), "16.40");
  EXPECT_EQ(KitTest::FieldState(235, 1706), 3);
  Press(AnalysisSettingDialog(), 1599);
  EXPECT_EQ(store->Options.MaxDeflection, 5.0);
  EXPECT_FALSE(KitTest::DialogShown(235));
}

// Text that is no number, typed key by key or pasted, stands in a real field
// and in an integer spin until OK refuses it naming the field; nothing is
// stored and the dialog stays. A number typed the same way is stored.
TEST_F(OptionDialogTest, TextThatIsNoNumberIsRefusedNamingTheField) {
  struct Case {
    int field;
    const char* text;
    bool paste;
    const char* refusal;  // "" when the entry is stored
  };
  const char* deflection = "Maximum deflection must be a number.";
  const char* steps = "Maximum number of load steps must be a number.";
  const Case cases[] = {
      {1158, "1,5", false, deflection},   {1158, "0x10", false, deflection},
      {1158, "1e", false, deflection},    {1158, "\xD9\xA3", false, deflection},
      {1158, "12\n34", true, deflection}, {1158, "0.25", false, ""},
      {1044, "1,5", false, steps},        {1044, "0x10", false, steps},
      {1044, "1e", false, steps},         {1044, "\xD9\xA3", false, steps},
      {1044, "12\n34", true, steps},      {1044, "1.5", false, steps},
      {1044, "250", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.field) + " " + c.text);
    store->Options.MaxDeflection = 5.0;
    store->Options.MaxLoadSteps = 500;
    Open(AnalysisSettingDialog());
    ASSERT_TRUE(c.paste ? KitKeys::Paste(235, c.field, c.text)
                        : KitKeys::TypeKeys(235, c.field, c.text));
    KitTest::Drain();
    const std::size_t boxes = KitTest::MessageBoxes().size();
    if (*c.refusal != '\0') KitTest::AnswerMessageBox(1);
    Press(AnalysisSettingDialog(), 1599);
    if (*c.refusal != '\0') {
      ASSERT_EQ(KitTest::MessageBoxes().size(), boxes + 1);
      EXPECT_EQ(KitTest::MessageBoxes().back().text, c.refusal);
      EXPECT_TRUE(KitTest::DialogShown(235));
      EXPECT_EQ(store->Options.MaxDeflection, 5.0);
      EXPECT_EQ(store->Options.MaxLoadSteps, 500);
      // The close box checks as OK does; leaving stores nothing.
      KitTest::AnswerMessageBox(0);
      Press(AnalysisSettingDialog(), 2);
      EXPECT_FALSE(KitTest::DialogShown(235));
      EXPECT_EQ(store->Options.MaxDeflection, 5.0);
      EXPECT_EQ(store->Options.MaxLoadSteps, 500);
    } else {
      EXPECT_EQ(KitTest::MessageBoxes().size(), boxes);
      EXPECT_FALSE(KitTest::DialogShown(235));
      EXPECT_EQ(store->Options.MaxDeflection, c.field == 1158 ? 0.25 : 5.0);
      EXPECT_EQ(store->Options.MaxLoadSteps, c.field == 1044 ? 250 : 500);
    }
  }
}

// "Maximum load steps" takes 100 to 1500, the most steps a run keeps: each
// end is stored (entries outside are refused, below).
TEST_F(OptionDialogTest, MaximumLoadStepsTakesOneHundredToFifteenHundred) {
  for (const char* typed : {"100", "1500"}) {
    SCOPED_TRACE(typed);
    store->Options.MaxLoadSteps = 500;
    Open(AnalysisSettingDialog());
    ASSERT_TRUE(KitKeys::TypeKeys(235, 1044, typed));
    KitTest::Drain();
    EXPECT_EQ(KitTest::FieldText(235, 1044), typed);
    const std::size_t boxes = KitTest::MessageBoxes().size();
    Press(AnalysisSettingDialog(), 1599);
    EXPECT_EQ(KitTest::MessageBoxes().size(), boxes);
    EXPECT_FALSE(KitTest::DialogShown(235));
    EXPECT_EQ(store->Options.MaxLoadSteps, std::stoi(typed));
  }
}

// A number outside a field's range is refused, never replaced: as the focus
// leaves the field, and at Apply and OK, the rule's message is shown and
// the entry stays, selected, with nothing stored.
TEST_F(OptionDialogTest, EntryOutOfRangeIsRefusedAndStaysAsTyped) {
  struct Case {
    const DialogModule& module;
    int field;
    const char* typed;
    std::vector<int> buttons;  // pressed after the focus left; none: the leave alone
    const char* message;
    const char* title;
  };
  const Case cases[] = {
      {SettlementDialog(),
       1524,
       "-0.002",
       {},
       "Flexibility factor, Ms must be at least 0.00001.",
       "Pile Settlement Analysis Option"},
      {SettlementDialog(),
       1526,
       "0.05",
       {},
       "Base stiffness, Eb must be at least 0.1 kPa.",
       "Pile Settlement Analysis Option"},
      {AnalysisSettingDialog(),
       1158,
       "0",
       {1598, 1599},
       "Maximum deflection must be at least 0.00001 m and at most 10000 m.",
       "Analysis Setting"},
      {AnalysisSettingDialog(),
       1158,
       "0.000001",
       {1598, 1599},
       "Maximum deflection must be at least 0.00001 m and at most 10000 m.",
       "Analysis Setting"},
      {SraOptionDialog(),
       1591,
       "0.01",
       {1595},
       "Minimum strength reduction factor must be at least 0.05.",
       "SRA Option"},
      // The spin of the load steps refuses as the edit fields do.
      {AnalysisSettingDialog(),
       1044,
       "99",
       {1598, 1599},
       "Maximum number of load steps must be a whole number at least 100 and at most 1500.",
       "Analysis Setting"},
      {AnalysisSettingDialog(),
       1044,
       "1501",
       {1598, 1599},
       "Maximum number of load steps must be a whole number at least 100 and at most 1500.",
       "Analysis Setting"},
      {AnalysisSettingDialog(),
       1044,
       "2001",
       {1598},
       "Maximum number of load steps must be a whole number at least 100 and at most 1500.",
       "Analysis Setting"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.field) + " " + c.typed);
    const std::unique_ptr<ModelStore> before = testing::NewInputModel();
    *before = *store;
    Open(c.module);
    const std::string shown = KitTest::FieldText(c.module.Dialog, c.field);
    const std::size_t boxes = KitTest::MessageBoxes().size();
    // The focus leaves, as when another field is clicked.
    KitTest::AnswerMessageBox(1);
    ASSERT_TRUE(KitTest::Type(c.module.Dialog, c.field, c.typed));
    Deliver({&c.module});
    std::size_t expected = boxes + 1;
    for (int button : c.buttons) {
      KitTest::AnswerMessageBox(1);
      Press(c.module, button);
      ++expected;
    }
    ASSERT_EQ(KitTest::MessageBoxes().size(), expected);
    for (std::size_t i = boxes; i < expected; ++i) {
      EXPECT_EQ(KitTest::MessageBoxes()[i].text, c.message);
      EXPECT_EQ(KitTest::MessageBoxes()[i].title, c.title);
    }
    EXPECT_TRUE(KitTest::DialogShown(c.module.Dialog));
    EXPECT_EQ(KitTest::FieldText(c.module.Dialog, c.field), c.typed);
    EXPECT_EQ(KitTest::SelectedText(c.module.Dialog, c.field), c.typed);
    EXPECT_EQ(KitTest::FocusField(c.module.Dialog), c.field);
    EXPECT_EQ(store->Options.MaxDeflection, before->Options.MaxDeflection);
    EXPECT_EQ(store->Options.MaxLoadSteps, before->Options.MaxLoadSteps);
    EXPECT_EQ(store->Settlement.FlexibilityFactorMs, before->Settlement.FlexibilityFactorMs);
    EXPECT_EQ(store->Settlement.BaseStiffnessEb, before->Settlement.BaseStiffnessEb);
    EXPECT_EQ(store->Special.StrengthReductionMinimum, before->Special.StrengthReductionMinimum);
    // Put back within the range, the value is stored.
    ASSERT_TRUE(KitTest::Type(c.module.Dialog, c.field, shown));
    Deliver({&c.module});
    EXPECT_EQ(KitTest::MessageBoxes().size(), expected);
    KitTest::CloseBox(c.module.Dialog);
    Deliver({&c.module});
    EXPECT_EQ(KitTest::MessageBoxes().size(), expected);
    EXPECT_FALSE(KitTest::DialogShown(c.module.Dialog));
  }
}

TEST_F(OptionDialogTest, LengthVariationStaysOpenOnEqualLengths) {
  UseUnits(kUnitsEnglish);
  Open(LengthVariationOptionDialog());
  EXPECT_EQ(KitTest::FieldText(240, 1618), "32.808");
  EXPECT_EQ(KitTest::FieldText(240, 1625), "Maximum Pile Length (ft)");
  ASSERT_TRUE(KitTest::Type(240, 1619, "32.808"));
  ASSERT_TRUE(KitTest::Type(240, 1618, "32.808"));
  KitTest::AnswerMessageBox(1);
  Press(LengthVariationOptionDialog(), 1616);
  EXPECT_TRUE(KitTest::DialogShown(240));
  ASSERT_EQ(KitTest::MessageBoxes().size(), 1u);
  EXPECT_EQ(KitTest::MessageBoxes().back().title, "Pile Length Variation Input");
  Press(LengthVariationOptionDialog(), 1615);  // Apply stores without a word
  EXPECT_EQ(KitTest::MessageBoxes().size(), 1u);
}

TEST_F(OptionDialogTest, SraLoadCaseListHeldToTheCount) {
  store->LoadCases.Count = 3;
  store->Special.StrengthReductionLoadCase = 9;
  Open(SraOptionDialog());
  EXPECT_EQ(KitTest::MenuItems(232, 1593).size(), 3u);
  Press(SraOptionDialog(), 1594);
  EXPECT_EQ(store->Special.StrengthReductionLoadCase, 3);
}

TEST_F(OptionDialogTest, GroupEffectAndSettlement) {
  store->Layers.Count = 2;
  Open(GroupEffectDialog());
  ASSERT_TRUE(KitTest::Click(123, 1114));
  Changed(GroupEffectDialog(), 1114);
  ASSERT_TRUE(KitTest::EditCell(123, 1117, 2, 2, "-0.5"));
  KitTest::Drain();
  const std::size_t boxes = KitTest::MessageBoxes().size();
  KitTest::AnswerMessageBox(1);
  Press(GroupEffectDialog(), 1251);
  EXPECT_TRUE(KitTest::DialogShown(123));
  ASSERT_EQ(KitTest::MessageBoxes().size(), boxes + 1);
  EXPECT_EQ(KitTest::MessageBoxes().back().text,
            "The p-multiplier of layer 2 must lie between 0 and 1e+30.");
  // 0 is how a layer is left without soil reaction: stored as typed.
  ASSERT_TRUE(KitTest::EditCell(123, 1117, 2, 2, "0"));
  KitTest::Drain();
  Press(GroupEffectDialog(), 1251);
  EXPECT_EQ(KitTest::MessageBoxes().size(), boxes + 1);
  EXPECT_EQ(store->Site.GroupEffectOption, 0);
  EXPECT_EQ(store->Layers(2).PMultiplier, 0.0);

  UseUnits(kUnitsEnglish);
  Open(SettlementDialog());
  EXPECT_EQ(KitTest::FieldText(201, 1526), "2.0885E+05");
  Press(SettlementDialog(), 1529);
  EXPECT_EQ(store->Settlement.BaseStiffnessEb, 10000.0);
}

TEST_F(OptionDialogTest, ProjectPropertiesShowTheFolder) {
  projectPath = "/work/piles/p1.kvx";
  Open(ProjectPropertiesDialog());
  EXPECT_EQ(KitTest::FieldText(101, 1118), "/work/piles");
  ASSERT_TRUE(KitTest::Type(101, 1154, std::string(100, 'j')));
  Press(ProjectPropertiesDialog(), 1278);
  EXPECT_EQ(store->TitleBlock.JobNumber.Trimmed(), std::string(64, 'j'));
}

// The description takes no more than the model keeps (a line break is CR LF,
// two of the 1280), so what the user sees is what is stored.
TEST_F(OptionDialogTest, ProjectDescriptionTakesWhatIsKept) {
  Open(ProjectPropertiesDialog());
  ASSERT_TRUE(KitTest::Type(101, 1156, "short\r\ntext"));
  EXPECT_EQ(KitTest::FieldText(101, 1156), "short\r\ntext");
  std::string typed = "first line\r\n" + std::string(1300, 'd');
  ASSERT_TRUE(KitTest::Type(101, 1156, typed));
  const std::string shown = KitTest::FieldText(101, 1156);
  EXPECT_EQ(shown, typed.substr(0, 1280));
  Press(ProjectPropertiesDialog(), 1278);
  EXPECT_EQ(store->TitleBlock.Description.Trimmed(), shown);
}

// The project's texts are single bytes of Windows-1252, as the project and
// results files carry them: a character without such a byte is refused
// naming the field, typed or pasted, and nothing is stored; a line break
// pasted into a one-line field becomes a blank.
TEST_F(OptionDialogTest, ProjectTextsHoldWhatTheFilesCarry) {
  enum How { kKeys, kPaste, kSet };
  struct Case {
    int field;
    How how;
    const char* text;
    const char* refusal;  // "" when stored
    const char* stored;   // the field's model text after OK
  };
  const Case cases[] = {
      {1153, kKeys, "Caf\xC3\xA9 \xD9\xA3",
       "Project Title holds characters that the project file cannot keep: \xD9\xA3\r\n"
       "Please replace them.",
       "Old"},
      {1155, kPaste, "Port \xF0\x9F\x99\x82 \xCE\xA9",
       "Client holds characters that the project file cannot keep: \xF0\x9F\x99\x82\xCE\xA9\r\n"
       "Please replace them.",
       "Old"},
      {1156, kSet, "first\r\nsecond \xD9\xA3",
       "Description holds characters that the project file cannot keep: \xD9\xA3\r\n"
       "Please replace them.",
       "Old"},
      {1153, kKeys, "Caf\xC3\xA9 \xE2\x82\xAC", "", "Caf\xE9 \x80"},  // Windows-1252 bytes
      {1154, kPaste, "Job\r\n42", "", "Job 42"},
      {1155, kPaste, "Port\nAuthority", "", "Port Authority"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.field) + " " + c.text);
    store->TitleBlock.Title = "Old";
    store->TitleBlock.JobNumber = "Old";
    store->TitleBlock.Client = "Old";
    store->TitleBlock.Description = "Old";
    Open(ProjectPropertiesDialog());
    const bool typed = c.how == kKeys    ? KitKeys::TypeKeys(101, c.field, c.text)
                       : c.how == kPaste ? KitKeys::Paste(101, c.field, c.text)
                                         : KitTest::Type(101, c.field, c.text);
    ASSERT_TRUE(typed);
    const std::size_t boxes = KitTest::MessageBoxes().size();
    const bool refused = *c.refusal != '\0';
    if (refused) KitTest::AnswerMessageBox(1);
    Press(ProjectPropertiesDialog(), 1278);
    const std::string stored = c.field == 1153   ? store->TitleBlock.Title.Trimmed()
                               : c.field == 1154 ? store->TitleBlock.JobNumber.Trimmed()
                               : c.field == 1155 ? store->TitleBlock.Client.Trimmed()
                                                 : store->TitleBlock.Description.Trimmed();
    EXPECT_EQ(stored, c.stored);
    EXPECT_EQ(KitTest::DialogShown(101), refused);
    ASSERT_EQ(KitTest::MessageBoxes().size(), boxes + (refused ? 1 : 0));
    if (refused) {
      EXPECT_EQ(KitTest::MessageBoxes().back().text, c.refusal);
      EXPECT_EQ(KitTest::MessageBoxes().back().title, "Project Properties");
      // The close box offers to leave without storing (Cancel).
      KitTest::AnswerMessageBox(0);
      Press(ProjectPropertiesDialog(), 2);
      EXPECT_FALSE(KitTest::DialogShown(101));
      EXPECT_EQ(store->TitleBlock.Title.Trimmed(), "Old");
    }
  }
}

// "OK" checks the slope against the sand's friction angle before the dialog
// goes: a refused slope keeps it up with the reset values on show; an
// accepted one hides it and redraws the profile. The close box does what
// OK does (it used to leave without storing).
TEST_F(OptionDialogTest, SlopeDialogClosesOnlyAfterItsCheck) {
  store->Layers.Count = 1;
  store->Layers(1).MaterialSet = 1;
  store->MaterialSets(1).Name = "Sand";
  store->MaterialSets(1).Parameters[kParamPyModelId] = 8;
  store->MaterialSets(1).Parameters[1] = 30.0;
  struct Case {
    int button;
    const char* slope;
    bool shownAfter;
    double storedSlope;
    bool redraw;
  };
  const Case cases[] = {
      {1247, "35", true, 0.0, true},
      {2, "35", true, 0.0, true},
      {1247, "12", false, 12.0, true},
      {2, "12", false, 12.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.button) + " " + c.slope);
    store->Site.GroundSlope = 5.0;
    Open(SlopeBatterDialog());
    ASSERT_TRUE(KitTest::Type(133, 1078, c.slope));
    const std::size_t boxes = KitTest::MessageBoxes().size();
    if (c.shownAfter) KitTest::AnswerMessageBox(1);
    const DialogOutcome o = Press(SlopeBatterDialog(), c.button);
    EXPECT_EQ(KitTest::DialogShown(133), c.shownAfter);
    EXPECT_EQ(store->Site.GroundSlope, c.storedSlope);
    EXPECT_EQ(o.Asks(kRefreshGroundProfile), c.redraw);
    ASSERT_EQ(KitTest::MessageBoxes().size(), boxes + (c.shownAfter ? 1 : 0));
    if (c.shownAfter) {
      EXPECT_EQ(KitTest::MessageBoxes().back().title, kSlopeBatterWarningTitle);
      EXPECT_EQ(std::stod(KitTest::FieldText(133, 1078)), 0.0);
    }
  }
}

}  // namespace
}  // namespace quelmar
