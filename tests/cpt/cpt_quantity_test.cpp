// The CPT quantity accessor: every code against its column and its display
// factor in SI and English units, with the factors written out from the unit
// definitions (ft = 0.3048 m, in = 0.0254 m, kip = 4.4482216152605 kN,
// tsf = 0.09576 MPa, psi = 6.89476 kPa, lbf/ft² = 0.0044482216152605/0.3048²
// kPa, lbf/ft³ = 0.0044482216152605/0.3048³ kN/m³; the modulus factor
// 0.1450377377302168 psi per kPa, equally ksi per MPa).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cpt/cpt_quantity.h"
#include "cpt/cpt_test_support.h"
#include "cpt/cpt_working_table.h"
#include "model/unit_table.h"

namespace quelmar {
namespace {

// Checks the accessor that copies one column of the working table, chosen by a quantity code, into
// a float array in display units. The fixture writes distinct numbers straight into the columns,
// with no interpretation run, so a wrong column or factor shows up as a wrong value. A table of
// codes drives the plain columns, and the codes that are filtered, scaled or summed have tests of
// their own. The expected factors are written out here and not taken from UnitTable, because a
// mistake there would otherwise cancel out.
constexpr double kTsf = 1.0 / 0.09576;
constexpr double kPsi = 1.0 / 6.89476;
// A factor turns the stored SI value into the shown one, so it is the inverse of the unit's size:
// 1 lbf/ft² is 0.0044482216152605 kN on 0.3048² m², and its inverse is 20.885 lbf/ft² per kPa.
constexpr double kPsf = 0.3048 * 0.3048 / 0.0044482216152605;           // 20.885434233150127
constexpr double kPcf = 0.3048 * 0.3048 * 0.3048 / 0.0044482216152605;  // 6.365880354264159
constexpr double kFoot = 1.0 / 0.3048;
constexpr double kKip = 1.0 / 4.4482216152605;
// From m² to in²: 1 / 0.00064516 = 1550.003, used for Cv.
constexpr double kSquareInch = 1.0 / (0.0254 * 0.0254);
// Not quite kPsi, which is 0.14503768: the two differ from the seventh figure on, so the moduli
// need their own constant.
constexpr double kModulus = 0.1450377377302168;

using Column = CptColumn CptWorkingTable::*;

// Member pointers let one loop reach any column. Equal First and Second mark a code that reads the
// same column under both liquefaction procedures.
struct CodeRow {
  int Code;
  Column First;    // the column shown (with procedure 1 for the liquefaction codes)
  Column Second;   // the column of procedure 2, or the same
  double English;  // display factor in English units (1 in SI)
};

// Codes 1 to 3, 14, 16, 55 and 56 are left out. Measured readings, zone, N60, probability and
// cumulative index do not simply copy a column and are checked in the tests further down. A column
// may stand in only one row here, or SetUp would overwrite its values with those of the later row.
const CodeRow kCodes[] = {
    {4, &CptWorkingTable::Qt, &CptWorkingTable::Qt, kTsf},
    {5, &CptWorkingTable::Rf, &CptWorkingTable::Rf, 1},
    {6, &CptWorkingTable::SigmaV, &CptWorkingTable::SigmaV, kPsf},
    {7, &CptWorkingTable::U0, &CptWorkingTable::U0, kPsf},
    {8, &CptWorkingTable::SigmaVEff, &CptWorkingTable::SigmaVEff, kPsf},
    {9, &CptWorkingTable::Qt1, &CptWorkingTable::Qt1, 1},
    {10, &CptWorkingTable::Fr, &CptWorkingTable::Fr, 1},
    {11, &CptWorkingTable::Ic, &CptWorkingTable::Ic, 1},
    {12, &CptWorkingTable::Qtn, &CptWorkingTable::Qtn, 1},
    {13, &CptWorkingTable::StressExponent, &CptWorkingTable::StressExponent, 1},
    {15, &CptWorkingTable::Vs, &CptWorkingTable::Vs, kFoot},
    {17, &CptWorkingTable::UnitWeight, &CptWorkingTable::UnitWeight, kPcf},
    {18, &CptWorkingTable::G0, &CptWorkingTable::G0, kModulus},
    {19, &CptWorkingTable::Permeability, &CptWorkingTable::Permeability, kFoot},
    {20, &CptWorkingTable::FrictionAngle, &CptWorkingTable::FrictionAngle, 1},
    {21, &CptWorkingTable::Ocr, &CptWorkingTable::Ocr, 1},
    {22, &CptWorkingTable::Ko, &CptWorkingTable::Ko, 1},
    {23, &CptWorkingTable::RelativeDensity, &CptWorkingTable::RelativeDensity, 1},
    {24, &CptWorkingTable::Su, &CptWorkingTable::Su, kPsf},
    {25, &CptWorkingTable::Sensitivity, &CptWorkingTable::Sensitivity, 1},
    {26, &CptWorkingTable::FinesContent, &CptWorkingTable::FinesContent, 1},
    {27, &CptWorkingTable::Es, &CptWorkingTable::Es, kModulus},
    {28, &CptWorkingTable::ConstrainedModulus, &CptWorkingTable::ConstrainedModulus, kModulus},
    {29, &CptWorkingTable::FinesCorrectionKc, &CptWorkingTable::FinesCorrectionKc, 1},
    {30, &CptWorkingTable::QtnCs, &CptWorkingTable::QtnCs, 1},
    {31, &CptWorkingTable::StateParameter, &CptWorkingTable::StateParameter, 1},
    {32, &CptWorkingTable::Rd1, &CptWorkingTable::Rd2, 1},
    {33, &CptWorkingTable::Csr1, &CptWorkingTable::Csr2, 1},
    {34, &CptWorkingTable::Cn, &CptWorkingTable::Cn, 1},
    {35, &CptWorkingTable::CnExponent, &CptWorkingTable::CnExponent, 1},
    {36, &CptWorkingTable::Qc1N, &CptWorkingTable::Qc1N, 1},
    {37, &CptWorkingTable::DeltaQc1N, &CptWorkingTable::DeltaQc1N, 1},
    {38, &CptWorkingTable::Qc1Ncs, &CptWorkingTable::Qc1Ncs, 1},
    {39, &CptWorkingTable::Msf, &CptWorkingTable::Msf, 1},
    {40, &CptWorkingTable::KSigma, &CptWorkingTable::KSigma, 1},
    {41, &CptWorkingTable::Crr75, &CptWorkingTable::Crr75, 1},
    {42, &CptWorkingTable::Crr1, &CptWorkingTable::Crr2, 1},
    {43, &CptWorkingTable::SafetyFactor1, &CptWorkingTable::SafetyFactor2, 1},
    {44, &CptWorkingTable::EquivalentQc, &CptWorkingTable::EquivalentQc, kTsf},
    {45, &CptWorkingTable::ShaftAlpha, &CptWorkingTable::ShaftAlpha, 1},
    {46, &CptWorkingTable::EndBearingKc, &CptWorkingTable::EndBearingKc, 1},
    {47, &CptWorkingTable::UnitShaftFriction, &CptWorkingTable::UnitShaftFriction, kPsf},
    {48, &CptWorkingTable::UnitBaseResistance, &CptWorkingTable::UnitBaseResistance, kPsf},
    {49, &CptWorkingTable::ShaftCapacity, &CptWorkingTable::ShaftCapacity, kKip},
    {50, &CptWorkingTable::BaseCapacity, &CptWorkingTable::BaseCapacity, kKip},
    {51, &CptWorkingTable::CapacityUls, &CptWorkingTable::CapacityUls, kKip},
    {52, &CptWorkingTable::DesignResistance, &CptWorkingTable::DesignResistance, kKip},
    {53, &CptWorkingTable::AllowableCapacity1, &CptWorkingTable::AllowableCapacity1, kKip},
    {54, &CptWorkingTable::AllowableCapacity2, &CptWorkingTable::AllowableCapacity2, kKip},
    {57, &CptWorkingTable::SuRatio, &CptWorkingTable::SuRatio, 1},
    {58, &CptWorkingTable::SuLiqRatio, &CptWorkingTable::SuLiqRatio, 1},
    {59, &CptWorkingTable::SuLiq, &CptWorkingTable::SuLiq, kPsf},
    {60, &CptWorkingTable::SubgradeModulus, &CptWorkingTable::SubgradeModulus, kPcf},
    {61, &CptWorkingTable::Bq, &CptWorkingTable::Bq, 1},
    {62, &CptWorkingTable::PreconsolidationStress, &CptWorkingTable::PreconsolidationStress, kPsf},
    {63, &CptWorkingTable::EffectiveCohesion, &CptWorkingTable::EffectiveCohesion, kPsf},
    {64, &CptWorkingTable::Cv, &CptWorkingTable::Cv, kSquareInch},
    {65, &CptWorkingTable::Eps50, &CptWorkingTable::Eps50, 1},
};

constexpr int kRows = 4;

class CptQuantityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUnitTable(kUnitsSI, si_);
    SetUnitTable(kUnitsEnglish, english_);
    w_ = std::make_unique<CptWorkingTable>();
    // The count is set by hand because no import or interpretation fills this table.
    w_->PointCount = kRows;
    // Every column its own values: column k row i holds 10 k + i + 0.25.
    int k = 0;
    // k rises twice per row, also where there is no second column, so no two columns share a
    // value. Code 32 is the 27th row: Rd1 gets k = 53 and starts at 531.25, Rd2 gets k = 54 and
    // starts at 541.5.
    for (const CodeRow& row : kCodes) {
      ++k;
      for (int i = 1; i <= kRows; ++i) (w_.get()->*row.First)(i) = 10.0 * k + i + 0.25;
      ++k;
      // Where both pointers are the same, a second pass would overwrite the values just written.
      if (row.Second != row.First) {
        for (int i = 1; i <= kRows; ++i) (w_.get()->*row.Second)(i) = 10.0 * k + i + 0.5;
      }
    }
  }

