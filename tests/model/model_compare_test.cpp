// Comparing a stored file with the model: the value rules (relative to |m|,
// absolute when m is 0, the divisor of the material parameters), the code of
// each item of a text project file, and a version-2.0 binary file built here
// byte by byte from its layout. A file that cannot be opened or read is an
// error the caller sees, never the end of the program.
#include "model/model_compare.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "model/program_start.h"
#include "model/text_project_file.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;

// A fixed moment in place of the real clock, so what the start model takes from the clock is the
// same on every run.
LocalDateTime Morning() { return {2024, 3, 5, 7, 8, 9}; }

// Builds a new store on each call, so a change made to one model, or output nodes taken over from
// a file, cannot reach the next case.
std::unique_ptr<ModelStore> StartedStore() {
  auto store = std::make_unique<ModelStore>();
  NewProjectServices services;
  services.Clock = Morning;
  ResetModelToProgramStart(*store, services);
  return store;
}

// Runs the two writing steps, model to data and data to text. They are checked with EXPECT because
// ASSERT returns without a value and so cannot stand in a function that returns one. After a
// failure the caller still gets the string, but the test is already marked as failed.
std::string TextOf(const ModelStore& store) {
  TextProjectData data;
  std::string reason, text;
  EXPECT_TRUE(ExtractTextProjectData(store, data, reason)) << reason;
  EXPECT_TRUE(FormatTextProjectFile(data, text, reason)) << reason;
  return text;
}

TEST(CompareRules, RealsAreRelativeToTheModelMagnitude) {
  struct Case {
    double file, model;
    bool differs;
  };
  // The limit is |f - m| / |m| <= 0.001. The pair 1e-9 and 1e-12 differs by less than 1e-9, which
  // an absolute test would pass, yet that is 999 times m. NaN on either side counts as a
  // difference, while two equal infinities agree although their difference is NaN.
  const Case reals[] = {
      {100.05, 100.0, false},  // 0.0005 relative
      {100.2, 100.0, true},    // 0.002 relative
      {-100.05, -100.0, false},
      {-100.2, -100.0, true},  // a negative model value is no longer blind
      {-50.0, -100.0, true},
      {0.0, 0.0, false},
      {0.0005, 0.0, false},  // m = 0: absolute, |f| <= 0.001 agrees
      {-0.002, 0.0, true},
      {1e-9, 1e-12, true},  // a tiny m is still relative
      {std::numeric_limits<double>::quiet_NaN(), 1.0, true},
      {1.0, std::numeric_limits<double>::quiet_NaN(), true},
      {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), false},
  };
  for (const Case& c : reals)
    EXPECT_EQ(RealValuesDiffer(c.file, c.model), c.differs) << c.file << " vs " << c.model;

  // Material parameters: divisor |m| above 1e-5, else 1.
  const Case parameters[] = {
      {0.0105, 0.01, true},                                   // 0.0005 / 0.01 = 0.05
      {0.010005, 0.01, false},                                // 0.0005 relative
      {0.0005, 0.0, false},                                   // 0.0005 / 1
      {0.0015, 0.0, true},     {5e-6 + 0.0009, 5e-6, false},  // |m| <= 1e-5: 0.0009 / 1
      {-0.0105, -0.01, true},                                 // negative m: |m| = 0.01 > 1e-5
      {-30.02, -30.0, false},
  };
  // The row with m = 5e-6 shows why small values need the divisor 1: 0.0009 / 5e-6 would be 180
  // and differ, while 0.0009 / 1 stays under 0.001. This is where the rule departs from the one
  // for plain reals, which stays relative however small m is.
  for (const Case& c : parameters)
    EXPECT_EQ(ParameterValuesDiffer(c.file, c.model), c.differs) << c.file << " vs " << c.model;
}

// The shorter text counts as if filled with blanks to the length of the longer, whichever side it
// is on. "Pile A  x" still differs, because its ninth character is x where the padded text has a
// blank.
TEST(CompareRules, TextsCompareBlankPadded) {
  EXPECT_FALSE(TextsDiffer("Pile A", "Pile A      "));
  EXPECT_FALSE(TextsDiffer("Pile A    ", "Pile A"));
  EXPECT_FALSE(TextsDiffer("", "     "));
  EXPECT_TRUE(TextsDiffer("Pile A", "Pile B"));
  EXPECT_TRUE(TextsDiffer("Pile A", "Pile A  x"));
}

