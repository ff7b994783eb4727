// Making a sounding the current CPT: averaging of the readings (spike
// tables), short soundings, the settings and site values taken in (the
// groundwater below the sounding's own top), and the settings refused with
// a message.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cpt/cpt_analysis_profile.h"
#include "cpt/cpt_manager_form.h"
#include "cpt/cpt_settings_check.h"
#include "cpt/cpt_sounding_table.h"
#include "cpt/cpt_working_table.h"
#include "cpt/current_cpt.h"
#include "model/model_store.h"

namespace quelmar {
namespace {

std::vector<double> Average(int code, const std::vector<double>& x) {
  std::vector<double> out(x.size(), -99.0);
  AverageCptReadings(code, static_cast<int>(x.size()), x, out);
  return out;
}

void ExpectRows(const std::vector<double>& actual, const std::vector<double>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i], expected[i], 1e-12) << "row " << i + 1;
  }
}

// Eight readings of 5 MPa with reading 2 a spike of +9 (14 MPa).
// 3 readings: rows 1 (readings 1..3), 2 (1..3) and 3 (2..4) hold the spike:
//   (5 + 14 + 5)/3 = 8, i.e. 3 MPa up; rows 4..8 stay 5.
// 5 readings: rows 1, 2 (1..5), 3 (1..5) and 4 (2..6) hold it: 5 + 9/5 = 6.8;
//   rows 5 to 8 (readings 3..7 or 4..8) stay 5.
TEST(CptAveragingTest, SpikeTables) {
  const std::vector<double> x = {5, 14, 5, 5, 5, 5, 5, 5};
  ExpectRows(Average(1, x), x);
  ExpectRows(Average(2, x), {8, 8, 8, 5, 5, 5, 5, 5});
  ExpectRows(Average(3, x), {6.8, 6.8, 6.8, 6.8, 5, 5, 5, 5});
  // A spike at the last reading: 3 readings raise rows 7 and 8; 5 readings
  // raise rows 6 and 8 (readings 4..8) but not row 7 (N − 1: readings 3..7).
  const std::vector<double> y = {5, 5, 5, 5, 5, 5, 5, 14};
  ExpectRows(Average(2, y), {5, 5, 5, 5, 5, 5, 8, 8});
  ExpectRows(Average(3, y), {5, 5, 5, 5, 5, 6.8, 5, 6.8});
}

// 5 readings: rows 1 and 2 carry the same value; rows N − 1 and N differ by
// (x(N) − x(N − 5))/5. On the ramp 1..8: rows 1, 2 = 3; row 7 = mean(3..7)
// = 5, row 8 = mean(4..8) = 6 (x(8) − x(3) = 5).
TEST(CptAveragingTest, FiveReadingEnds) {
  ExpectRows(Average(3, {1, 2, 3, 4, 5, 6, 7, 8}), {3, 3, 3, 4, 5, 6, 5, 6});
}

// The constant 0.3333333333333333: (1.1 + 1.3 + 2.6)·0.3333333333333333 =
// 1.6666666666666665, where a division by 3 gives 1.6666666666666667.
TEST(CptAveragingTest, MeanOfThreeUsesTheReciprocal) {
  const auto out = Average(2, {1.1, 1.3, 2.6});
  for (double v : out) EXPECT_EQ(v, 1.6666666666666665);
}

// Soundings shorter than the window average over the readings that exist.
TEST(CptAveragingTest, ShortSoundings) {
  ExpectRows(Average(2, {4}), {4});
  ExpectRows(Average(3, {4}), {4});
  ExpectRows(Average(2, {4, 6}), {5, 5});
  ExpectRows(Average(3, {4, 6}), {5, 5});
  ExpectRows(Average(3, {3, 6, 9}), {6, 6, 6});
  // 4 readings: rows 1, 2 over 1..4 (5.5); row 3 (N − 1) over 1..3 (5);
  // row 4 over 1..4.
  ExpectRows(Average(3, {2, 4, 6, 10}), {5.5, 5.5, 4, 5.5});
  // 5 readings: row 4 (N − 1) over 1..4, the others over 1..5.
  ExpectRows(Average(3, {1, 2, 3, 4, 10}), {4, 4, 4, 2.5, 4});
  ExpectRows(Average(2, {}), {});
}

class ProcessCptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_ = std::make_unique<ModelStore>();
    working_ = std::make_unique<CptWorkingTable>();
    store_->Site.WaterTableDepth = 3.0;
    store_->Site.PileHeadElevation = 12.0;
    for (int s = 1; s <= kMaxCptSoundings; ++s)
      store_->CptSettings(s) = DefaultCptSoundingSetting(0.0);
  }

  void AppendSounding(std::vector<double> depth, std::vector<double> qc) {
    const int n = static_cast<int>(depth.size());
    std::vector<double> fs(n, 20.0), u2(n, 50.0);
    ASSERT_TRUE(AppendCptSounding(*store_, "s", "", {n, depth, qc, fs, u2}).Ok());
  }

  std::unique_ptr<ModelStore> store_;
  std::unique_ptr<CptWorkingTable> working_;
};

