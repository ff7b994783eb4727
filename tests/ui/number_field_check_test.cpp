// The number check of fields and grid cells: what it refuses (an empty
// text, a word, a value whose SI form overflows or leaves its limits), how
// the refusal names the field and its row, and that the limits hold the SI
// value in either unit system. Dialog 901 and grid 904 are the kit's test
// templates (field 1002 is a plain text field that takes anything).
#include <gtest/gtest.h>

#include <utility>

#include <cmath>
#include <limits>
#include <string>

#include "kit/base/field_states.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/field_ranges.h"
#include "kit/gui/grids.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "model/codes.h"
#include "ui/number_field_check.h"

namespace quelmar {
namespace {

TEST(NumberValueProblem, RefusesWhatNoFieldMayHold) {
  const double inf = std::numeric_limits<double>::infinity();
  const NumberFieldRule angle{1, "Friction angle", 0.0, 90.0, kBelowHigh};
  const NumberFieldRule any{1, "Load"};
  const NumberFieldRule positive = RuleField(1, "Diameter", input_rules::kSectionDimension);
  const NumberFieldRule steps = RuleField(1, "Steps", input_rules::kSpecialSteps);
  struct Case {
    const NumberFieldRule& rule;
    bool blank, readable;
    double si;
    NumberProblem expected;
  };
  const Case cases[] = {
      {any, true, true, 0.0, NumberProblem::kEmpty},
      {any, false, false, 0.0, NumberProblem::kNotNumber},
      {any, false, true, std::nan(""), NumberProblem::kNotNumber},
      {any, false, true, inf, NumberProblem::kTooLarge},
      {any, false, true, -inf, NumberProblem::kTooLarge},
      {any, false, true, 1.0e308, NumberProblem::kTooLarge},
      {any, false, true, -0.0, NumberProblem::kNone},
      {any, false, true, kLargestInput, NumberProblem::kNone},
      {angle, false, true, 89.999, NumberProblem::kNone},
      {angle, false, true, 90.0, NumberProblem::kOutOfRange},
      {angle, false, true, 0.0, NumberProblem::kNone},
      {angle, false, true, -1e-9, NumberProblem::kOutOfRange},
      // "> 0": zero and a denormal (no number to divide by) are refused, the
      // smallest normal number taken.
      {positive, false, true, 0.0, NumberProblem::kOutOfRange},
      {positive, false, true, 4.9e-324, NumberProblem::kOutOfRange},
      {positive, false, true, 2.0e-308, NumberProblem::kOutOfRange},
      {positive, false, true, 2.3e-308, NumberProblem::kNone},
      {steps, false, true, 2.5, NumberProblem::kOutOfRange},
      {steps, false, true, 3.0, NumberProblem::kNone},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NumberValueProblem(c.rule, c.blank, c.readable, c.si), c.expected)
        << c.rule.Name << " " << c.si;
}

// A refusal names a field by its label without the unit; a label with
// brackets of its own keeps them up to the last " (".
TEST(FieldNameOfLabel, DropsTheUnitOnly) {
  const std::pair<const char*, const char*> cases[] = {
      {"Axial Load (kN)", "Axial Load"},   {"Diameter, D (m)", "Diameter, D"},
      {"Spring (kN.m/rad)", "Spring"},     {"Load Factor", "Load Factor"},
      {"Moment (+) (kN.m)", "Moment (+)"}, {"", ""},
  };
  for (const auto& [label, name] : cases) EXPECT_EQ(FieldNameOfLabel(label), name) << label;
}

TEST(NumberRefusalText, NamesTheFieldTheRowAndTheLimitsInDisplayUnits) {
  UnitTable english;
  SetUnitTable(kUnitsEnglish, english);
  const NumberFieldRule poisson{1, "Poisson's Ratio", -1.0, 0.5, kAboveLow};
  EXPECT_EQ(NumberRefusalText(poisson, NumberProblem::kOutOfRange, english),
            "Poisson's Ratio must be greater than -1 and at most 0.5.");
  EXPECT_EQ(NumberRefusalText(poisson, NumberProblem::kEmpty, english),
            "Poisson's Ratio must not be empty.");
  const NumberFieldRule level{3, "Top level", 0.0, 10.0, kBothIncluded, kLengthUnits};
  EXPECT_EQ(NumberRefusalText(level, NumberProblem::kNotNumber, english, 4, "layer"),
            "Top level of layer 4 must be a number.");
  // 10 m shown in feet, with the unit the field shows.
  EXPECT_EQ(NumberRefusalText(level, NumberProblem::kOutOfRange, english),
            "Top level must be at least 0 ft and at most 32.8084 ft.");
  // The largest input is no limit a user reads: shown in lbf/ft2 it would
  // be "2.08854e+31"; a value beyond it is too large.
  const NumberFieldRule modulus =
      RuleField(3, "Elastic modulus", input_rules::kElasticModulus, kStressUnits);
  EXPECT_EQ(NumberRefusalText(modulus, NumberProblem::kOutOfRange, english),
            "Elastic modulus must be greater than 0 lbf/ft².");
  EXPECT_EQ(NumberRefusalText(modulus, NumberProblem::kTooLarge, english),
            "Elastic modulus is too large.");
  const NumberFieldRule load = RuleField(3, "Axial Load", input_rules::kAnyFiniteValue);
  EXPECT_EQ(NumberRefusalText(load, NumberProblem::kOutOfRange, english),
            "Axial Load is too large.");
  // 0.1 kPa in lbf/ft2, with six digits at most.
  const NumberFieldRule eb =
      RuleField(3, "Base stiffness, Eb", input_rules::kBaseStiffnessEb, kStressUnits);
  EXPECT_EQ(NumberRefusalText(eb, NumberProblem::kOutOfRange, english),
            "Base stiffness, Eb must be at least 2.08854 lbf/ft².");
  const NumberFieldRule steps = RuleField(3, "Number of increments", input_rules::kSpecialSteps);
  EXPECT_EQ(NumberRefusalText(steps, NumberProblem::kOutOfRange, english),
            "Number of increments must be a whole number at least 1 and at most 1000.");
  // Limits as plain numbers, never in exponent form, in the shown unit.
  UnitTable si;
  SetUnitTable(kUnitsSI, si);
  const NumberFieldRule deflection =
      RuleField(3, "Maximum deflection", input_rules::kMaxDeflection, kLengthUnits);
  EXPECT_EQ(NumberRefusalText(deflection, NumberProblem::kOutOfRange, si),
            "Maximum deflection must be at least 0.00001 m and at most 10000 m.");
  EXPECT_EQ(NumberRefusalText(deflection, NumberProblem::kOutOfRange, english),
            "Maximum deflection must be at least 0.0000328084 ft and at most 32808.4 ft.");
  const NumberFieldRule tolerance =
      RuleField(3, "Convergence tolerance", input_rules::kConvergenceTolerance);
  EXPECT_EQ(NumberRefusalText(tolerance, NumberProblem::kOutOfRange, si),
            "Convergence tolerance must be at least 0.00000001 and at most 0.01.");
}

class NumberFieldCheckTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    SetKitResourceFolder(QUELMAR_SOURCE_DIR "/tests/kit/gui/data");
    SetUnitTable(kUnitsSI, si);
    SetUnitTable(kUnitsEnglish, english);
  }
  void TearDown() override {
    SetKitResourceFolder("");
    KitGuiTest::TearDown();
  }
  UnitTable si, english;
};