// One change to the model and the code it must lead to. The text is written before the change, so
// the file side holds the old value and the model side, whose magnitude is the divisor, the new
// one. Code 0 means that no difference is reported.
struct ItemCase {
  int code;
  const char* what;
  std::function<void(ModelStore&)> change;
};

// Writes the text of `base`, changes the model, and expects `code`.
void ExpectCodes(const std::function<void(ModelStore&)>& base, const std::vector<ItemCase>& cases) {
  // The comparison before the change must give 0; otherwise a code seen later could come from the
  // base and not from the change. ASSERT leaves this helper at the first bad base, so the
  // remaining cases of that list are skipped, but the calling test goes on after the call.
  for (const ItemCase& c : cases) {
    auto store = StartedStore();
    base(*store);
    const std::string text = TextOf(*store);
    ASSERT_EQ(CompareTextProjectWithModel(text, *store).Code, 0) << "base of " << c.what;
    c.change(*store);
    const ModelCompareResult result = CompareTextProjectWithModel(text, *store);
    EXPECT_EQ(result.Status, ModelCompareStatus::kCompared) << c.what << ": " << result.Reason;
    EXPECT_EQ(result.Code, c.code) << c.what;
  }
}

TEST(CompareTextFile, EachItemOfTheDefaultModelHasItsCode) {
  // Values near the limit are chosen in pairs. Against the stored deflection 5.0, a model value of
  // 5.004 is 0.0008 off and agrees, while 5.01 is 0.002 off and gives 23. For the stored parameter
  // 30.0, 30.02 is 0.0007 off and 30.1 is 0.0033 off. Code 396 stands for two items, so a code
  // does not always name a single one.
  ExpectCodes(
      [](ModelStore&) {},
      {
          {0, "the date is not compared", [](ModelStore& s) { s.TitleBlock.Date = "01 Jan 2000"; }},
          {0, "deflection within 0.001", [](ModelStore& s) { s.Options.MaxDeflection = 5.004; }},
          {0, "parameter within 0.001",
           [](ModelStore& s) { s.MaterialSets(2).Parameters[1] = 30.02; }},
          {11, "title", [](ModelStore& s) { s.TitleBlock.Title = "Other"; }},
          {12, "job number", [](ModelStore& s) { s.TitleBlock.JobNumber = "J1"; }},
          {13, "design engineer", [](ModelStore& s) { s.TitleBlock.DesignEngineer = "E"; }},
          {14, "client", [](ModelStore& s) { s.TitleBlock.Client = "C"; }},
          {15, "description", [](ModelStore& s) { s.TitleBlock.Description = "D"; }},
          {21, "MaxLoadSteps", [](ModelStore& s) { s.Options.MaxLoadSteps = 1499; }},
          {22, "iterations", [](ModelStore& s) { s.Options.MaxIterationsPerStep = 51; }},
          {23, "deflection 0.002 off", [](ModelStore& s) { s.Options.MaxDeflection = 5.01; }},
          {24, "tolerance", [](ModelStore& s) { s.Options.ConvergenceTolerance = 1.1e-5; }},
          {25, "initial step", [](ModelStore& s) { s.Options.InitialLoadStep = 0.2; }},
          {26, "elements", [](ModelStore& s) { s.Options.PileElementCount = 67; }},
          {27, "unit system", [](ModelStore& s) { s.Options.UnitSystem = 2; }},
          {31, "pile type", [](ModelStore& s) { s.PileType = 1; }},
          {32, "section kind", [](ModelStore& s) { s.NewSection.Kind = 3; }},
          {33, "dimension 1", [](ModelStore& s) { s.NewSection.Dimensions(1) = 1.25; }},
          {391, "pile width", [](ModelStore& s) { s.ModelPileDiameter = 1.25; }},
          {392, "modulus", [](ModelStore& s) { s.NewSection.ElasticModulus = 3.6e7; }},
          {39, "second moment", [](ModelStore& s) { s.NewSection.SecondMomentOfArea = 0.2; }},
          {393, "pile length", [](ModelStore& s) { s.PileLength = 26.0; }},
          {394, "slope", [](ModelStore& s) { s.Site.GroundSlope = 1.0; }},
          {395, "batter", [](ModelStore& s) { s.Site.PileBatter = 1.0; }},
          {396, "top level", [](ModelStore& s) { s.Site.PileTopLevel = 1.0; }},
          {396, "plastic flag", [](ModelStore& s) { s.Legacy.PlasticPileSectionFlag = 2; }},
          {3961, "segment option",
           [](ModelStore& s) { s.Legacy.BendingStiffnessSegmentOption = 3; }},
          {397, "segment count", [](ModelStore& s) { s.Legacy.BendingStiffnessSegmentCount = 2; }},
          {398, "segment length",
           [](ModelStore& s) { s.Legacy.BendingStiffnessSegmentLength(1) = 1.0; }},
          {399, "plastic moment", [](ModelStore& s) { s.Sections(1).PlasticMoment = 2e4; }},
          {3991, "head condition", [](ModelStore& s) { s.Legacy.CurrentPileHeadCondition = 1; }},
          {41, "layer count", [](ModelStore& s) { s.Layers.Count = 2; }},
          {42, "name", [](ModelStore& s) { s.MaterialSets(2).Name = "Clay"; }},
          {43, "under water", [](ModelStore& s) { s.Layers(1).BelowWaterTable = 1; }},
          {44, "thickness", [](ModelStore& s) { s.Layers(1).Thickness = 31.0; }},
          {45, "category", [](ModelStore& s) { s.MaterialSets(2).SoilCategory = 2; }},
          {46, "parameter 0.0033 off",
           [](ModelStore& s) { s.MaterialSets(2).Parameters[1] = 30.1; }},
          {46, "parameter 0 against 0.0015",
           [](ModelStore& s) { s.MaterialSets(2).Parameters[4] = 0.0015; }},
          {51, "loading type", [](ModelStore& s) { s.ModelLoadType = 0; }},
          {531, "vertical load", [](ModelStore& s) { s.NewLoadCase.AxialLoad = 1600.0; }},
          {532, "horizontal load", [](ModelStore& s) { s.NewLoadCase.ShearForce = 900.0; }},
          {533, "moment", [](ModelStore& s) { s.NewLoadCase.Moment = 60.0; }},
          {54, "distributed option", [](ModelStore& s) { s.Legacy.DistributedLoadOption = 2; }},
          {57, "group-effect flag", [](ModelStore& s) { s.Site.GroupEffectOption = 0; }},
          {61, "colour", [](ModelStore& s) { s.MaterialSets(2).Colour = 0; }},
          {62, "switch 1", [](ModelStore& s) { s.Legacy.SoilLayerPaneSwitches(1, 1) = 0; }},
          {63, "switch 2", [](ModelStore& s) { s.Legacy.SoilLayerPaneSwitches(2, 1) = 0; }},
          {64, "switch 3", [](ModelStore& s) { s.Legacy.SoilLayerPaneSwitches(3, 1) = 0; }},
      });
}