  // The array starts at −7, a value that no column is given in these tests, so an entry the
  // accessor did not write can be recognised.
  std::vector<float> Get(int code, const UnitTable& units, int procedure = 1) {
    CurrentCptSettings c;
    c.LiquefactionProcedureShown = procedure;
    std::vector<float> values(kRows, -7.0f);
    GetCptQuantityForPlot(*w_, c, units, values, kRows, code);
    return values;
  }

  UnitTable si_, english_;
  std::unique_ptr<CptWorkingTable> w_;
};

TEST_F(CptQuantityTest, EveryCodeInBothUnitSystems) {
  for (const CodeRow& row : kCodes) {
    for (int procedure : {1, 2}) {
      // For codes with a single column both procedures must give the same result, so switching the
      // procedure is checked on them too.
      const Column column = procedure == 1 ? row.First : row.Second;
      const auto si = Get(row.Code, si_, procedure);
      const auto english = Get(row.Code, english_, procedure);
      for (int i = 1; i <= kRows; ++i) {
        const double held = (w_.get()->*column)(i);
        SCOPED_TRACE(testing::Message() << "code " << row.Code << " procedure " << procedure);
        // The held values end in .25 or .5 and are small enough for a float to hold exactly, so SI
        // can be compared for equality. The English factors bring rounding, hence the tolerance on
        // the next check.
        EXPECT_EQ(si[i - 1], static_cast<float>(held));
        EXPECT_FLOAT_EQ(english[i - 1], static_cast<float>(held * row.English));
      }
    }
  }
}

