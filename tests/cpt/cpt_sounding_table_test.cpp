// The sounding table: appending soundings, deleting one (its settings go with
// it, the analysis selection and the current sounding follow their
// soundings), and choosing the sounding of the lateral analysis.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "cpt/cpt_analysis_profile.h"
#include "cpt/cpt_sounding_table.h"
#include "model/model_store.h"

namespace quelmar {
namespace {

class CptSoundingTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_ = std::make_unique<ModelStore>();
    store_->Site.WaterTableDepth = 1.5;
    for (int s = 1; s <= kMaxCptSoundings; ++s) {
      store_->CptSettings(s) = DefaultCptSoundingSetting(store_->Site.WaterTableDepth);
    }
  }

  // Sounding k: n readings at 0.5, 1.0, .. m with qc = k + i/10, fs = 10 k, u2 = k.
  CptStatus Append(int k, int n = 3) {
    std::vector<double> depth(n), qc(n), fs(n), u2(n);
    for (int i = 0; i < n; ++i) {
      depth[i] = 0.5 * (i + 1);
      qc[i] = k + 0.1 * (i + 1);
      fs[i] = 10.0 * k;
      u2[i] = k;
    }
    const std::string name = "CPT-" + std::to_string(k);
    const std::string path = "C:\\data\\" + name + ".txt";
    return AppendCptSounding(*store_, name, path, {n, depth, qc, fs, u2});
  }

  std::unique_ptr<ModelStore> store_;
};

TEST_F(CptSoundingTableTest, AppendFillsTheNextSlot) {
  store_->CptSettings(2).Nkt = 17.0;  // left by an earlier sounding of slot 2
  ASSERT_TRUE(Append(1).Ok());
  ASSERT_TRUE(Append(2, 4).Ok());
  EXPECT_EQ(store_->CptSoundings.Count, 2);
  const CptSounding& s = store_->CptSoundings(2);
  EXPECT_EQ(s.FileName.Trimmed(), "CPT-2");
  EXPECT_EQ(s.SourcePath.Trimmed(), "C:\\data\\CPT-2.txt");
  EXPECT_EQ(s.ReadingCount, 4);
  EXPECT_EQ(s.Depth(4), 2.0);
  EXPECT_DOUBLE_EQ(s.Qc(4), 2.4);
  EXPECT_EQ(s.Fs(1), 20.0);
  EXPECT_EQ(s.U2(3), 2.0);
  EXPECT_EQ(store_->CptSettings(2).Nkt, 17.0);  // the slot's settings are not touched
}

TEST_F(CptSoundingTableTest, AppendRefusesWhatDoesNotFit) {
  for (int k = 1; k <= 10; ++k) ASSERT_TRUE(Append(k).Ok());
  EXPECT_EQ(Append(11).Code, CptStatusCode::kTableFull);
  EXPECT_EQ(store_->CptSoundings.Count, 10);

  store_->CptSoundings.Count = 0;
  std::vector<double> column(3, 1.0);
  EXPECT_EQ(AppendCptSounding(*store_, "x", "x", {4, column, column, column, column}).Code,
            CptStatusCode::kTooManyReadings);
  std::vector<double> big(kMaxCptReadings + 1, 1.0);
  EXPECT_EQ(AppendCptSounding(*store_, "x", "x", {kMaxCptReadings + 1, big, big, big, big}).Code,
            CptStatusCode::kTooManyReadings);
  EXPECT_EQ(store_->CptSoundings.Count, 0);
  // A sounding without readings is a sounding.
  EXPECT_TRUE(AppendCptSounding(*store_, "empty", "", {0, {}, {}, {}, {}}).Ok());
  EXPECT_EQ(store_->CptSoundings(1).ReadingCount, 0);
}

// Three soundings, sounding 2 with cone area ratio 0.75; deleting sounding 1
// moves sounding 2 (with its 0.75) to slot 1 and sounding 3 (with its 0.8)
// to slot 2. The freed slot 3 holds one zero reading at depth 0, no name,
// and the settings of a new project.
TEST_F(CptSoundingTableTest, DeleteMovesSettingsWithTheirSoundings) {
  for (int k = 1; k <= 3; ++k) ASSERT_TRUE(Append(k).Ok());
  store_->CptSettings(2).AreaRatio = 0.75;
  store_->CptSettings(3).Nkt = 20.0;
  ASSERT_TRUE(DeleteCptSounding(*store_, 1).Ok());

  EXPECT_EQ(store_->CptSoundings.Count, 2);
  EXPECT_EQ(store_->CptSoundings(1).FileName.Trimmed(), "CPT-2");
  EXPECT_EQ(store_->CptSoundings(2).FileName.Trimmed(), "CPT-3");
  EXPECT_EQ(store_->CptSoundings(1).SourcePath.Trimmed(), "C:\\data\\CPT-2.txt");
  EXPECT_DOUBLE_EQ(store_->CptSoundings(1).Qc(1), 2.1);
  EXPECT_EQ(store_->CptSettings(1).AreaRatio, 0.75);
  EXPECT_EQ(store_->CptSettings(2).AreaRatio, 0.8);
  EXPECT_EQ(store_->CptSettings(2).Nkt, 20.0);

  const CptSounding& freed = store_->CptSoundings(3);
  EXPECT_EQ(freed.ReadingCount, 1);
  EXPECT_EQ(freed.Depth(1), 0.0);
  EXPECT_EQ(freed.Qc(1), 0.0);
  EXPECT_EQ(freed.Fs(2), 0.0);
  EXPECT_EQ(freed.U2(3), 0.0);
  EXPECT_TRUE(freed.FileName.IsBlank());
  EXPECT_TRUE(freed.SourcePath.IsBlank());
  EXPECT_EQ(store_->CptSettings(3).Nkt, 14.0);
  EXPECT_EQ(store_->CptSettings(3).GroundwaterDepth, 1.5);

  // A sounding imported next starts with the defaults, not with what the
  // deleted sounding left.
  ASSERT_TRUE(Append(4).Ok());
  EXPECT_EQ(store_->CptSettings(3).AreaRatio, 0.8);
}