// The settings of the slot, with the groundwater depth and the ground level
// of the site as they are when the interpretation runs.
TEST_F(ProcessCptTest, TakesTheSlotSettingsAndTheSiteAsItIsNow) {
  AppendSounding({1.0, 2.0, 4.0}, {2.0, 2.0, 2.0});
  store_->CptSettings(1).Nkt = 16.0;
  store_->CptSettings(1).Averaging = 1;
  store_->CptSettings(1).GroundwaterDepth = 0.0;  // whatever an earlier dialog left
  ASSERT_TRUE(ProcessCpt(*store_, *working_, 1).Ok());
  const CurrentCptSettings& c = store_->CurrentCpt;
  EXPECT_EQ(c.Nkt, 16.0);
  EXPECT_EQ(c.Averaging, 1);
  EXPECT_EQ(c.GroundwaterDepth, 3.0);
  EXPECT_EQ(c.GroundLevel, 12.0);
  EXPECT_EQ(store_->CptSettings(1).GroundwaterDepth, 3.0);
  EXPECT_EQ(working_->PointCount, 3);
  EXPECT_EQ(working_->U0(2), 0.0);                // 2 m: above the water at 3 m
  EXPECT_DOUBLE_EQ(working_->U0(3), 9.81 * 1.0);  // 4 m
  // A later change of the site reaches the next interpretation.
  store_->Site.WaterTableDepth = 1.0;
  ASSERT_TRUE(ProcessCpt(*store_, *working_, 1).Ok());
  EXPECT_DOUBLE_EQ(working_->U0(2), 9.81 * 1.0);
}

// Interpretation uses the averaged qc; the measured column keeps the spike.
// 3 readings, spike of 9 MPa at reading 2: qt(1) = (2 + 11 + 2)/3 + 0.001·50·0.2
// = 5.01 MPa.
TEST_F(ProcessCptTest, MeasuredColumnsKeepTheSpike) {
  AppendSounding({1.0, 1.1, 1.2, 1.3, 1.4}, {2.0, 11.0, 2.0, 2.0, 2.0});
  ASSERT_TRUE(ProcessCpt(*store_, *working_, 1).Ok());
  EXPECT_EQ(working_->QcMeasured(2), 11.0);
  EXPECT_DOUBLE_EQ(working_->Qc(1), 5.0);
  EXPECT_DOUBLE_EQ(working_->Qt(1), 5.01);
  EXPECT_DOUBLE_EQ(working_->Qc(5), 2.0);
  EXPECT_EQ(working_->Depth(5), 1.4);
}

TEST_F(ProcessCptTest, RefusesMeaninglessSettings) {
  AppendSounding({1.0, 10.0, 30.0}, {2.0, 2.0, 2.0});
  ASSERT_TRUE(ProcessCpt(*store_, *working_, 1).Ok());
  const double qt = working_->Qt(1);
  const double nkt = store_->CurrentCpt.Nkt;

  const struct {
    void (*Set)(CptSoundingSetting&);
    const char* Message;
  } cases[] = {
      {[](CptSoundingSetting& c) { c.AtmosphericPressure = 0.0; }, kCptPressureMessage},
      {[](CptSoundingSetting& c) { c.AtmosphericPressure = -100.0; }, kCptPressureMessage},
      {[](CptSoundingSetting& c) { c.Nkt = 0.0; }, kCptNktMessage},
      {[](CptSoundingSetting& c) { c.WaterUnitWeight = 0.0; }, kCptWaterWeightMessage},
      // γ 9 below γw 9.81 with the water at 3 m: σ'v(30 m) = (9 − 9.81)·30 +
      // 9.81·3 = 5.13 kPa, still not negative: accepted (checked below);
      // γ 8: (8 − 9.81)·30 + 29.43 = −24.87: refused.
      {[](CptSoundingSetting& c) { c.SoilUnitWeight = 8.0; }, kCptSoilWeightMessage},
  };
  for (const auto& k : cases) {
    CptSoundingSetting& slot = store_->CptSettings(1);
    slot = DefaultCptSoundingSetting(0.0);
    slot.Nkt = 15.0;
    k.Set(slot);
    working_->Qt(1) = qt;
    const CptStatus status = ProcessCpt(*store_, *working_, 1);
    EXPECT_EQ(status.Code, CptStatusCode::kRefusedSettings);
    EXPECT_EQ(status.Message, k.Message);
    EXPECT_EQ(store_->CurrentCpt.Nkt, nkt);  // the current CPT is untouched
    EXPECT_EQ(working_->Qt(1), qt);
  }
  EXPECT_EQ(std::string(kCptPressureMessage), "Atmosphere Pressure, Pa must be greater than zero");

  store_->CptSettings(1) = DefaultCptSoundingSetting(0.0);
  store_->CptSettings(1).SoilUnitWeight = 9.0;
  EXPECT_TRUE(ProcessCpt(*store_, *working_, 1).Ok());
  EXPECT_GE(working_->SigmaVEff(3), 0.0);
  // With the water below the sounding a light soil is no problem.
  store_->Site.WaterTableDepth = 40.0;
  store_->CptSettings(1).SoilUnitWeight = 5.0;
  EXPECT_TRUE(ProcessCpt(*store_, *working_, 1).Ok());
}

