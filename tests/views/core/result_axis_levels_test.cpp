// Preset axis levels of the results charts from the profiles of a run: the
// per-load-case scaling, slot 0 over every load case with the Pu envelope,
// and the slots left alone.
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <memory>
#include <utility>

#include "model/model_store.h"
#include "views/core/result_axis_levels.h"

namespace quelmar {
namespace {

// A profile of a quantity of a load case: a straight line from `top` at
// node 0 to `bottom` at the last node.
struct FakeResults {
  std::map<std::pair<int, int>, std::pair<float, float>> lines;  // (case, q) -> (top, bottom)

  ResultProfileExtractor Extractor() const {
    return [this](std::span<float> v, std::span<float> d, int n, int c, int q) {
      const auto it = lines.find({c, q});
      for (int i = 0; i < n; ++i) {
        const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        v[static_cast<std::size_t>(i)] =
            it == lines.end() ? 0.0f
                              : it->second.first + t * (it->second.second - it->second.first);
        d[static_cast<std::size_t>(i)] = static_cast<float>(i);
      }
    };
  }
};

double Level(const ResultAxisLevelTable& t, int slot, int q, int k) { return t(slot)(q, k + 1); }

class ResultAxisLevelsTest : public ::testing::Test {
 protected:
  std::unique_ptr<ModelStore> store = std::make_unique<ModelStore>();
  ResultAxisLevelTable& levels() { return store->AxisLevels; }
};

TEST_F(ResultAxisLevelsTest, PerLoadCaseScaling) {
  FakeResults r;
  r.lines[{1, 2}] = {0.0f, 0.004f};    // rotation x 1000 -> 0..4: step 0.8 (d = 0.667 -> 0.8)
  r.lines[{1, 3}] = {0.0f, 25000.0f};  // moment above 10000 -> 0..25: d = 4.17 -> 5, upper 30
  r.lines[{1, 1}] = {0.0f, 0.005f};    // exactly 0.005: not scaled; d = 8.3e-4 -> 1e-3
  r.lines[{2, 1}] = {0.0f, 0.0049f};   // below 0.005: x 1000 -> 0..4.9: d = 0.817 -> 1
  // Ks x 0.001 (single precision: 50.000002) -> d = 8.33 -> 10, upper 60.
  r.lines[{1, 7}] = {0.0f, 50000.0f};
  ComputeLoadCaseResultLevels(10, 2, r.Extractor(), levels());
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(Level(levels(), 1, 2, k), static_cast<double>(0.0f + k * 0.8f)) << k;
    EXPECT_EQ(Level(levels(), 1, 3, k), 5.0 * k);
    EXPECT_EQ(Level(levels(), 1, 1, k), static_cast<double>(k * 0.001f));
    EXPECT_EQ(Level(levels(), 2, 1, k), 1.0 * k);
    EXPECT_EQ(Level(levels(), 1, 7, k), 10.0 * k);
    // All-zero results: lo = hi = 0 gives -1, 0, .., 5.
    EXPECT_EQ(Level(levels(), 1, 4, k), -1.0 + k);
  }
}

TEST_F(ResultAxisLevelsTest, SlotZeroIsUnscaledAndHoldsThePuEnvelope) {
  FakeResults r;
  r.lines[{1, 2}] = {0.0f, 0.004f};    // unscaled: d = 6.67e-4 -> 8e-4
  r.lines[{1, 3}] = {0.0f, 25000.0f};  // d = 4167 -> 5000
  r.lines[{2, 3}] = {-100.0f, 0.0f};
  // SR within the Pu envelope of load case 1 (Pu up to 300): the slot spans
  // -300..300 at least: d = 100 -> 100, lower -300, upper 300.
  r.lines[{1, 5}] = {-50.0f, 80.0f};
  r.lines[{2, 5}] = {20.0f, -10.0f};
  r.lines[{1, 6}] = {0.0f, 300.0f};
  r.lines[{2, 6}] = {0.0f, 900.0f};  // Pu of load case 2 does not enter SR's slot
  ComputeProfileResultLevels(10, 2, r.Extractor(), levels());
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(Level(levels(), 0, 2, k), static_cast<double>(0.0f + k * 0.0008f));
    // -100..25000: d = 4183 -> 5000, floor(-0.02) = -1 -> -5000, upper 25000.
    EXPECT_EQ(Level(levels(), 0, 3, k), -5000.0 + 5000.0 * k);
    EXPECT_EQ(Level(levels(), 0, 5, k), -300.0 + 100.0 * k);
  }
}

TEST_F(ResultAxisLevelsTest, SlotsAboveTheCountAndEmptyModelsAreLeftAlone) {
  for (int c = 0; c <= kMaxLoadCases; ++c) levels()(c).Fill(42.0);
  FakeResults r;
  ComputeLoadCaseResultLevels(10, 3, r.Extractor(), levels());
  EXPECT_EQ(Level(levels(), 3, 1, 0), -1.0);
  EXPECT_EQ(Level(levels(), 4, 1, 0), 42.0);
  EXPECT_EQ(Level(levels(), 100, 11, 6), 42.0);
  EXPECT_EQ(Level(levels(), 0, 1, 0), 42.0);  // slot 0 is the other routine's
  ComputeProfileResultLevels(10, 0, r.Extractor(), levels());
  EXPECT_EQ(Level(levels(), 0, 1, 0), 42.0);
  // A load-case count beyond the table is held to it; no extractor reads zeros.
  ComputeLoadCaseResultLevels(-5, 1000, ResultProfileExtractor(), levels());
  EXPECT_EQ(Level(levels(), 100, 11, 0), -1.0);
}

}  // namespace
}  // namespace quelmar
