// The printed page of the ground profile (area 0.1..0.95, outlined arrow
// heads, hard-copy width 3 after the axial-force head, the printed load
// case), the qc profile of the chosen CPT and the ruler of a negative top
// level.
#include <algorithm>
#include <deque>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/graphics/hardcopy.h"
#include "model/section_properties.h"
#include "views/ground_profile.h"
#include "views/core/ground_profile_texts.h"
#include "views/views_test_support.h"
#include "process_temp_path.h"

namespace quelmar::testing {
namespace {

constexpr double kTol = 1e-4;
constexpr int kDarkGrey = KitRgb(60, 60, 60);

class GroundProfileCopiesTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    folder = quelmar::ProcessTempPath("quelmar_views_print");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    DrawingTest::TearDown();
    std::filesystem::remove_all(folder);
  }
  // Prints load case `loadCase` as Print Current Graph does; the page's list.
  const DisplayList& Print(int loadCase) {
    // A file of its own for each print: the driver asks before it replaces one.
    const std::string file = "profile" + (printed++ > 0 ? std::to_string(printed) : "") + ".svg";
    KitTest::AnswerHardcopyOptions(kDriverSvg, (folder / file).string());
    EXPECT_EQ(WHardcopyOptions(), 1);
    IGrInit("HP");
    for (int code : {34, 36, 35, 37}) IGrHardcopyOption(code, 20);
    IGrHardcopy("Quelmar Ground Profile");
    sectionsWhole =
        DrawGroundProfileForPrint(ModelViewContext{*store, units, options, 10}, loadCase);
    IGrEndPage();
    IGrHardcopy("S");
    IGrInit("P");
    EXPECT_EQ(LastHardcopy().pages.size(), 1u);
    return LastHardcopy().pages.front();
  }

  std::filesystem::path folder;
  std::unique_ptr<ModelStore> store = NewProjectModel();
  UnitTable units = UnitsOf(kUnitsSI);
  ModelViewDisplayOptions options;
  bool sectionsWhole = false;  // what the last print said of the sections' texts
  int printed = 0;
};

TEST_F(GroundProfileCopiesTest, ThePrintedPageHoldsThePictureOfItsLoadCase) {
  store->LoadCases.Count = 2;
  store->LoadCases(2) = store->LoadCases(1);
  store->LoadCases(2).Condition = kHeadRotationFixed;
  store->LoadCases(2).AxialLoad = 300.0;
  store->PointLoads.Count = 1;
  store->PointLoads(1) = {1, 10.0, 0.0};
  options.ViewLoadCase = 1;
  const auto before = Snapshot(*store);
  const DisplayList& page = Print(2);
  EXPECT_TRUE(Unchanged(*store, before));

  // The user window covers the page from 0.1 to 0.95: x = -42.5 at 0.1 + 0.85 x 0.075.
  const auto bands = OfKindAndColour(page, GrKind::kRectangle, KitRgb(236, 232, 156));
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_NEAR(bands[0]->device[0].x, 0.1 + 0.85 * 0.075, 1e-9);
  // y = 0 (the top level) lies 6 / 37.5 of the height below the top.
  EXPECT_NEAR(bands[0]->device[2].y, 0.95 - 0.85 * 6.0 / 37.5, 1e-6);

  // Load case 2: its axial force, rigid head so no moment, and its number in the summary.
  EXPECT_NE(TextNamed(page, "Axial Force = 300.00 kN"), nullptr);
  EXPECT_TRUE(TextsStartingWith(page, "Bending Moment").empty());
  EXPECT_NE(AllTexts(page).find("Load Name: Load Case 2"), std::string::npos);

  // The axial head: a solid triangle, then its three edges; from it on
  // lines print with hard-copy width 3, before it with the width in force.
  std::size_t head = page.items.size();
  for (std::size_t i = 0; i < page.items.size(); ++i) {
    const GrPrimitive& p = page.items[i];
    if (p.kind == GrKind::kPolygon && p.style.rgb == kDarkGrey && std::fabs(p.user[0].x) < kTol) {
      head = i;
      break;
    }
  }
  ASSERT_LT(head + 3, page.items.size());
  const GrPrimitive& triangle = page.items[head];
  EXPECT_EQ(triangle.style.hardcopyWidth, 3);
  for (int e = 0; e < 3; ++e) {
    const GrPrimitive& edge = page.items[head + 1 + e];
    ASSERT_EQ(edge.kind, GrKind::kPolyline);
    EXPECT_NEAR(edge.user[0].x, triangle.user[e].x, kTol);
    EXPECT_NEAR(edge.user[1].y, triangle.user[(e + 1) % 3].y, kTol);
  }
  EXPECT_NE(page.items[head - 1].style.hardcopyWidth, 3);  // the shaft, drawn before it
  // The point load's head, drawn later, is outlined and printed with width 3.
  const auto loadHeads = OfKindAndColour(page, GrKind::kPolygon, KitRgb(0, 128, 255));
  ASSERT_EQ(loadHeads.size(), 1u);
  EXPECT_EQ(loadHeads[0]->style.hardcopyWidth, 3);
  const auto loadLines = OfKindAndColour(page, GrKind::kPolyline, KitRgb(0, 128, 255));
  EXPECT_EQ(loadLines.size(), 4u);  // three edges and the shaft
}