// qc, fs and u2 show the measured readings, 0 where the averaged one is below
// 0 (u2: below −1000 kPa). 9.576 MPa shows as 100 tsf.
TEST_F(CptQuantityTest, MeasuredReadings) {
  // The limits are strict: an averaged qc of exactly 0 still shows the measured reading and −0.01
  // does not; for u2, −1000 shows and −1000.5 does not. The measured values are the same in all
  // rows, so any 0 in the result comes from the averaged value.
  const double qcAveraged[] = {2.0, -0.01, 0.0, 9.576};
  const double u2Averaged[] = {-999.0, -1000.0, -1000.5, 10.0};
  for (int i = 1; i <= kRows; ++i) {
    w_->Qc(i) = qcAveraged[i - 1];
    w_->QcMeasured(i) = 9.576;
    // fs is judged by its own averaged column, which is given the same four values as qc.
    w_->Fs(i) = qcAveraged[i - 1];
    // 68.9476 kPa is 10 psi and the 6.89476 kPa of u2 is 1 psi, so the English results are round
    // numbers.
    w_->FsMeasured(i) = 68.9476;
    w_->U2(i) = u2Averaged[i - 1];
    w_->U2Measured(i) = 6.89476;
  }
  const auto qc = Get(kCptQcMeasured, english_);
  EXPECT_FLOAT_EQ(qc[0], 100.0f);
  EXPECT_EQ(qc[1], 0.0f);
  EXPECT_FLOAT_EQ(qc[2], 100.0f);
  EXPECT_FLOAT_EQ(qc[3], 100.0f);
  const auto fs = Get(kCptFsMeasured, english_);
  EXPECT_FLOAT_EQ(fs[0], 10.0f);
  EXPECT_EQ(fs[1], 0.0f);
  const auto u2 = Get(kCptU2Measured, english_);
  EXPECT_FLOAT_EQ(u2[0], 1.0f);
  EXPECT_FLOAT_EQ(u2[1], 1.0f);
  EXPECT_EQ(u2[2], 0.0f);
  EXPECT_EQ(Get(kCptQcMeasured, si_)[0], 9.576f);
}