TEST(CompareTextFile, ConditionalItemsHaveTheirCodes) {
  // An H section, option-2 segments, a rotational spring, cyclic loading,
  // distributed loads and p-multipliers over two layers.
  const auto base = [](ModelStore& s) {
    // These settings bring in items that the default model does not compare. Removing one of them
    // makes the cases that depend on it return 0 or another code.
    s.NewSection.Kind = 4;
    for (int k = 1; k <= 4; ++k) s.NewSection.Dimensions(k) = 0.1 * k;
    s.ModelPileDiameter = 0.1;
    s.Legacy.BendingStiffnessSegmentOption = 2;
    s.Legacy.BendingStiffnessSegmentCount = 2;
    // Section 1 keeps its start values for two pairs, and section 2 gets one pair of its own. The
    // cases change section 2, which shows that the comparison goes past the first segment.
    s.Sections(1).MomentCurvaturePairCount = 2;
    s.Sections(2).MomentCurvaturePairCount = 1;
    s.Sections(2).MomentCurvatureCurvature(1) = 0.002;
    s.Sections(2).MomentCurvatureMoment(1) = 500.0;
    s.Legacy.BendingStiffnessSegmentLength(2) = 5.0;
    s.Legacy.CurrentPileHeadCondition = 2;
    s.ModelLoadType = 0;
    s.ModelLoadCycleCount = 10;
    s.Legacy.DistributedLoadOption = 2;
    s.Legacy.DistributedLoadRowCount = 2;
    // Row 2 points to node 40, and the load, moment and displacement are stored under the node
    // number, not the row number. That is why the lines below use index 40 while the row count is
    // 2.
    s.Legacy.DistributedLoadNode(2) = 40;
    s.Legacy.DistributedLateralLoad(40) = 3.0;
    s.Legacy.DistributedMoment(40) = 4.0;
    s.Legacy.DistributedDisplacement(40) = 5.0;
    s.Layers.Count = 2;
    s.Site.GroupEffectOption = 0;
    s.Layers(2).PMultiplier = 0.8;
  };
  // Some codes are shared here: 3991 was the head condition in the default model and is also a
  // segment's plastic moment, and 3992 is both a curve's moment and the rotational spring. The
  // moment 501 against the stored 500 is 0.002 off, just enough to differ.
  ExpectCodes(
      base,
      {
          {34, "dimension 2", [](ModelStore& s) { s.NewSection.Dimensions(2) = 0.25; }},
          {35, "dimension 3", [](ModelStore& s) { s.NewSection.Dimensions(3) = 0.35; }},
          {36, "dimension 4", [](ModelStore& s) { s.NewSection.Dimensions(4) = 0.45; }},
          {3971, "point count", [](ModelStore& s) { s.Sections(2).MomentCurvaturePairCount = 2; }},
          {3981, "segment length",
           [](ModelStore& s) { s.Legacy.BendingStiffnessSegmentLength(2) = 6.0; }},
          {3991, "segment plastic moment",
           [](ModelStore& s) { s.Sections(2).PlasticMoment = 1.0; }},
          {3982, "curvature",
           [](ModelStore& s) { s.Sections(2).MomentCurvatureCurvature(1) = 0.003; }},
          {3992, "moment", [](ModelStore& s) { s.Sections(2).MomentCurvatureMoment(1) = 501.0; }},
          {3992, "rotational spring",
           [](ModelStore& s) { s.Legacy.CurrentRotationalSpring = 6000.0; }},
          {52, "load cycles", [](ModelStore& s) { s.ModelLoadCycleCount = 11; }},
          {55, "row count", [](ModelStore& s) { s.Legacy.DistributedLoadRowCount = 1; }},
          {561, "row node", [](ModelStore& s) { s.Legacy.DistributedLoadNode(2) = 41; }},
          {562, "row load", [](ModelStore& s) { s.Legacy.DistributedLateralLoad(40) = 3.1; }},
          {563, "row moment", [](ModelStore& s) { s.Legacy.DistributedMoment(40) = 4.1; }},
          {564, "row displacement",
           [](ModelStore& s) { s.Legacy.DistributedDisplacement(40) = 5.1; }},
          {58, "p-multiplier", [](ModelStore& s) { s.Layers(2).PMultiplier = 0.7; }},
      });
  // With section kind 6 the perimeter and gross area are compared under 37 and 38, and the second
  // moment keeps the code 39 it has in the default model.
  const auto userDefined = [](ModelStore& s) {
    s.NewSection.Kind = 6;
    s.NewSection.Perimeter = 3.0;
    s.NewSection.GrossArea = 0.7;
  };
  ExpectCodes(
      userDefined,
      {
          {37, "perimeter", [](ModelStore& s) { s.NewSection.Perimeter = 3.1; }},
          {38, "gross area", [](ModelStore& s) { s.NewSection.GrossArea = 0.8; }},
          {39, "second moment", [](ModelStore& s) { s.NewSection.SecondMomentOfArea = 0.3; }},
      });
}