TEST_F(GroundProfileCopiesTest, PrintedLineLoadsOutlineTheUpperHeadsOnly) {
  ASSERT_GE(store->Options.PileElementCount, 5);
  // 10 kN/m at nodes 2, 3 and 4: q = 0, 10, 10, 10, 0 at nodes 1..5. The
  // four elements draw 1 + 2 + 2 + 1 = 6 heads, of which the three at an
  // element's upper end are outlined (9 edges); each head has its shaft (6)
  // and each element the line through its tails (4): 19 lines.
  store->LineLoads.Count = 3;
  for (int r = 1; r <= 3; ++r) store->LineLoads(r) = {r + 1, 10.0};
  const DisplayList& page = Print(1);
  constexpr int kLineLoadBlue = KitRgb(0, 102, 204);
  EXPECT_EQ(OfKindAndColour(page, GrKind::kPolygon, kLineLoadBlue).size(), 6u);
  EXPECT_EQ(OfKindAndColour(page, GrKind::kPolyline, kLineLoadBlue).size(), 19u);
}

TEST_F(GroundProfileCopiesTest, WithoutAnAxialForceThePrintKeepsItsWidth) {
  store->LoadCases(1).AxialLoad = 0.0;
  const DisplayList& page = Print(5);  // held to load case 1
  for (const GrPrimitive& p : page.items) EXPECT_NE(p.style.hardcopyWidth, 3);
  EXPECT_NE(AllTexts(page).find("Load Name: Load Case 1"), std::string::npos);
}