// The analysis selection and the current sounding keep naming the same
// sounding; a deleted selection is cleared with its profile.
TEST_F(CptSoundingTableTest, DeleteRenumbersTheSelection) {
  for (int k = 1; k <= 3; ++k) ASSERT_TRUE(Append(k).Ok());
  ASSERT_TRUE(SelectCptForAnalysis(*store_, 3, 1.0).Ok());
  store_->CurrentCpt.CurrentSounding = 3;
  ASSERT_TRUE(DeleteCptSounding(*store_, 1).Ok());
  EXPECT_EQ(store_->CptProfile.Selection, 2);
  EXPECT_EQ(store_->CurrentCpt.CurrentSounding, 2);
  EXPECT_DOUBLE_EQ(store_->CptProfile.Qc(1), 3.1);  // still the copy of the same sounding

  ASSERT_TRUE(DeleteCptSounding(*store_, 2).Ok());  // the selected one
  EXPECT_EQ(store_->CptProfile.Selection, 0);
  EXPECT_EQ(store_->CurrentCpt.CurrentSounding, 0);
  EXPECT_EQ(store_->CptProfile.PointCount, 2);
  EXPECT_EQ(store_->CptProfile.Qc(1), 0.0);

  ASSERT_TRUE(Append(5).Ok());
  ASSERT_TRUE(SelectCptForAnalysis(*store_, 1, 0.0).Ok());
  ASSERT_TRUE(DeleteCptSounding(*store_, 2).Ok());  // after the selected one
  EXPECT_EQ(store_->CptProfile.Selection, 1);
}

TEST_F(CptSoundingTableTest, DeleteOutsideTheTableChangesNothing) {
  ASSERT_TRUE(Append(1).Ok());
  EXPECT_EQ(DeleteCptSounding(*store_, 0).Code, CptStatusCode::kNoSuchSounding);
  EXPECT_EQ(DeleteCptSounding(*store_, 2).Code, CptStatusCode::kNoSuchSounding);
  EXPECT_EQ(store_->CptSoundings.Count, 1);
  ASSERT_TRUE(DeleteCptSounding(*store_, 1).Ok());
  EXPECT_EQ(store_->CptSoundings.Count, 0);
  EXPECT_EQ(DeleteCptSounding(*store_, 1).Code, CptStatusCode::kNoSuchSounding);
}

// Choosing the analysis sounding: the profile is the sounding's depths and
// qc with their largest qc, and the analysis uses the CPT (source 0); "None"
// gives the empty profile and the soil layers (source 1).
TEST_F(CptSoundingTableTest, SelectForAnalysis) {
  ASSERT_TRUE(Append(1).Ok());
  ASSERT_TRUE(Append(2, 5).Ok());
  ASSERT_TRUE(SelectCptForAnalysis(*store_, 2, 2.5).Ok());
  const CptAnalysisProfile& p = store_->CptProfile;
  EXPECT_EQ(p.Selection, 2);
  EXPECT_EQ(p.TopDepth, 2.5);
  EXPECT_EQ(p.PointCount, 5);
  EXPECT_EQ(p.Depth(5), 2.5);
  EXPECT_DOUBLE_EQ(p.MaxQc, 2.5);
  EXPECT_EQ(store_->Options.SoilDataSource, 0);

  ASSERT_TRUE(SelectCptForAnalysis(*store_, 0, 2.5).Ok());
  EXPECT_EQ(p.PointCount, 2);
  EXPECT_EQ(p.Depth(1), 0.0);
  EXPECT_EQ(p.Qc(2), 0.0);
  EXPECT_EQ(store_->Options.SoilDataSource, 1);

  EXPECT_EQ(SelectCptForAnalysis(*store_, 3, 0.0).Code, CptStatusCode::kInvalidSelection);
  EXPECT_EQ(SelectCptForAnalysis(*store_, -1, 0.0).Code, CptStatusCode::kInvalidSelection);
  EXPECT_EQ(SelectCptForAnalysis(*store_, 1, -0.1).Code, CptStatusCode::kInvalidOffset);
  EXPECT_EQ(p.Selection, 0);
}

// A rebuild with a sounding of no readings has the most negative double as
// its largest qc; a selection naming no sounding is cleared.
TEST_F(CptSoundingTableTest, RebuildEdgeCases) {
  ASSERT_TRUE(AppendCptSounding(*store_, "empty", "", {0, {}, {}, {}, {}}).Ok());
  store_->CptProfile.Selection = 1;
  RebuildCptAnalysisProfile(*store_);
  EXPECT_EQ(store_->CptProfile.PointCount, 0);
  EXPECT_EQ(store_->CptProfile.MaxQc, std::numeric_limits<double>::lowest());
  store_->CptProfile.Selection = 4;
  RebuildCptAnalysisProfile(*store_);
  EXPECT_EQ(store_->CptProfile.Selection, 0);
  EXPECT_EQ(store_->CptProfile.PointCount, 2);
}

}  // namespace
}  // namespace quelmar