TEST(CompareTextFile, TitleTextsAreTakenToTheir64thCharacter) {
  // The title has 72 characters. Just the file's side is cut to 64, so even the model that wrote
  // the text differs from it, with code 11.
  auto store = StartedStore();
  store->TitleBlock.Title = std::string(64, 'T') + "and more";
  const std::string text = TextOf(*store);
  // The file holds the whole title, but only its first 64 characters count.
  EXPECT_EQ(CompareTextProjectWithModel(text, *store).Code, 11);
  // The text is not written again: the old file with its 72-character title now agrees with a
  // model title of exactly 64.
  store->TitleBlock.Title = std::string(64, 'T');
  EXPECT_EQ(CompareTextProjectWithModel(text, *store).Code, 0);
}

TEST(CompareTextFile, OutputNodesAreReadOnlyWhenEverythingAgrees) {
  auto store = StartedStore();
  store->PyOutputNodes.Count = 2;
  store->PyOutputNodes.Nodes(1) = 7;
  store->PyOutputNodes.Nodes(2) = 9;
  const std::string text = TextOf(*store);
  // The model now has other output nodes than the file. They lead to no code themselves; the
  // changed thickness does, and while it stands the model's nodes must stay as they are.
  store->PyOutputNodes.Count = 1;
  store->PyOutputNodes.Nodes(1) = 3;
  store->Layers(1).Thickness = 35.0;
  EXPECT_EQ(CompareTextProjectWithModel(text, *store).Code, 44);
  EXPECT_EQ(store->PyOutputNodes.Count, 1);
  // With the thickness back at 30.0 the comparison returns 0 and, as a side effect, replaces the
  // model's single node 3 with the file's nodes 7 and 9. A caller must therefore expect the store
  // to change on agreement.
  store->Layers(1).Thickness = 30.0;
  EXPECT_EQ(CompareTextProjectWithModel(text, *store).Code, 0);
  EXPECT_EQ(store->PyOutputNodes.Count, 2);
  EXPECT_EQ(store->PyOutputNodes.Nodes(2), 9);
}