// The page tells whether it writes every section's dimensions and length
// (the report follows it with the sections' pages where it does not); where
// it says so, each of them stands on it. A section whose dimension stands
// on the page but whose length finds no room is not written whole.
TEST_F(GroundProfileCopiesTest, ThePrintedPageTellsWhetherItKeepsEverySectionsDimensions) {
  const auto threeKinds = [](ModelStore& s) {
    s.Sections.Count = 3;
    s.Sections(1).Length = 10.0;
    s.Sections(2) = s.Sections(1);
    s.Sections(2).Kind = kSectionPipe;
    s.Sections(2).Dimensions(2) = 0.8 * s.Sections(2).Dimensions(1);
    s.Sections(3) = s.Sections(1);
    s.Sections(3).Kind = kSectionHStrongAxis;
    for (int k = 1; k <= 4; ++k) s.Sections(3).Dimensions(k) = 0.1 * k;
  };
  const struct {
    const char* name;
    std::function<void(ModelStore&, ModelViewDisplayOptions&)> change;
    bool whole;
    // A section whose dimensions stand on the page but its length does not.
    int lengthOnlyDropped = 0;
  } cases[] = {
      {"one section", [](ModelStore&, ModelViewDisplayOptions&) {}, true},
      {"three sections of three kinds",
       [&](ModelStore& s, ModelViewDisplayOptions&) { threeKinds(s); }, true},
      {"the sections' texts hidden",
       [&](ModelStore& s, ModelViewDisplayOptions& o) {
         threeKinds(s);
         o.ShowPileLength = 0;
       },
       false},
      {"a section of 2 cm between two others",
       [&](ModelStore& s, ModelViewDisplayOptions&) {
         threeKinds(s);
         s.Sections(2).Length = 0.02;
       },
       false},
      {"no section", [](ModelStore& s, ModelViewDisplayOptions&) { s.Sections.Count = 0; }, true},
      // Its line drawn thick leaves its length no room beside the pile,
      // and the layers' names none left of its line.
      {"a circular section of 80 cm between two others, drawn 20 thick",
       [](ModelStore& s, ModelViewDisplayOptions& o) {
         s.Sections.Count = 3;
         s.Sections(1).Length = 10.0;
         s.Sections(2) = s.Sections(1);
         s.Sections(2).Length = 0.8;
         s.Sections(2).Dimensions(1) = 0.9;
         s.Sections(3) = s.Sections(1);
         s.Sections(3).Dimensions(1) = 0.7;
         for (int i = 1; i <= 3; ++i) s.Sections(i).LineThickness = 20;
         o.ShowLayerName = 1;
       },
       false, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    store = NewProjectModel();
    options = ModelViewDisplayOptions{};
    c.change(*store, options);
    const DisplayList& page = Print(1);
    EXPECT_EQ(sectionsWhole, c.whole);
    if (!c.whole && c.lengthOnlyDropped == 0) continue;
    std::string words = " " + AllTexts(page) + " ";
    std::replace(words.begin(), words.end(), '\r', ' ');
    for (int i = 1; i <= store->Sections.Count; ++i) {
      const std::string text = PileSectionText(store->Sections(i), units);
      for (std::size_t from = text.find('\r'); from != std::string::npos;) {
        const std::size_t to = text.find('\r', from + 1);
        const std::string line =
            text.substr(from + 1, to == std::string::npos ? to : to - from - 1);
        EXPECT_NE(words.find(" " + line + " "), std::string::npos) << line;
        from = to;
      }
      const std::string length =
          FormatTrimmed(static_cast<float>(store->Sections(i).Length), "(F6.2)") + " m";
      EXPECT_EQ(words.find(" " + length + " ") != std::string::npos, i != c.lengthOnlyDropped)
          << length;
    }
  }
}

TEST_F(GroundProfileCopiesTest, TheQcProfileOfTheChosenSounding) {
  UsePicture(kGroundProfileDialog);
  // A sounding of four readings chosen for the analysis 2 m below the head.
  store->CptSoundings.Count = 1;
  store->CptSoundings(1).FileName = "  CPT-01 ";
  store->CptSoundings(1).SourcePath = "/data/cpt/c01.txt";
  store->CptProfile.Selection = 1;
  store->CptProfile.TopDepth = 2.0;
  store->CptProfile.PointCount = 4;
  const double depth[] = {0.0, 10.0, 20.0, 40.0};
  const double qc[] = {-1.0, 6.0, 12.0, 20.0};
  for (int i = 1; i <= 4; ++i) {
    store->CptProfile.Depth(i) = depth[i - 1];
    store->CptProfile.Qc(i) = qc[i - 1];
  }
  store->CptProfile.MaxQc = 12.0;
  options.CptProfileColour = KitRgb(128, 0, 255);
  DrawGroundProfile(ModelViewContext{*store, units, options, 10}, 0);
  const DisplayList& list = PictureList(kGroundProfileDialog, kGroundProfilePicture);

  // The CPT reaches 2 + 40 = 42 m, below the 30 m of soil: D = 42.
  const double D = 42.0, yb = -42.0;
  // qmax 12 -> label step 3: 0.0, 3.0, .., 15.0 at x = 0, 5, .., 25; where
  // neighbours would touch only every second (third) station from 0.0 on
  // carries its number, each where its value is.
  std::vector<int> written;
  for (int k = 0; k <= 5; ++k) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 3.0 * k);
    const GrPrimitive* label = TextNamed(list, text);
    if (label == nullptr) continue;
    written.push_back(k);
    EXPECT_NEAR(label->user[0].x, 5.0 * k, kTol);
    // At 0.0275 D below the axis, or lower where the number is tall enough
    // to reach its tick (0.015 D long).
    EXPECT_LE(label->user[0].y, yb - 0.0275 * D + kTol);
    EXPECT_GT(label->user[0].y, yb - 0.05 * D);
  }
  ASSERT_GE(written.size(), 2u);
  EXPECT_EQ(written[0], 0);
  for (std::size_t i = 1; i < written.size(); ++i)
    EXPECT_EQ(written[i] - written[i - 1], written[1]) << "every k-th station";
  const GrPrimitive* title = TextNamed(list, "Cone tip resistance, qc (MPa)");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->align, 2);
  // The profile: x = 5 q / 3 with q held to 0..qmax; y = -(depth + 2),
  // drawn whole from its first point to its last (the section text keeps
  // clear of it instead of cutting a gap out of it).
  const auto profile = OfKindAndColour(list, GrKind::kPolyline, KitRgb(128, 0, 255));
  ASSERT_EQ(profile.size(), 2u);  // the line and the legend sample
  const auto onLine = [](const GrPoint& p) {
    if (p.y >= -12.0) return std::fabs(p.x - (-(p.y + 2.0))) < kTol;  // x = 10 per 10 m
    if (p.y >= -22.0) return std::fabs(p.x - (10.0 - (p.y + 12.0))) < kTol;
    return std::fabs(p.x - 20.0) < kTol;
  };
  for (const GrPoint& p : profile[0]->user) EXPECT_TRUE(onLine(p)) << p.x << ", " << p.y;
  EXPECT_NEAR(profile[0]->user.front().x, 0.0, kTol);
  EXPECT_NEAR(profile[0]->user.front().y, -2.0, kTol);
  EXPECT_NEAR(profile[0]->user.back().x, 20.0, kTol);
  EXPECT_NEAR(profile[0]->user.back().y, -42.0, kTol);
  EXPECT_NEAR(profile[1]->user[0].x, 22.5, kTol);
  EXPECT_NEAR(profile[1]->user[1].x, 30.0, kTol);
  const GrPrimitive* legend = TextNamed(list, "CPT-01");
  ASSERT_NE(legend, nullptr);
  EXPECT_NEAR(legend->user[0].x, 31.25, kTol);
  // The legend's row, 0.05 span above the ground, would cross the pile-head
  // moment's text (0.06 span up, from 0.065 H on): it stands a line above
  // that text instead, its sample beside its name.
  const GrPrimitive* moment = TextNamed(list, "Bending Moment = 50.00 kN.m");
  ASSERT_NE(moment, nullptr);
  EXPECT_NEAR(moment->user[0].y, 0.06 * 1.25 * D, kTol);
  EXPECT_GT(legend->user[0].y, moment->user[0].y + 0.01 * 1.25 * D);
  EXPECT_NEAR(profile[1]->user[0].y, legend->user[0].y, kTol);
  // The CPT grid of the ruler: 0.01 D = 0.42 -> s1 = 0.2, labels every 2
  // from 0 to -42 (22 ticks); all but the first and last get a light grey
  // line from 0 to 25, dash-dot-dot (type 4), drawn whole: the toe's number
  // and the section text keep clear of them.
  int grid = 0, cut = 0, besideToe = 0;
  for (const GrPrimitive* p : OfKindAndColour(list, GrKind::kPolyline, KitRgb(192, 192, 192))) {
    if (std::fabs(p->user[0].y - p->user[1].y) > kTol) continue;
    if (std::fabs(p->user[0].x) > kTol) {
      if (std::fabs(p->user[1].x - 25.0) < kTol && p->user[0].x > 2.0) ++besideToe;
      continue;
    }
    if (std::fabs(p->user[1].x - 25.0) < kTol)
      ++grid;
    else if (p->user[1].x < 2.5)
      ++cut;
  }
  EXPECT_EQ(cut, 0);
  EXPECT_EQ(besideToe, 0);
  EXPECT_EQ(grid, 20);
}