// Zone and N60 as reals; PL in % whatever the unit system; the cumulative
// index from each row down: contributions 0.5, 0.25, 0, 1 give 1.75, 1.25,
// 1, 1.
TEST_F(CptQuantityTest, ComputedCodes) {
  const int zones[] = {3, 0, 9, 5};
  const double pl1[] = {0.5, 0.25, 0.0125, 1.0};
  const double part1[] = {0.5, 0.25, 0.0, 1.0};
  for (int i = 1; i <= kRows; ++i) {
    w_->Zone(i) = zones[i - 1];
    w_->SptN60(i) = 10 * i;
    w_->Probability1(i) = pl1[i - 1];
    // Procedure 2 gets half the probability and twice the index contribution of procedure 1, so
    // reading the wrong set cannot pass: 25 % instead of 50 %, and 3.5 instead of 1.75.
    w_->Probability2(i) = 0.5 * pl1[i - 1];
    w_->IndexContribution1(i) = part1[i - 1];
    w_->IndexContribution2(i) = 2.0 * part1[i - 1];
  }
  const auto zone = Get(kCptZone, english_);
  for (int i = 1; i <= kRows; ++i) EXPECT_EQ(zone[i - 1], static_cast<float>(zones[i - 1]));
  EXPECT_EQ(Get(kCptSptN60, english_)[2], 30.0f);
  const auto pl = Get(kCptProbability, english_);
  EXPECT_EQ(pl[0], 50.0f);
  // The conversion to float comes before the multiplication by 100; the other order may round
  // differently and fail the exact comparison.
  EXPECT_EQ(pl[2], static_cast<float>(0.0125) * 100.0f);
  EXPECT_EQ(Get(kCptProbability, si_, 2)[0], 25.0f);
  const auto index = Get(kCptCumulativeIndex, english_);
  // Each row adds its own contribution to those of all rows below it: 0.5 + 0.25 + 0 + 1 = 1.75 at
  // the top, 0.25 + 0 + 1 = 1.25 in the next.
  EXPECT_EQ(index[0], 1.75f);
  EXPECT_EQ(index[1], 1.25f);
  EXPECT_EQ(index[2], 1.0f);
  EXPECT_EQ(index[3], 1.0f);  // the last row: its own contribution
  EXPECT_EQ(Get(kCptCumulativeIndex, si_, 2)[0], 3.5f);
}

TEST_F(CptQuantityTest, CodesOutsideTheTableLeaveTheValues) {
  // Values on both sides of the code range, whose highest entry in kCodes is 65. An unknown code
  // must leave the caller's array untouched and not clear it.
  for (int code : {0, -1, 66, 69}) {
    for (float v : Get(code, si_)) EXPECT_EQ(v, -7.0f) << "code " << code;
  }
  // Codes that no stage fills read 0 after an interpretation (a fresh table).
  auto fresh = std::make_unique<CptWorkingTable>();
  // Here the code is known, so the −7 must be replaced, by the 0 of a new table. That is different
  // from an unknown code, which leaves it.
  std::vector<float> values(2, -7.0f);
  GetCptQuantityForPlot(*fresh, CurrentCptSettings{}, si_, values, 2, kCptShaftCapacity);
  EXPECT_EQ(values[0], 0.0f);
  // A count larger than the array fills the array only.
  std::vector<float> two(2, -7.0f);
  // The table has four rows and four are asked for, so only the array's size of two can stop the
  // copy. Writing on would run past its end.
  GetCptQuantityForPlot(*w_, CurrentCptSettings{}, si_, two, 4, kCptIc);
  EXPECT_EQ(two[1], static_cast<float>(w_->Ic(2)));
}

}  // namespace
}  // namespace quelmar