TEST_F(NumberFieldCheckTest, FieldsAreReadAsTypedAndCheckedInSi) {
  WDialogLoad(901);
  WDialogSelect(901);
  WDialogShow(kDialogSemiModeless);
  const NumberFieldRule force[] = {
      {1002, "Axial Load", -kLargestInput, kLargestInput, kBothIncluded, kForceUnits}};
  struct Case {
    const char* typed;
    bool englishUnits;
    std::string message;  // empty: taken
  };
  const Case cases[] = {
      {"12.5", false, ""},
      {"", false, "Axial Load must not be empty."},
      {"   ", false, "Axial Load must not be empty."},
      {"abc", false, "Axial Load must be a number."},
      {"1e400", false, "Axial Load must be a number."},
      {"1e30", false, ""},
      // 1e30 kip is 4.4e30 kN: beyond the limit in SI, whatever it shows.
      {"1e30", true, "Axial Load is too large."},
      {"1e308", true, "Axial Load is too large."},
      {"-0", true, ""},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(KitTest::Type(901, 1002, c.typed));
    KitTest::Drain();
    WDialogSelect(901);
    const FieldRefusal r = CheckNumberFields(force, c.englishUnits ? english : si);
    EXPECT_EQ(r.Message, c.message) << c.typed;
    EXPECT_EQ(r.Refused(), !c.message.empty()) << c.typed;
    if (r.Refused()) {
      EXPECT_EQ(r.Control, 1002);
    }
  }
  // A nonzero length in feet that turns into a denormal or zero in metres
  // is no diameter.
  const NumberFieldRule diameter[] = {
      RuleField(1002, "Diameter", input_rules::kSectionDimension, kLengthUnits)};
  for (const char* typed : {"1e-320", "4e-324", "1e-308"}) {
    ASSERT_TRUE(KitTest::Type(901, 1002, typed));
    KitTest::Drain();
    WDialogSelect(901);
    EXPECT_EQ(CheckNumberFields(diameter, english).Message, "Diameter must be greater than 0 ft.")
        << typed;
  }
  ASSERT_TRUE(KitTest::Type(901, 1002, "1e-300"));
  KitTest::Drain();
  WDialogSelect(901);
  EXPECT_FALSE(CheckNumberFields(diameter, english).Refused());
  // A value put by the program and left as it was is read exactly.
  WDialogPutDouble(1002, 1.0e30 * english.ForceToDisplay, "(ES15.5)");
  EXPECT_FALSE(CheckNumberFields(force, english).Refused());
}