// The site's water table lies 2.0 m below the pile head; the sounding's
// depths run from its top, which lies 0, 0.5 or 2.5 m below the pile head,
// so the water is 2.0, 1.5 or (above the top) 0 m below the sounding's
// ground. γ = 19, γw = 9.81 kN/m³; σv = 19 z with no free water over the
// top; u0 = 9.81 (z − zw) below the water, else 0; σ'v = σv − u0:
//   z       σv     zw 2.0: u0 / σ'v    zw 1.5: u0 / σ'v        zw 0: u0 / σ'v
//   1.0    19.0       0 / 19.0           0 / 19.0            9.81 / 9.19
//   1.8    34.2       0 / 34.2       2.943 / 31.257        17.658 / 16.542
//   3.0    57.0    9.81 / 47.19     14.715 / 42.285         29.43 / 27.57
// The option dialog, every slot and the plots' groundwater line show the
// same depth. A soil of 9 kN/m³ keeps σ'v(3 m) = −0.81·3 + 9.81 zw at or
// above 0 for zw 2.0 (17.19) and 1.5 (12.285) but not for 0 (−2.43): the
// settings check takes the same depth.
TEST_F(ProcessCptTest, GroundwaterIsMeasuredFromTheSoundingsTop) {
  AppendSounding({1.0, 1.8, 3.0}, {2.0, 2.0, 2.0});
  AppendSounding({1.0, 2.0}, {2.0, 2.0});
  store_->Site.WaterTableDepth = 2.0;
  store_->Site.PileHeadElevation = 12.0;
  store_->CptSettings(1).Averaging = 1;
  const struct {
    double top, zw;
    double u0[3], effective[3];
    bool lightSoilAccepted;
  } cases[] = {
      {0.0, 2.0, {0.0, 0.0, 9.81}, {19.0, 34.2, 47.19}, true},
      {0.5, 1.5, {0.0, 2.943, 14.715}, {19.0, 31.257, 42.285}, true},
      {2.5, 0.0, {9.81, 17.658, 29.43}, {9.19, 16.542, 27.57}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "top " << c.top << " m below the pile head");
    ASSERT_TRUE(SelectCptForAnalysis(*store_, 1, c.top).Ok());
    store_->CptSettings(1).SoilUnitWeight = 19.0;
    ASSERT_TRUE(ProcessCpt(*store_, *working_, 1).Ok());
    EXPECT_DOUBLE_EQ(store_->CurrentCpt.GroundwaterDepth, c.zw);
    EXPECT_DOUBLE_EQ(store_->CptSettings(1).GroundwaterDepth, c.zw);
    EXPECT_DOUBLE_EQ(FillCptOptionForm(*store_, 1).GroundwaterDepth, c.zw);
    // The sounding's ground is its top: 12 m at the pile head less the distance.
    EXPECT_DOUBLE_EQ(store_->CurrentCpt.GroundLevel, 12.0 - c.top);
    EXPECT_DOUBLE_EQ(FillCptOptionForm(*store_, 1).GroundLevel, 12.0 - c.top);
    for (int i = 1; i <= 3; ++i) {
      EXPECT_NEAR(working_->U0(i), c.u0[i - 1], 1e-9) << "depth " << working_->Depth(i);
      EXPECT_NEAR(working_->SigmaVEff(i), c.effective[i - 1], 1e-9)
          << "depth " << working_->Depth(i);
    }
    store_->CptSettings(2).GroundwaterDepth = -7.0;  // whatever an earlier opening left
    CopySiteGroundwaterToSoundings(*store_);
    EXPECT_DOUBLE_EQ(store_->CptSettings(2).GroundwaterDepth, c.zw);
    CptSoundingSetting light = store_->CptSettings(1);
    light.SoilUnitWeight = 9.0;
    EXPECT_EQ(CheckCptSettingForSounding(*store_, 1, light).Ok(), c.lightSoilAccepted);
  }
}

TEST_F(ProcessCptTest, SoundingNumbersOutsideTheTable) {
  AppendSounding({1.0}, {2.0});
  EXPECT_EQ(ProcessCpt(*store_, *working_, 0).Code, CptStatusCode::kNoSuchSounding);
  EXPECT_EQ(ProcessCpt(*store_, *working_, 2).Code, CptStatusCode::kNoSuchSounding);
  // One reading: every averaging code keeps it, and the pass runs.
  store_->CptSettings(1).Averaging = 3;
  ASSERT_TRUE(ProcessCpt(*store_, *working_, 1).Ok());
  EXPECT_EQ(working_->Qc(1), 2.0);
  EXPECT_EQ(working_->IndexContribution1(1), 0.0);
}

}  // namespace
}  // namespace quelmar