// A version-2.0 binary project file, item by item.
class V20Bytes {
 public:
  // Writes exactly n bytes: a shorter text is filled with blanks and a longer one is cut. No
  // length or end mark is stored, so later items keep their offsets whatever the text.
  V20Bytes& Text(std::string_view s, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
      bytes.push_back(static_cast<unsigned char>(i < s.size() ? s[i] : ' '));
    return *this;
  }
  V20Bytes& Tag(std::string_view s) { return Text(s, s.size()); }
  // Lowest byte first, whatever the byte order of the machine: 1500 is 0x5DC and becomes DC 05 00
  // 00. The cast to unsigned makes the shifts work on the plain bit pattern of a negative value
  // too.
  V20Bytes& Int(std::int32_t v) {
    for (int i = 0; i < 4; ++i)
      bytes.push_back(static_cast<unsigned char>(static_cast<std::uint32_t>(v) >> (8 * i)));
    return *this;
  }
  // The 64 bits of the double, lowest byte first: 1.0 is 0x3FF0000000000000 and becomes six zero
  // bytes, then F0 and 3F.
  V20Bytes& Real(double v) {
    const auto u = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<unsigned char>(u >> (8 * i)));
    return *this;
  }
  std::vector<unsigned char> bytes;
};

// The default model in the version-2.0 layout: 256-byte header, six
// 64-byte title texts after "Title" (first item at byte 261), options,
// pile, one layer, the load, the layer's colour and three values, then
// the p-y output nodes (7 and 9).
std::vector<unsigned char> DefaultModelV20(double thickness) {
  V20Bytes f;
  f.Text("Nuvex Version 2.0", 256).Tag("Title");
  // The fifth text is a date that differs from the start model's clock, and the file is still
  // expected to agree because dates are not compared.
  f.Text("Project Default Title", 64)
      .Text("", 64)
      .Text("", 64)
      .Text("", 64)
      .Text("01/01/1999", 64)
      .Text("", 64);
  // The values follow the order of the codes 21 to 27, from the load steps to the unit system.
  // Items carry no names in the file, so a swapped or missing one shifts the reading of everything
  // after it.
  f.Tag("Option").Int(1500).Int(50).Real(5.0).Real(1e-5).Real(0.1).Int(66).Int(1);
  // 0.1017876 is pi x 1.2^4 / 64 rounded to seven decimals; the rounding is far below the relative
  // limit of 0.001.
  f.Tag("Pile")
      .Int(2)
      .Int(1)
      .Real(1.2)
      .Real(3.5e7)
      .Real(0.1017876)
      .Real(25.0)
      .Real(0.0)
      .Real(0.0)
      .Real(0.0);
  // Still in code order, 396 to 3991: plastic flag, segment option, segment count, segment length,
  // plastic moment and head condition.
  f.Int(1).Int(1).Int(1).Real(0.0).Real(10000.0).Int(0);
  f.Tag("Soil").Int(1).Text("API Soft Clay", 256).Int(0).Real(thickness).Int(3);
  for (double p : {16.0, 30.0, 0.02, 0.5, 0.0, 2.0, 0.0, 0.0}) f.Real(p);
  f.Tag("Load").Int(1).Real(1500.0).Real(1000.0).Real(50.0).Int(1).Int(1);
  // The colour is three byte values packed into one integer, the first in the lowest byte, giving
  // 10283244. The layer's three switches follow, codes 62 to 64.
  f.Tag("GUI").Int(236 + 256 * 232 + 65536 * 156).Int(1).Int(1).Int(1);
  f.Int(2).Int(7).Int(9);
  return f.bytes;
}