// An entry within the rule but outside the field's own range (set by the
// dialog in display units) is refused naming that range in the unit shown:
// a lower limit that is not zero converted as the upper one is.
TEST_F(NumberFieldCheckTest, AFieldsOwnRangeIsNamedInTheUnitShown) {
  WDialogLoad(901);
  WDialogSelect(901);
  WDialogShow(kDialogSemiModeless);
  const NumberFieldRule eb[] = {
      {1002, "Base stiffness, Eb", -kLargestInput, kLargestInput, kBothIncluded, kStressUnits}};
  // 0.1 kPa and 1000 kPa are 2.0885434 and 20885.434 lbf/ft2 (1 kPa is
  // 0.3048^2 / 0.0044482216152605 lbf/ft2).
  const double kPaInPsf = 0.3048 * 0.3048 / 0.0044482216152605;
  struct Case {
    bool englishUnits;
    const char* typed;
    const char* message;
  };
  const Case cases[] = {
      {false, "0.05", "Base stiffness, Eb must be at least 0.1 kPa and at most 1000 kPa."},
      {false, "0.1", ""},
      {true, "2",
       "Base stiffness, Eb must be at least 2.08854 lbf/ft² and at most 20885.4 lbf/ft²."},
      {true, "20886",
       "Base stiffness, Eb must be at least 2.08854 lbf/ft² and at most 20885.4 lbf/ft²."},
      {true, "2.1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const double factor = c.englishUnits ? kPaInPsf : 1.0;
    WDialogSelect(901);
    WDialogRangeDouble(1002, 0.1 * factor, 1000.0 * factor);
    WDialogPutDouble(1002, 1.0 * factor);
    ASSERT_TRUE(KitTest::Type(901, 1002, c.typed));
    KitTest::Drain();
    WDialogSelect(901);
    const FieldRefusal r = CheckNumberFields(eb, c.englishUnits ? english : si);
    EXPECT_EQ(r.Message, c.message);
  }
}

// A field the dialog hides is not read in that state: whatever it holds is
// not refused; shown again (editable or read-only) it is checked again.
TEST_F(NumberFieldCheckTest, AHiddenFieldIsNeverRefused) {
  WDialogLoad(901);
  WDialogSelect(901);
  WDialogShow(kDialogSemiModeless);
  const NumberFieldRule rate[] = {{1002, "CPT qc - Rate of Change"}};
  ASSERT_TRUE(KitTest::Type(901, 1002, ""));
  KitTest::Drain();
  struct Case {
    int state;
    bool refused;
  };
  for (const Case c : {Case{kFieldHidden, false}, Case{kFieldEnabled, true},
                       Case{kFieldReadOnly, true}, Case{kFieldHidden, false}}) {
    WDialogSelect(901);
    WDialogFieldState(1002, c.state);
    EXPECT_EQ(CheckNumberFields(rate, si).Refused(), c.refused) << c.state;
  }
}

TEST_F(NumberFieldCheckTest, GridCellsNameTheirRowAndTheRefusalTakesTheFocus) {
  WDialogLoad(904);
  WDialogSelect(904);
  WDialogShow(kDialogSemiModeless);
  WGridRows(1201, 3);
  for (int row = 1; row <= 3; ++row) WGridPutCellDouble(1201, 1, row, row * 1.5);
  const NumberFieldRule depth[] = {{1, "Depth", 0.0, 100.0}};
  EXPECT_FALSE(CheckGridNumbers(1201, 3, depth, si).Refused());

  ASSERT_TRUE(KitTest::EditCell(904, 1201, 1, 2, ""));
  KitTest::Drain();
  WDialogSelect(904);
  const FieldRefusal r = CheckGridNumbers(1201, 3, depth, si, "layer");
  EXPECT_EQ(r.Message, "Depth of layer 2 must not be empty.");
  EXPECT_EQ(r.Row, 2);
  EXPECT_EQ(r.Column, 1);

  KitTest::AnswerMessageBox(1);
  EXPECT_FALSE(PassOrShowRefusal(r, 904, "Grid test"));
  ASSERT_EQ(KitTest::MessageBoxes().size(), 1u);
  EXPECT_EQ(KitTest::MessageBoxes()[0].text, r.Message);
  EXPECT_EQ(KitTest::MessageBoxes()[0].title, "Grid test");
  WDialogSelect(904);
  EXPECT_EQ(WInfoGrid(1201, 1), 2);
  EXPECT_EQ(WInfoGrid(1201, 2), 1);
}

}  // namespace
}  // namespace quelmar
