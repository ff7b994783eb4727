/*
 * Checks the tables of typical soil values without opening a dialog. A button and a p-y model code
 * give a table code, that code gives the rows and a starting value, and the value then goes to a
 * field in the unit that field shows. A code or field of 0 stands for none. The last two tests
 * cover values that are computed instead of picked.
 */
#include "input/soil/core/typical_values.h"

#include <gtest/gtest.h>

#include "kit/base/number_text.h"
#include "kit/base/trim_text.h"
#include "model/codes.h"

namespace quelmar {
namespace {

// System 1 leaves SI values as they are and system 2 gives English units; the conversions tested
// below rest on that.
UnitTable Units(int system) {
  UnitTable u;
  SetUnitTable(system, u);
  return u;
}

TEST(TypicalValuesTest, DispatchByButtonAndModel) {
  struct Case {
    int button, model, code;
  };
  // The button matters as much as the model: model 16 gives table 4 on button 1606, 12 on 1607, 5
  // on 1609 and none on 1608.
  const Case cases[] = {
      {1606, 2, 1},  {1606, 3, 1},  {1606, 4, 1},  {1606, 5, 1},   {1606, 6, 1},   {1606, 18, 1},
      {1606, 23, 1}, {1606, 8, 11}, {1606, 9, 11}, {1606, 27, 11}, {1606, 28, 11}, {1606, 13, 8},
      {1606, 14, 6}, {1606, 16, 4}, {1606, 20, 3}, {1607, 2, 2},   {1607, 23, 2},  {1607, 5, 3},
      {1607, 6, 3},  {1607, 18, 3}, {1607, 13, 9}, {1607, 14, 7},  {1607, 16, 12}, {1608, 13, 10},
      {1609, 16, 5}, {1607, 3, 0},  {1606, 30, 0}, {1607, 31, 0},  {1606, 1, 0},   {1608, 16, 0},
      {1609, 13, 0}, {1606, 22, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(TypicalValueDispatch(c.button, c.model), c.code) << c.button << "/" << c.model;
}

TEST(TypicalValuesTest, TablesAsTheyShow) {
  struct Case {
    int code;
    std::size_t rows;
    double initial;
    const char* initialText;
    const char* firstRow;
  };
  const Case cases[] = {
      {1, 5, 0.02, "0.020", "<= 24 kPa"},
      {2, 3, 0.5, "0.500", "<= 48 kPa"},
      {3, 6, 135000, "135000.000", "50 ~ 100 kPa - Static Loading"},
      {4, 36, 22, "22.0", "Conglomerate (Sedimentary)"},
      {5, 20, 75, "75.0", "Structure - Blocky & Surface Condition - Very Good"},
      {6, 2, 0.0005, "0.000500", "Lower Bound - Reese (1997)"},
      {7, 5, 25, "25.0", "Very poor (Defect spacing < 60 mm)"},
      {8, 2, 2.56, "2.560", "Lower bound"},
      {9, 1, 0.72, "0.720", "Dyson and Randolph (2001)"},
      {10, 2, 0.52, "0.520", "Lower bound"},
      {11, 16, 5400, "5400.000", "Phi' = 25 (deg)"},
  };
  for (const Case& c : cases) {
    const TypicalValueTable t = GetTypicalValueTable(c.code, true);
    EXPECT_EQ(t.Rows.size(), c.rows) << c.code;
    EXPECT_EQ(t.InitialValue, c.initial) << c.code;
    // The format may pad the number with blanks, so the expected text is searched for within the
    // result.
    EXPECT_EQ(std::string(IDoubleToString(t.InitialValue, t.InitialFormat)).find(c.initialText) !=
                  std::string::npos,
              true)
        << c.code << " " << IDoubleToString(t.InitialValue, t.InitialFormat);
    EXPECT_EQ(t.Rows.front().Text, c.firstRow) << c.code;
  }
  const TypicalValueTable krm = GetTypicalValueTable(6, true);
  EXPECT_EQ(krm.InitialLabel, "Krm = ");
  EXPECT_EQ(krm.SelectionLabel, "Empirical Factor, Krm = ");
  EXPECT_NE(IDoubleToString(krm.Rows[0].Value, krm.SelectionFormat).find("0.00005"),
            std::string::npos);
  const TypicalValueTable r = GetTypicalValueTable(8, true);
  EXPECT_EQ(r.SelectionLabel, "Curve stiffness fit factor,R = ");
  const TypicalValueTable gsi = GetTypicalValueTable(5, true);
  // The rows checked fit four structures of five surface conditions each: row 10 = 2 * 5 opens the
  // third structure and row 19 = 3 * 5 + 4 closes the fourth.
  EXPECT_EQ(gsi.Rows[10].Text,
            "Structure - Blocky/Disturbed/Seamy & Surface Condition - Very Good");
  EXPECT_EQ(gsi.Rows[19].Text, "Structure - Disintegrated & Surface Condition - Very Poor");
  EXPECT_EQ(gsi.Rows[19].Value, 10.0);
  const TypicalValueTable mi = GetTypicalValueTable(4, true);
  EXPECT_EQ(mi.Rows[18].Value, 33.0);  // Gneiss
  EXPECT_EQ(mi.Rows[22].Value, 33.0);  // Granite
  // Dispatch does give code 12, for button 1607 of model 16, but the lookup has no table under it
  // and answers code 0.
  EXPECT_EQ(GetTypicalValueTable(12, true).Code, 0);
}

TEST(TypicalValuesTest, SandKsFollowsTheUnitSystem) {
  const TypicalValueTable en = GetTypicalValueTable(11, false);
  EXPECT_EQ(en.Column2, "Ks (lbf/ft^3)");
  // 5400 kN/m^3 / 0.157087464 = 34375.754 lbf/ft^3. The starting value has to be converted along
  // with the rows.
  EXPECT_EQ(std::string(TrimBlanks(IDoubleToString(en.Rows[0].Value, "(F13.3)"))), "34375.754");
  EXPECT_EQ(std::string(TrimBlanks(IDoubleToString(en.Rows[15].Value, "(F13.3)"))), "286464.616");
  EXPECT_EQ(en.InitialValue, en.Rows[0].Value);
  EXPECT_EQ(GetTypicalValueTable(11, true).Column2, "Ks (kN/m^3)");
  // The other tables keep their SI texts.
  EXPECT_EQ(GetTypicalValueTable(3, false).Rows[0].Value, 135000.0);
}

TEST(TypicalValuesTest, TargetFieldsAndConversions) {
  // Table 3 serves button 1606 of model 20 and button 1607 of model 5, so the model is needed to
  // find the field.
  EXPECT_EQ(TypicalValueTargetField(3, 20), 1398);
  EXPECT_EQ(TypicalValueTargetField(3, 5), 1404);
  EXPECT_EQ(TypicalValueTargetField(5, 16), 1408);
  EXPECT_EQ(TypicalValueTargetField(10, 13), 1407);
  EXPECT_EQ(TypicalValueTargetField(12, 16), 0);
  EXPECT_EQ(TypicalValueForField(3, 135000, Units(1)), 135000.0);
  EXPECT_EQ(TypicalValueForField(3, 135000, Units(2)), 135000 * 6.365880354264159);
  // Table 11 already comes in the display unit, so its value passes unchanged; a second conversion
  // would turn 34375 into about 218827.
  EXPECT_EQ(TypicalValueForField(11, 34375.0, Units(2)), 34375.0);
}

TEST(TypicalValuesTest, CPhiTablesAndSum) {
  const auto kc = KcTypicalRows(2);
  EXPECT_EQ(kc[4].Text, "250 kPa - Cyclic");
  EXPECT_EQ(kc[4].Value, "283");
  EXPECT_EQ(KcTypicalRows(1).back().Value, "555");
  EXPECT_EQ(KcTypicalRows(2).back().Value, "555");
  const auto dry = KphiTypicalRows(1);
  EXPECT_EQ(dry.size(), 12u);
  EXPECT_EQ(dry[0].Text, "<= 29 - Dry");
  EXPECT_EQ(dry[1].Text, "30 - Dry");
  EXPECT_EQ(dry[11].Text, ">=40 - Dry");
  EXPECT_EQ(dry[11].Value, "76.15");
  EXPECT_EQ(KphiTypicalRows(2)[0].Value, "4.65");
  // The two parts are added and multiplied by 1000: (85 + 5.15) * 1000 = 90150. In English units
  // the usual factor comes on top.
  EXPECT_EQ(CPhiModulusCoefficient(kKcInitial, kKphiInitial, Units(1)), 90150.0);
  EXPECT_EQ(CPhiModulusCoefficient(283, 76.15, Units(1)), 359150.0);
  EXPECT_EQ(CPhiModulusCoefficient(85, 5.15, Units(2)), 90150.0 * 6.365880354264159);
}

TEST(TypicalValuesTest, RockMassModulus) {
  // The expected numbers fit exp(50 / 21.7) / 100 = 0.10015636, a curve that gives 0.01 at 0 and
  // just over 1 at 100.
  const double f = RockMassModulusFactor(50);
  EXPECT_EQ(std::string(TrimBlanks(IDoubleToString(f * 1e6, "(F12.2)"))), "100156.36");
  EXPECT_EQ(std::string(TrimBlanks(IDoubleToString(f * 5000, "(F12.2)"))), "500.78");
  EXPECT_EQ(RockMassModulusFactor(0), 0.01);
  EXPECT_NEAR(RockMassModulusFactor(100), 1.0031296, 5e-8);
}

}  // namespace
}  // namespace quelmar