TEST_F(GroundProfileCopiesTest, RulerBelowZeroStartsOneStepDown) {
  UsePicture(kGroundProfileDialog);
  // Ground at -3.7 with 150 m of soil: 0.01 D = 1.5 -> s1 = 1, labels every
  // 10. t = trunc(-0.37) = 0 so the first label tick is at (0 - 1) x 10 =
  // -10; the first minor tick at trunc(-3.7) - 1 = -4.
  store->Site.PileHeadElevation = -3.7;
  store->Layers(1).Thickness = 150.0;
  DrawGroundProfile(ModelViewContext{*store, units, options, 10}, 0);
  const DisplayList& list = PictureList(kGroundProfileDialog, kGroundProfilePicture);
  EXPECT_NE(TextNamed(list, "-10.00"), nullptr);
  for (const GrPrimitive* p : TextsStartingWith(list, "0.00"))
    EXPECT_FALSE(p->align == 2 && p->user[0].x < -45.5);  // no ruler label at 0
  // trunc(150 / 10) = 15 labels: -10 .. -150.
  EXPECT_NE(TextNamed(list, "-150.00"), nullptr);
  EXPECT_EQ(TextNamed(list, "-160.00"), nullptr);
  // The first minor tick: from -H + 0.7 W = -44.75, 0.1 W = 0.75 long.
  EXPECT_NE(LineBetween(list, -44.75, -4.0, -44.0, -4.0), nullptr);
}

}  // namespace
}  // namespace quelmar::testing