TEST(CompareBinaryFile, Version20FileAgainstTheDefaultModel) {
  const std::vector<unsigned char> file = DefaultModelV20(30.0);
  // Checks the builder itself: the header must fill bytes 0 to 255, or every later offset would be
  // wrong and the comparison would fail for a reason that has nothing to do with it.
  ASSERT_EQ(std::string(file.begin() + 256, file.begin() + 261), "Title");

  auto store = StartedStore();
  const ModelCompareResult same = CompareProjectFileBytesWithModel(file, *store);
  EXPECT_EQ(same.Status, ModelCompareStatus::kCompared) << same.Reason;
  EXPECT_EQ(same.Code, 0);
  EXPECT_EQ(store->PyOutputNodes.Count, 2);
  EXPECT_EQ(store->PyOutputNodes.Nodes(1), 7);

  // Needs its own store, since the agreement above has already changed the output nodes of the
  // first. The thickness 30.5 against 30.0 is 0.017 off, so code 44 comes back and the node count
  // stays 1.
  auto other = StartedStore();
  EXPECT_EQ(CompareProjectFileBytesWithModel(DefaultModelV20(30.5), *other).Code, 44);
  EXPECT_EQ(other->PyOutputNodes.Count, 1);

  // Cut anywhere before its end, the file is an error, not a result.
  for (std::size_t cut :
       {std::size_t{0}, std::size_t{100}, std::size_t{261}, std::size_t{700}, file.size() - 1}) {
    auto s = StartedStore();
    const std::vector<unsigned char> part(file.begin(),
                                          file.begin() + static_cast<std::ptrdiff_t>(cut));
    // The cuts fall in an empty file, inside the header, right after "Title", inside the second
    // integer of the pile block (bytes 699 to 702), and one byte before the end. In the last one
    // all compared items agree and just the final output node is incomplete, so the nodes may be
    // stored only after the whole list has been read.
    const ModelCompareResult r = CompareProjectFileBytesWithModel(part, *s);
    EXPECT_EQ(r.Status, ModelCompareStatus::kUnreadable) << cut;
    EXPECT_FALSE(r.Reason.empty());
    EXPECT_EQ(s->PyOutputNodes.Count, 1) << cut;
  }
}

TEST(CompareBinaryFile, FilesThatCannotBeOpenedAreReportedNotFatal) {
  auto store = StartedStore();
  const ModelCompareResult binary =
      CompareProjectFileWithModel("/nonexistent/quelmar/old.kvx", *store);
  EXPECT_EQ(binary.Status, ModelCompareStatus::kCannotOpen);
  EXPECT_EQ(binary.Message, "Error in opening the input file");
  EXPECT_EQ(CompareTextProjectFileWithModel("/nonexistent/quelmar/old.txt", *store).Status,
            ModelCompareStatus::kCannotOpen);

  // The process number in the name keeps test runs going on at the same time from writing to each
  // other's file.
  const fs::path path =
      fs::temp_directory_path() / ("quelmar_compare_" + std::to_string(::getpid()) + ".kvx");
  {
    // The inner block closes the stream at its end, which writes out the buffered bytes before the
    // file is opened again for the comparison.
    const std::vector<unsigned char> file = DefaultModelV20(30.0);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
  }
  // Uses the store from the two failed openings; code 0 shows that they left its compared items
  // unchanged.
  const ModelCompareResult fromDisk = CompareProjectFileWithModel(path.string(), *store);
  fs::remove(path);
  EXPECT_EQ(fromDisk.Status, ModelCompareStatus::kCompared) << fromDisk.Reason;
  EXPECT_EQ(fromDisk.Code, 0);
}

}  // namespace
}  // namespace quelmar
