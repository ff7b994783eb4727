// The sketches beside the fields of "Define Soil Layers" and "Define Pile
// Section", drawn into the dialogs' own pictures, held to the chart checker's
// rule (every text inside the picture, apart from the others, crossed by no
// line) and to their own places: in the soil column each level beside its
// own boundary line, each layer's number and name inside the layer's own
// band, the water depth beside its dimension and the top level always
// written; the section sketches' labels at the design's size.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "chart_text_check.h"
#include "input/pile/pile_section_dialog.h"
#include "input/pile/section_sketches.h"
#include "kit/graphics/graphics_queries.h"
#include "model/model_defaults.h"
#include "results/plots/plots_test_support.h"
#include "views/core/ground_profile_texts.h"
#include "views/dialog_sketches.h"
#include "views/sketch_labels.h"

namespace quelmar::testing {
namespace {

constexpr int kNavy = KitRgb(0, 0, 128);
constexpr int kDepthMagenta = KitRgb(191, 0, 191);

// EXCEPTIONS: texts that cannot keep the rule in full where the design puts
// them, each with its reason.
// - "Area, Ab" of the user-defined section: the design writes it at (0, -9),
//   on the loading arrow, and in the dialog's 98 x 106 picture no spot clear
//   of the arrow, the outline and the other two labels holds it at its own
//   size; it is written smaller there (never below the sketches' floor).
struct SmallerLabel {
  int kind;
  const char* text;
};
constexpr SmallerLabel kSmallerLabels[] = {{7, "Area, Ab"}};

struct SoilScene {
  const char* name;
  std::vector<double> thickness;  // m, from the top
  double water;                   // m below the pile head
  double elevation;               // of the pile head, m
  bool longNames = false;         // names as a site investigation gives them
};

// Thin top layers with the water table inside or just under them, sixteen
// layers of an 80 m pile, even and uneven, and forty thin layers whose
// levels do not all fit even at the smallest size.
const std::vector<SoilScene>& SoilScenes() {
  static const std::vector<SoilScene> scenes = {
      {"0.5 m top layer", {0.5, 14.5, 15.0}, 1.0, 0.0},
      {"0.5 m over 3 m, water at 0.25 m", {0.5, 3.0, 41.5}, 0.25, 0.0},
      {"11 layers of 2 m, water at 5 m", std::vector<double>(11, 2.0), 5.0, 10.0},
      {"16 even layers", std::vector<double>(16, 5.0), 3.0, 0.0},
      {"40 layers of 1 m", std::vector<double>(40, 1.0), 2.0, 0.0},
      {"16 uneven layers",
       {2.0, 1.0, 5.0, 8.0, 4.0, 6.0, 5.0, 5.0, 7.0, 3.0, 6.0, 5.0, 4.0, 7.0, 0.7, 11.3},
       12.0,
       4.0},
      // The tip's layer 0.2 m thick, deep in a 125 m profile.
      {"a 0.2 m layer at 120 m of 125 m", {20.0, 35.0, 40.0, 25.0, 0.2, 4.8}, 6.0, 0.0},
      {"23 uneven layers with long names",
       {1.3, 0.2, 2.6, 4.5, 0.9, 7.6, 0.4, 3.0, 1.1, 7.4, 0.6, 2.2,
        0.3, 5.1, 1.7, 0.8, 3.8, 0.5, 6.2, 1.4, 2.9, 0.7, 7.0},
       8.6,
       0.0,
       true},
  };
  return scenes;
}

std::unique_ptr<ModelStore> SoilModel(const SoilScene& scene) {
  auto store = std::make_unique<ModelStore>();
  NewProjectServices services;
  services.Clock = [] { return LocalDateTime{2024, 5, 17, 10, 30, 0}; };
  ResetModelToDefaults(*store, services);
  const int n = static_cast<int>(scene.thickness.size());
  store->Layers.Count = n;
  // A set of its own for every layer, so that a name tells its layer.
  store->MaterialSets.Count = n;
  for (int i = 1; i <= n; ++i) {
    store->MaterialSets(i) = store->MaterialSets(1);
    store->MaterialSets(i).Name =
        (scene.longNames ? "Medium dense fine to coarse sand " : "Clay ") +
        std::string(1, static_cast<char>('A' + i - 1));
    store->MaterialSets(i).Colour = KitRgb(200 + i, 230, 180 + i);
    store->Layers(i).Thickness = scene.thickness[static_cast<std::size_t>(i - 1)];
    store->Layers(i).MaterialSet = i;
  }
  store->Site.WaterTableDepth = scene.water;
  store->Site.PileHeadElevation = scene.elevation;
  return store;
}

// A text's ink and where it lies.
struct Ink {
  const GrPrimitive* item;
  InkBox box;
  double Middle() const { return 0.5 * (box.y1 + box.y2); }
};

class SketchReadabilityTest : public PlotsTest,
                              public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(SketchReadabilityTest, SoilColumnTextsInTheirOwnPlaces) {
  const auto [index, unitSystem] = GetParam();
  const SoilScene& scene = SoilScenes()[static_cast<std::size_t>(index)];
  SCOPED_TRACE(scene.name);
  auto store = SoilModel(scene);
  const UnitTable units = UnitsOf(unitSystem);
  WDialogLoad(kSoilLayersDialog);
  DrawSoilLayerSketch(*store, units);
  const DisplayList& list = PictureList(kSoilLayersDialog, kSoilLayersPicture);
  WDialogSelect(kSoilLayersDialog);
  IGrSelect(kTargetPicture, kSoilLayersPicture);
  const int w = IGrInfo(4), h = IGrInfo(5);
  ASSERT_GT(w, 100);
  ASSERT_GT(h, 100);
  ExpectTextsApartAndInside(list, w, h);
  ExpectTextsOnPlainGround(list, w, h, [](const GrPrimitive&) { return true; });

  // The boundaries in pixel rows (y down), from the window of the design:
  // +-40u with u = 0.013125 T, the column's top at 38u.
  const int n = static_cast<int>(scene.thickness.size());
  double T = 0.0;
  for (double t : scene.thickness) T += t;
  const double u = 0.013125 * T;
  const auto row = [&](double y) { return (40.0 * u - y) / (80.0 * u) * h; };
  std::vector<double> rows{row(38.0 * u)};
  std::vector<std::string> levels{
      FormatTrimmed(scene.elevation * units.LengthToDisplay, "(F10.2)")};
  double above = 0.0;
  for (double t : scene.thickness) {
    above += t;
    rows.push_back(row(38.0 * u - above));
    levels.push_back(FormatTrimmed((scene.elevation - above) * units.LengthToDisplay, "(F10.2)"));
  }
  std::vector<Ink> texts;
  for (const GrPrimitive& p : list.items)
    if (p.kind == GrKind::kText) texts.push_back({&p, TextInk(p, w, h)});
  const double columnLeft = 10.0 / 80.0 * w, columnRight = 25.0 / 80.0 * w;

  int levelsShown = 0, numbersShown = 0, namesShown = 0, depthsShown = 0;
  std::vector<std::pair<int, double>> numberRows;  // layer, middle row
  bool topShown = false;
  for (const Ink& t : texts) {
    const std::string& text = t.item->text;
    // Made smaller where it must, never below the floor.
    EXPECT_GE(t.item->font.cellHeight * h, views::kSketchTextFloorPixels - 1e-9) << text;
    // Nothing written on the column.
    EXPECT_TRUE(t.box.x2 < columnLeft || t.box.x1 > columnRight)
        << "\"" << text << "\" on the column";
    if (t.item->style.rgb == kNavy) {
      // A name inside its own band.
      ++namesShown;
      const int i = text.back() - 'A';
      ASSERT_TRUE(i >= 0 && i < n) << text;
      EXPECT_GE(t.box.y1, rows[static_cast<std::size_t>(i)]) << text;
      EXPECT_LE(t.box.y2, rows[static_cast<std::size_t>(i + 1)]) << text;
      continue;
    }
    if (t.item->style.rgb == kDepthMagenta) {
      // The water depth beside its dimension, which runs from the top down
      // to the water table.
      const double top = rows[0], water = row(38.0 * u - scene.water);
      ++depthsShown;
      EXPECT_EQ(text, FormatTrimmed(scene.water * units.LengthToDisplay, "(F10.2)"));
      EXPECT_LE(t.box.y1, water + 1.0) << text;
      EXPECT_GE(t.box.y2, top - 1.0) << text;
      continue;
    }
    if (t.box.x2 < columnLeft) {
      // A layer's number inside its own band; the number of a band too
      // thin for it beside the band, within its own height of it.
      ++numbersShown;
      const int i = std::atoi(text.c_str());
      ASSERT_TRUE(i >= 1 && i <= n) << text;
      const double top = rows[static_cast<std::size_t>(i - 1)],
                   bottom = rows[static_cast<std::size_t>(i)];
      const double em = t.item->font.cellHeight * h;
      const double reach = bottom - top < em ? 1.5 * em : 0.0;
      EXPECT_GE(t.box.y1, top - reach) << "number " << text;
      EXPECT_LE(t.box.y2, bottom + reach) << "number " << text;
      numberRows.push_back({i, t.Middle()});
      continue;
    }
    // A level beside its own line: the line runs through the level's
    // height, and no other line is nearer to the level's middle.
    const auto k =
        static_cast<std::size_t>(std::find(levels.begin(), levels.end(), text) - levels.begin());
    ASSERT_LT(k, levels.size()) << "\"" << text << "\" is no level of the column";
    ++levelsShown;
    if (k == 0) topShown = true;
    EXPECT_LE(t.box.y1, rows[k] + 0.5) << "level " << text;
    EXPECT_GE(t.box.y2, rows[k] - 0.5) << "level " << text;
    for (std::size_t j = 0; j < rows.size(); ++j) {
      if (j == k) continue;
      EXPECT_GT(std::fabs(t.Middle() - rows[j]), std::fabs(t.Middle() - rows[k]))
          << "level " << text << " nearer to " << levels[j];
    }
  }
  EXPECT_TRUE(topShown) << "the top level " << levels[0];
  // The numbers in the order of the layers, down the picture.
  std::sort(numberRows.begin(), numberRows.end());
  for (std::size_t k = 1; k < numberRows.size(); ++k)
    EXPECT_GT(numberRows[k].second, numberRows[k - 1].second)
        << "number " << numberRows[k].first << " above " << numberRows[k - 1].first;
  // In the deep profile the thin layer keeps its number (beside its band)
  // and the level of its top.
  if (scene.thickness.size() == 6) {
    EXPECT_EQ(numbersShown, n) << "every layer of the deep profile has its number";
    bool thinTop = false;  // -120.00 m, the thin layer's top
    for (const Ink& t : texts) thinTop = thinTop || t.item->text == levels[4];
    EXPECT_TRUE(thinTop) << "the level of the thin layer's top, " << levels[4];
  }
  // Where every band is 20 pixels high or more (16 even layers: 22), every
  // text is written; elsewhere none of the thick layers loses its own.
  const double thinnest = *std::min_element(scene.thickness.begin(), scene.thickness.end());
  if (thinnest / (80.0 * u) * h >= 20.0) {
    EXPECT_EQ(levelsShown, n + 1);
    EXPECT_EQ(numbersShown, n);
    EXPECT_EQ(namesShown, n);
    EXPECT_EQ(depthsShown, 1);
  } else {
    int thick = 0;
    for (double t : scene.thickness) thick += t >= 0.1 * T ? 1 : 0;
    EXPECT_GE(numbersShown, thick);
    EXPECT_GE(namesShown, thick);
    EXPECT_GE(levelsShown, thick + 1);
  }
  if (const char* folder = std::getenv("QUELMAR_CHART_PICTURES"))
    RenderDisplayList(list, w, h)
        .save(QString::fromStdString(std::string(folder) + "/soil_sketch_" + std::to_string(index) +
                                     "_" + std::to_string(unitSystem) + ".png"));
}

INSTANTIATE_TEST_SUITE_P(SoilScenes, SketchReadabilityTest,
                         ::testing::Combine(::testing::Range(0,
                                                             static_cast<int>(SoilScenes().size())),
                                            ::testing::Values(kUnitsSI, kUnitsEnglish)));

// Each section kind's sketch in the dialog's picture (the sketches read no
// units: one drawing serves SI and English): the texts kept apart, inside
// and off the lines, and every label at the design's size of its kind.
class SectionSketchReadabilityTest : public PlotsTest {};

TEST_F(SectionSketchReadabilityTest, LabelsAtTheDesignsSizeApartAndOffTheLines) {
  // Character heights of the labels by kind, as fractions of the picture.
  const double heights[] = {0.128581, 0.128581, 0.126244, 0.126244, 0.126244, 0.122035, 0.126244};
  const int labelCounts[] = {1, 2, 1, 4, 4, 2, 3};
  for (int kind = 1; kind <= 7; ++kind) {
    SCOPED_TRACE(::testing::Message() << "kind " << kind);
    WDialogLoad(kPileSectionDialog);
    DrawSectionSketch(kind);
    const DisplayList& list = PictureList(kPileSectionDialog, kSectionSketchPicture);
    WDialogSelect(kPileSectionDialog);
    IGrSelect(kTargetPicture, kSectionSketchPicture);
    const int w = IGrInfo(4), h = IGrInfo(5);
    ASSERT_GT(w, 50);
    ExpectTextsApartAndInside(list, w, h);
    ExpectTextsOnPlainGround(list, w, h, [](const GrPrimitive&) { return true; });
    int labels = 0;
    for (const GrPrimitive& p : list.items) {
      if (p.kind != GrKind::kText) continue;
      ++labels;
      const bool excepted = std::any_of(
          std::begin(kSmallerLabels), std::end(kSmallerLabels), [&](const SmallerLabel& e) {
            return e.kind == kind && p.text == std::string(e.text).substr(0, p.text.size());
          });
      if (excepted)
        EXPECT_GE(p.font.cellHeight * h, views::kSketchTextFloorPixels) << p.text;
      else
        EXPECT_NEAR(p.font.cellHeight, heights[kind - 1], 1e-9) << p.text;
    }
    // Every label once, whole or in two lines.
    EXPECT_GE(labels, labelCounts[kind - 1]);
    EXPECT_LE(labels, 2 * labelCounts[kind - 1]);
    if (const char* folder = std::getenv("QUELMAR_CHART_PICTURES"))
      RenderDisplayList(list, w, h)
          .save(QString::fromStdString(std::string(folder) + "/section_sketch_" +
                                       std::to_string(kind) + ".png"));
  }
}

}  // namespace
}  // namespace quelmar::testing
