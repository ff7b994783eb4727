// Reading the text project file: the hand-written golden file and records
// typed by hand land in the fields the layout names; a file written from a
// model with every conditional item reads back equal; numeric fields are
// read as a formatted read takes them; a description over several lines
// does not shift the records after it; and a damaged file, of any kind, is
// refused with the model at the defaults of a new project.
#include "model/text_project_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "kit/base/edit_descriptor.h"
#include "model/model_compare.h"
#include "model/program_start.h"
#include "model/text_project_file.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;

// A fixed moment keeps the date of every reset in these tests the same; the refusal tests compare
// whole stores byte for byte, so a live clock could make them differ.
LocalDateTime Morning() { return {2024, 3, 5, 7, 8, 9}; }

// Handed to the reader as well as to the reset: a refused read puts the model back to a new
// project, and its date matches the reference store only if both take the time from this clock.
NewProjectServices FixedClock() {
  NewProjectServices services;
  services.Clock = Morning;
  return services;
}

std::unique_ptr<ModelStore> StartedStore() {
  auto store = std::make_unique<ModelStore>();
  ResetModelToProgramStart(*store, FixedClock());
  return store;
}

// Binary mode keeps each CR LF as two bytes, which the byte comparisons and record offsets below
// need. A file that cannot be opened gives an empty string, not an error.
std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Golden() { return FileText(fs::path(QUELMAR_TEST_DATA) / "text_project_default.txt"); }

// Splits at CR LF only, so a lone LF stays inside its record. A final CR LF adds no empty record:
// "a\r\nb\r\n" and "a\r\nb" both give two.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    // Without a further CR LF, end is npos and the count becomes huge; substr cuts it at the end
    // of the text, so the rest becomes the last record.
    lines.push_back(text.substr(at, end - at));
    if (end == std::string::npos) break;
    at = end + 2;
  }
  return lines;
}

// Undoes Lines for a text that ends in CR LF; a text without that ending gains one.
std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Golden records (0-based) that the cases below change.
constexpr int kMaxDeflectionRecord = 11;
constexpr int kElementCountRecord = 14;
constexpr int kKindRecord = 18;
// Present because the golden section is of kind 1; a kind without dimensions has no such record,
// and every later index then drops by one.
constexpr int kDimensionRecord = 19;
constexpr int kSegmentOptionRecord = 27;
constexpr int kSegmentCountRecord = 28;
// The golden file has one option-1 segment, so this is its only segment record and the pile-head
// condition follows at index 30.
constexpr int kSegmentRecord = 29;
// The five records of the single layer follow at 33 to 37. This index and the later ones hold only
// for the untouched golden file; an insertion or removal further up moves them.
constexpr int kLayerCountRecord = 32;
constexpr int kDistributedOptionRecord = 41;
constexpr int kGroupFlagRecord = 42;
constexpr int kOutputCountRecord = 46;
constexpr int kOutputNodeRecord = 47;

// Gives a field 24 characters wide with 14 decimals, so joining two or three results builds a
// whole record without separators.
std::string Es(double x) { return FormatRealField(x, "ES24.14"); }

// A model with every conditional item of the layout: a user-defined
// section, option-2 segments with and without points, a rotational spring,
// cyclic loading, distributed loads, p-multipliers, three layers, a
// description over several lines and three p-y output nodes.
std::unique_ptr<ModelStore> FullStore() {
  auto s = StartedStore();
  s->TitleBlock.Title = "Quay wall pile P7";
  s->TitleBlock.JobNumber = "J-2291";
  s->TitleBlock.DesignEngineer = "R. Amsel";
  s->TitleBlock.Client = "Harbour Board";
  // Within 64 characters: the comparison takes only those from the file.
  s->TitleBlock.Description = "Berth 4 extension.\r\nDriven steel pipe.\nCyclic ship impact.";
  // The numbers must fit their fields or the writer refuses the model: this one has four digits,
  // so 10000 would not go in.
  s->Options.MaxLoadSteps = 1200;
  s->Options.MaxIterationsPerStep = 250;
  s->Options.MaxDeflection = 2.5;
  s->Options.ConvergenceTolerance = 2.5e-6;
  s->Options.InitialLoadStep = 0.05;
  // The largest element count the reader takes; 300 elements have 301 nodes, which is why node 301
  // can be asked for as p-y output below.
  s->Options.PileElementCount = 300;
  s->Options.UnitSystem = 2;
  s->PileType = 1;
  NewPileSectionDefaults& n = s->NewSection;
  // Kind 6 puts the perimeter, gross area and second moment of area in the dimension record after
  // dimension 1, so all four are given values of their own here.
  n.Kind = 6;
  n.Dimensions(1) = 0.914;
  n.Perimeter = 2.8714;
  n.GrossArea = 0.6561;
  n.SecondMomentOfArea = 0.0079213;
  n.ElasticModulus = 2.1e8;
  // Equal to dimension 1 because the reader sets the pile width from that dimension.
  s->ModelPileDiameter = 0.914;
  s->PileLength = 42.5;
  s->Site.GroundSlope = -5.5;
  s->Site.PileBatter = 7.125;
  s->Site.PileTopLevel = 3.75;
  LegacyModelData& l = s->Legacy;
  l.PlasticPileSectionFlag = 2;
  l.BendingStiffnessSegmentOption = 2;
  l.BendingStiffnessSegmentCount = 3;
  // The empty middle segment checks that a count of 0 brings no point records and that the third
  // segment is still found right after the second.
  const int points[3] = {3, 0, 2};
  for (int i = 1; i <= 3; ++i) {
    l.BendingStiffnessSegmentLength(i) = 10.0 * i + 0.25;
    PileSection& row = s->Sections(i);
    row.PlasticMoment = 1234.5 * i;
    row.MomentCurvaturePairCount = points[i - 1];
    for (int j = 1; j <= points[i - 1]; ++j) {
      // Each pair depends on both the point and the segment, so swapped or shifted points show:
      // point 2 of segment 3 has curvature 0.006 and moment 1803.
      row.MomentCurvatureCurvature(j) = 0.001 * j * i;
      row.MomentCurvatureMoment(j) = 900.0 * j + i;
    }
  }
  l.CurrentPileHeadCondition = 2;
  l.CurrentRotationalSpring = 4.5e5;
  s->Layers.Count = 3;
  s->MaterialSets.Count = 3;
  for (int i = 1; i <= 3; ++i) {
    SoilLayer& layer = s->Layers(i);
    // The reader gives layer i the material set i, so only this numbering comes back unchanged.
    layer.MaterialSet = i;
    layer.Thickness = 4.0 * i + 0.5;
    layer.BelowWaterTable = i % 2;
    // The layers get 0.8, 0.6 and 0.4; they reach the file only because the group effect option is
    // set to 0 further down.
    layer.PMultiplier = 1.0 - 0.2 * i;
    PyMaterialSet& set = s->MaterialSets(i);
    set.Name = "Layer material " + std::to_string(i);
    set.SoilCategory = 1 + i;
    set.Parameters = {17.0 + i, 30.0 + i, 0.005 * i, 0.5, 1.0e4 * i, static_cast<double>(i + 6),
                      1.5,      -2.5e-7};
    // Three bytes in one number, the lowest being 30, the middle 20 and the highest 10 times the
    // layer: layer 1 gives 655360 + 5120 + 30 = 660510.
    set.Colour = 65536 * 10 * i + 256 * 20 + 30;
    // Layer 1 gets 0, 1, 0 and layer 2 gets 1, 0, 1, so reading the switches in the wrong order
    // across layers does not go unnoticed.
    for (int k = 1; k <= 3; ++k) l.SoilLayerPaneSwitches(k, i) = (i + k) % 2;
  }
  s->ModelLoadType = 0;
  s->ModelLoadCycleCount = 500;
  s->NewLoadCase.AxialLoad = 2500.0;
  s->NewLoadCase.ShearForce = -750.0;
  s->NewLoadCase.Moment = 1.0e-3;
  l.DistributedLoadOption = 2;
  l.DistributedLoadRowCount = 2;
  // The row table holds node numbers, while the loads themselves are stored under the node: row 2
  // names node 9 and its values sit at index 9, not 2.
  l.DistributedLoadNode(1) = 5;
  l.DistributedLoadNode(2) = 9;
  l.DistributedLateralLoad(5) = 15.0;
  l.DistributedMoment(5) = -2.0;
  l.DistributedDisplacement(5) = 0.0125;
  l.DistributedLateralLoad(9) = 7.5;
  l.DistributedMoment(9) = 0.0;
  l.DistributedDisplacement(9) = -0.004;
  s->Site.GroupEffectOption = 0;
  s->PyOutputNodes.Count = 3;
  s->PyOutputNodes.Nodes(1) = 1;
  s->PyOutputNodes.Nodes(2) = 150;
  s->PyOutputNodes.Nodes(3) = 301;
  return s;
}

// The expectations do not stop the caller: if a step fails, the test is marked as failed and
// whatever text there is still comes back.
std::string TextOf(const ModelStore& store) {
  TextProjectData data;
  std::string reason, text;
  EXPECT_TRUE(ExtractTextProjectData(store, data, reason)) << reason;
  EXPECT_TRUE(FormatTextProjectFile(data, text, reason)) << reason;
  return text;
}

// The tolerance is relative, so a wanted 0 must come back as exactly 0. Rounding to 14 decimals of
// the mantissa shifts a value by at most 5e-15 of itself, half of what is allowed.
void ExpectClose(double got, double want, const char* what) {
  // ES24.14 keeps 15 significant digits.
  EXPECT_NEAR(got, want, std::fabs(want) * 1e-14) << what;
}

// The second argument of ParseFortranReal is the number of decimals implied when the field has no
// point. These cases fix the rules the record tests further down rely on.
TEST(TextReaderFields, NumericFieldsAsAFormattedReadTakesThem) {
  struct RealCase {
    const char* field;
    double value;
  };
  // Without a point the last 14 digits are decimals: 150 -> 150e-14.
  const RealCase reals[] = {
      {"                 1.5E+02", 150.0},
      {"                     150", 1.5e-12},
      {"   1.50000000000000E+02", 150.0},
      {"  -2.5D-3", -0.0025},
      {"1 2 . 5", 12.5},  // blanks are ignored
      {"                        ", 0.0},
      {"1.00000000000000+308", 1e308},  // exponent beyond 99 drops its letter
      {"2.5-300", 2.5e-300},
      {"15E2", 15e-12},  // the implied decimals apply before the exponent
      {"-.5", -0.5},
      {"1.0E-400", 0.0},
  };
  for (const RealCase& c : reals) {
    // Starts at a value no case expects, so a parse that reports success without storing a result
    // fails the comparison.
    double v = -99.0;
    EXPECT_TRUE(ParseFortranReal(c.field, 14, v)) << c.field;
    EXPECT_EQ(v, c.value) << c.field;
  }
  // In turn: a second point, an exponent without digits, a doubled sign, no mantissa, an exponent
  // too large for a double, asterisks, a decimal comma and a sign alone. Overflow is refused,
  // whereas the underflowing 1.0E-400 above is taken as 0.
  for (const char* bad : {"1.2.3", "1E", "--1", "E5", "1.0E+999", "*****", "1,5", "+"}) {
    double v = 0.0;
    EXPECT_FALSE(ParseFortranReal(bad, 14, v)) << bad;
  }
  double special = 0.0;
  EXPECT_TRUE(ParseFortranReal("     NaN", 14, special));
  // NaN never equals anything, itself included, so it cannot be checked with EXPECT_EQ.
  EXPECT_TRUE(std::isnan(special));
  EXPECT_TRUE(ParseFortranReal("    -Inf", 14, special));
  EXPECT_EQ(special, -std::numeric_limits<double>::infinity());

  struct IntCase {
    const char* field;
    int value;
  };
  // Blanks are dropped before the digits are read, so " 1 2" is 12 and an empty field is 0. The
  // smallest int is written as a subtraction because 2147483648 is not an int literal.
  const IntCase ints[] = {{" 50", 50},
                          {"1500", 1500},
                          {"  ", 0},
                          {"-7", -7},
                          {" 1 2", 12},
                          {"+3", 3},
                          {"2147483647", 2147483647},
                          {"-2147483648", -2147483647 - 1}};
  for (const IntCase& c : ints) {
    int v = -99;
    EXPECT_TRUE(ParseFortranInteger(c.field, v)) << c.field;
    EXPECT_EQ(v, c.value) << c.field;
  }
  // Asterisks are what a Fortran write leaves when a number does not fit its field, so they must
  // not be read as a value. 2147483648 is one beyond the largest int.
  for (const char* bad : {"**", "1.0", "2147483648", "1-", "-", "x"}) {
    int v = 0;
    EXPECT_FALSE(ParseFortranInteger(bad, v)) << bad;
  }
}

TEST(TextReaderGolden, HandWrittenDefaultFileReadsIntoItsFields) {
  auto store = StartedStore();
  // Values the file will replace.
  store->TitleBlock.Title = "old";
  store->Options.MaxLoadSteps = 7;
  // The section and the pile width both start at 0.3, so the checks below show that one dimension
  // record replaces the two of them.
  store->NewSection.Dimensions(1) = 0.3;
  store->ModelPileDiameter = 0.3;
  store->Layers.Count = 4;
  store->Layers(1).MaterialSet = 3;
  store->MaterialSets(1).Name = "Null Material";
  store->Legacy.DistributedLateralLoad(7) = 3.0;
  // Layer 40 lies far beyond the single layer of the file; it shows whether group flag 1 resets
  // the whole table or just the layers in use.
  store->Layers(40).PMultiplier = 0.5;
  store->PyOutputNodes.Count = 5;

  const TextProjectReadResult result = ReadTextInputText(Golden(), *store, FixedClock());
  // Stops here on a refusal, since the field checks below would only report defaults.
  ASSERT_EQ(result.Status, TextProjectReadStatus::kDone) << result.Reason;
  EXPECT_EQ(result.Refusal, ProjectFileMessage::kNone);
  const ModelStore& s = *store;
  EXPECT_EQ(s.TitleBlock.Title.Trimmed(), "Project Default Title");
  EXPECT_EQ(s.TitleBlock.Date.Trimmed(), "05 Mar 2024");
  EXPECT_TRUE(s.TitleBlock.Description.IsBlank());
  EXPECT_EQ(s.Options.MaxLoadSteps, 1500);
  EXPECT_EQ(s.Options.MaxIterationsPerStep, 50);
  EXPECT_EQ(s.Options.MaxDeflection, 5.0);
  EXPECT_EQ(s.Options.ConvergenceTolerance, 1e-5);
  EXPECT_EQ(s.Options.InitialLoadStep, 0.1);
  EXPECT_EQ(s.Options.PileElementCount, 66);
  EXPECT_EQ(s.Options.UnitSystem, 1);
  EXPECT_EQ(s.PileType, 2);
  EXPECT_EQ(s.NewSection.Kind, 1);
  // The file holds the single-precision 1.2 rounded to 15 digits, so the comparison is with that
  // decimal number; neither 1.2 nor 1.2f as a double would be equal.
  EXPECT_EQ(s.NewSection.Dimensions(1), 1.20000004768372);
  EXPECT_EQ(s.ModelPileDiameter, 1.20000004768372);  // the pile width follows dimension 1
  EXPECT_EQ(s.NewSection.ElasticModulus, 3.5e7);
  EXPECT_EQ(s.NewSection.SecondMomentOfArea, 0.101787618155014);
  EXPECT_EQ(s.PileLength, 25.0);
  EXPECT_EQ(s.Legacy.PlasticPileSectionFlag, 1);
  EXPECT_EQ(s.Legacy.BendingStiffnessSegmentOption, 1);
  EXPECT_EQ(s.Legacy.BendingStiffnessSegmentCount, 1);
  EXPECT_EQ(s.Legacy.BendingStiffnessSegmentLength(1), 0.0);
  EXPECT_EQ(s.Sections(1).PlasticMoment, 1e4);
  EXPECT_EQ(s.Legacy.CurrentPileHeadCondition, 0);
  EXPECT_EQ(s.Layers.Count, 1);
  EXPECT_EQ(s.Layers(1).MaterialSet, 1);  // layer i takes set i
  // The file has one layer and therefore one set, but the sets the store already has beyond it
  // stay.
  EXPECT_EQ(s.MaterialSets.Count, 5);     // not lowered
  EXPECT_EQ(s.MaterialSets(1).Name.Trimmed(), "API Soft Clay");
  EXPECT_EQ(s.MaterialSets(1).SoilCategory, 3);
  EXPECT_EQ(s.MaterialSets(1).Parameters, (PyMaterialParameters{16, 30, 0.02, 0.5, 0, 2, 0, 0}));
  EXPECT_EQ(s.MaterialSets(1).Colour, 10283244);
  EXPECT_EQ(s.Layers(1).Thickness, 30.0);
  EXPECT_EQ(s.Layers(1).BelowWaterTable, 0);
  EXPECT_EQ(s.ModelLoadType, 1);
  EXPECT_EQ(s.NewLoadCase.AxialLoad, 1500.0);
  EXPECT_EQ(s.NewLoadCase.ShearForce, 1000.0);
  EXPECT_EQ(s.NewLoadCase.Moment, 50.0);
  EXPECT_EQ(s.Legacy.DistributedLoadOption, 1);
  // Node 7 was given 3.0 before the read, and no record of the file mentions it.
  EXPECT_EQ(s.Legacy.DistributedLateralLoad(7), 0.0);  // option 1 clears every node
  EXPECT_EQ(s.Legacy.DistributedLoadRowCount, 2);      // and keeps the row count
  EXPECT_EQ(s.Site.GroupEffectOption, 1);
  EXPECT_EQ(s.Layers(40).PMultiplier, 1.0);  // flag 1: all 50 layers
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(s.Legacy.SoilLayerPaneSwitches(k, 1), 1);
  EXPECT_EQ(s.PyOutputNodes.Count, 1);
  EXPECT_EQ(s.PyOutputNodes.Nodes(1), 2);
}

class TextReaderFileTest : public ::testing::Test {
 protected:
  // The process id and the test name keep tests that run side by side out of each other's folder;
  // the removal first clears what an interrupted run with the same id may have left.
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("quelmar_textread_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST_F(TextReaderFileTest, EveryConditionalItemWritesReadsAndComparesEqual) {
  auto original = FullStore();
  const fs::path path = folder_ / "full.txt";
  // The empty last argument means there is no project file for the writer to protect.
  ASSERT_EQ(WriteProjectFileText(path, *original, {}).Status, TextProjectWriteStatus::kDone);

  auto back = StartedStore();
  const TextProjectReadResult read = ReadTextInputFileLegacy(path.string(), *back, FixedClock());
  ASSERT_EQ(read.Status, TextProjectReadStatus::kDone) << read.Reason;

  // The comparison finds nothing that differs, and writing the read model
  // again gives the same file.
  const ModelCompareResult compared = CompareTextProjectFileWithModel(path.string(), *back);
  EXPECT_EQ(compared.Status, ModelCompareStatus::kCompared) << compared.Reason;
  EXPECT_EQ(compared.Code, 0);
  // Equal text does not need bit-equal doubles: a decimal number of 15 significant digits survives
  // the way into a double and back, so writing again gives the same digits.
  EXPECT_EQ(TextOf(*back), FileText(path));

  const ModelStore& o = *original;
  const ModelStore& b = *back;
  EXPECT_EQ(b.TitleBlock.Description, o.TitleBlock.Description);  // line breaks and all
  EXPECT_EQ(b.TitleBlock.Client, o.TitleBlock.Client);
  EXPECT_EQ(b.Options.MaxLoadSteps, 1200);
  EXPECT_EQ(b.Options.PileElementCount, 300);
  EXPECT_EQ(b.NewSection.Kind, 6);
  ExpectClose(b.NewSection.Dimensions(1), 0.914, "dimension 1");
  ExpectClose(b.NewSection.Perimeter, 2.8714, "perimeter");
  ExpectClose(b.NewSection.GrossArea, 0.6561, "gross area");
  ExpectClose(b.NewSection.SecondMomentOfArea, 0.0079213, "second moment of area");
  ExpectClose(b.Site.GroundSlope, -5.5, "slope");
  EXPECT_EQ(b.Legacy.BendingStiffnessSegmentCount, 3);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(b.Sections(i).MomentCurvaturePairCount, o.Sections(i).MomentCurvaturePairCount);
    ExpectClose(b.Legacy.BendingStiffnessSegmentLength(i),
                o.Legacy.BendingStiffnessSegmentLength(i), "length");
    ExpectClose(b.Sections(i).PlasticMoment, o.Sections(i).PlasticMoment, "plastic moment");
    // Runs over the original's count, so points lost in reading show as differences instead of
    // shortening the loop.
    for (int j = 1; j <= o.Sections(i).MomentCurvaturePairCount; ++j) {
      ExpectClose(b.Sections(i).MomentCurvatureCurvature(j),
                  o.Sections(i).MomentCurvatureCurvature(j), "kappa");
      ExpectClose(b.Sections(i).MomentCurvatureMoment(j), o.Sections(i).MomentCurvatureMoment(j),
                  "moment");
    }
  }
  EXPECT_EQ(b.Legacy.CurrentPileHeadCondition, 2);
  ExpectClose(b.Legacy.CurrentRotationalSpring, 4.5e5, "spring");
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(b.MaterialSets(i).Name, o.MaterialSets(i).Name);
    EXPECT_EQ(b.MaterialSets(i).Colour, o.MaterialSets(i).Colour);
    // The parameters are a plain array counted from 0, unlike the tables around it, whose call
    // operator counts from 1.
    for (int k = 0; k < 8; ++k)
      ExpectClose(b.MaterialSets(i).Parameters[k], o.MaterialSets(i).Parameters[k], "parameter");
    ExpectClose(b.Layers(i).PMultiplier, o.Layers(i).PMultiplier, "p-multiplier");
    EXPECT_EQ(b.Layers(i).BelowWaterTable, o.Layers(i).BelowWaterTable);
  }
  EXPECT_EQ(b.ModelLoadType, 0);
  EXPECT_EQ(b.ModelLoadCycleCount, 500);
  ExpectClose(b.Legacy.DistributedDisplacement(9), -0.004, "displacement at node 9");
  EXPECT_EQ(b.Legacy.DistributedLoadNode(2), 9);
  EXPECT_EQ(b.PyOutputNodes.Count, 3);
  EXPECT_EQ(b.PyOutputNodes.Nodes(3), 301);
}

TEST(TextReaderRecords, RecordsTypedByHandLandWhereTheLayoutSays) {
  const std::vector<std::string> golden = Lines(Golden());
  // The record constants are indexes into exactly this layout; with another number of records the
  // edits below would hit the wrong ones or run past the end.
  ASSERT_EQ(golden.size(), 48u);

  {  // Kind 7 has no dimension record; the pile width keeps dimension 1.
    std::vector<std::string> r = golden;
    r[kKindRecord] = "7";
    // Kind 1 had one dimension record. If it stayed, the reader would take it for the elastic
    // modulus and every later record would be read one place off.
    r.erase(r.begin() + kDimensionRecord);
    auto s = StartedStore();
    // Differs from the default diameter, so the 0.6 expected as pile width can only have come from
    // this dimension.
    s->NewSection.Dimensions(1) = 0.6;
    ASSERT_EQ(ReadTextInputText(Join(r), *s).Status, TextProjectReadStatus::kDone);
    EXPECT_EQ(s->NewSection.Kind, 7);
    EXPECT_EQ(s->NewSection.ElasticModulus, 3.5e7);
    EXPECT_EQ(s->ModelPileDiameter, 0.6);
  }
  {  // 1.5E+02 reads 150; 150 without a point reads 1.5E-12.
    std::vector<std::string> r = golden;
    r[kMaxDeflectionRecord] = "                 1.5E+02";
    r[kMaxDeflectionRecord + 1] = "                     150";
    auto s = StartedStore();
    ASSERT_EQ(ReadTextInputText(Join(r), *s).Status, TextProjectReadStatus::kDone);
    EXPECT_EQ(s->Options.MaxDeflection, 150.0);
    EXPECT_EQ(s->Options.ConvergenceTolerance, 1.5e-12);
  }
  {  // Option 1, two segments: two (length, plastic moment) records.
    std::vector<std::string> r = golden;
    r[kSegmentCountRecord] = " 2";
    r[kSegmentRecord] = Es(5.0) + Es(100.0);
    // Goes in behind the first segment record, ahead of the pile-head condition, since the reader
    // expects as many records as the count says.
    r.insert(r.begin() + kSegmentRecord + 1, Es(20.0) + Es(200.0));
    auto s = StartedStore();
    ASSERT_EQ(ReadTextInputText(Join(r), *s).Status, TextProjectReadStatus::kDone);
    EXPECT_EQ(s->Legacy.BendingStiffnessSegmentLength(2), 20.0);
    EXPECT_EQ(s->Sections(2).PlasticMoment, 200.0);
    EXPECT_EQ(s->Sections(1).MomentCurvaturePairCount, 2);  // option 1 reads no point counts
  }
  {  // Option 2, point counts 3 and 0.
    std::vector<std::string> r = golden;
    r[kSegmentOptionRecord] = " 2";
    r[kSegmentCountRecord] = " 2";
    r.erase(r.begin() + kSegmentRecord);
    // All point counts come first, then each segment's own record followed directly by its points.
    // Two segments with 3 and 0 points make 2 + 1 + 3 + 1 = 7 records.
    const std::vector<std::string> segments = {" 3",
                                               " 0",
                                               Es(5.0) + Es(100.0),
                                               Es(0.0) + Es(0.0),
                                               Es(0.01) + Es(80.0),
                                               Es(0.02) + Es(95.0),
                                               Es(20.0) + Es(200.0)};
    r.insert(r.begin() + kSegmentRecord, segments.begin(), segments.end());
    auto s = StartedStore();
    ASSERT_EQ(ReadTextInputText(Join(r), *s).Status, TextProjectReadStatus::kDone);
    EXPECT_EQ(s->Sections(1).MomentCurvaturePairCount, 3);
    EXPECT_EQ(s->Sections(1).MomentCurvatureCurvature(3), 0.02);
    EXPECT_EQ(s->Sections(1).MomentCurvatureMoment(3), 95.0);
    EXPECT_EQ(s->Sections(2).MomentCurvaturePairCount, 0);
    EXPECT_EQ(s->Sections(2).PlasticMoment, 200.0);
    // The pile-head record comes right after the segments, so reading it as 0 shows that exactly
    // the seven records were consumed.
    EXPECT_EQ(s->Legacy.CurrentPileHeadCondition, 0);
  }
  {  // Option 3: no segment records; condition 2 brings the spring.
    std::vector<std::string> r = golden;
    r[kSegmentOptionRecord] = " 3";
    // The number of records stays the same: the former segment record becomes the condition, and
    // the former condition at index 30 becomes the spring that condition 2 requires.
    r[kSegmentRecord] = "2";
    r[kSegmentRecord + 1] = Es(8.0e4);
    auto s = StartedStore();
    ASSERT_EQ(ReadTextInputText(Join(r), *s).Status, TextProjectReadStatus::kDone);
    EXPECT_EQ(s->Legacy.CurrentPileHeadCondition, 2);
    EXPECT_EQ(s->Legacy.CurrentRotationalSpring, 8.0e4);
  }
  {  // Distributed rows at nodes 5 and 9; the other nodes keep their values.
    std::vector<std::string> r = golden;
    r[kDistributedOptionRecord] = " 2";
    // The row count has three characters; each row then starts with a node number of four,
    // followed by lateral load, moment and displacement.
    const std::vector<std::string> rows = {"  2", "   5" + Es(1.0) + Es(2.0) + Es(3.0),
                                           "   9" + Es(4.0) + Es(5.0) + Es(6.0)};
    r.insert(r.begin() + kDistributedOptionRecord + 1, rows.begin(), rows.end());
    auto s = StartedStore();
    // No row names node 7, so under option 2 this value must survive, whereas option 1 would clear
    // it.
    s->Legacy.DistributedLateralLoad(7) = 0.5;
    ASSERT_EQ(ReadTextInputText(Join(r), *s).Status, TextProjectReadStatus::kDone);
    EXPECT_EQ(s->Legacy.DistributedLoadRowCount, 2);
    EXPECT_EQ(s->Legacy.DistributedLoadNode(2), 9);
    EXPECT_EQ(s->Legacy.DistributedLateralLoad(5), 1.0);
    EXPECT_EQ(s->Legacy.DistributedDisplacement(9), 6.0);
    EXPECT_EQ(s->Legacy.DistributedLateralLoad(7), 0.5);
  }
  {  // No layers: the GUI tag is still skipped and the node list read.
    std::vector<std::string> r = golden;
    r[kLayerCountRecord] = " 0";
    r.erase(r.begin() + kLayerCountRecord + 1,
            r.begin() + kLayerCountRecord + 6);  // the layer's five records
    // Searched by its tag because removing the layer's records has already moved it from index 43
    // to 38.
    const auto gui = std::find(r.begin(), r.end(), "GUI");
    r.erase(gui + 1, gui + 3);  // colour and switches
    auto s = StartedStore();
    const TextProjectReadResult result = ReadTextInputText(Join(r), *s);
    ASSERT_EQ(result.Status, TextProjectReadStatus::kDone) << result.Reason;
    EXPECT_EQ(s->Layers.Count, 0);
    EXPECT_EQ(s->PyOutputNodes.Count, 1);
    EXPECT_EQ(s->PyOutputNodes.Nodes(1), 2);
  }
  {  // A short description record is padded and shifts nothing.
    std::vector<std::string> r = golden;
    r[7] = "Short";
    auto s = StartedStore();
    ASSERT_EQ(ReadTextInputText(Join(r), *s).Status, TextProjectReadStatus::kDone);
    EXPECT_EQ(s->TitleBlock.Description.Trimmed(), "Short");
    EXPECT_EQ(s->Options.MaxLoadSteps, 1500);
  }
  {  // Lines ended by LF alone read the same.
    std::string text;
    for (const std::string& line : golden) text += line + "\n";
    auto s = StartedStore();
    ASSERT_EQ(ReadTextInputText(text, *s).Status, TextProjectReadStatus::kDone);
    EXPECT_EQ(s->PyOutputNodes.Nodes(1), 2);
  }
}

TEST(TextReaderRecords, DescriptionWithLineBreaksShiftsNothing) {
  auto store = StartedStore();
  // Mixes both kinds of line end and finishes with one, so a reader that split the text into lines
  // first would start the following records too early.
  store->TitleBlock.Description = "First line\r\nSecond line\nThird line\r\n";
  store->TitleBlock.Client = "Client\nwith a break";
  store->Options.MaxIterationsPerStep = 77;
  const std::string text = TextOf(*store);
  auto back = StartedStore();
  const TextProjectReadResult result = ReadTextInputText(text, *back);
  ASSERT_EQ(result.Status, TextProjectReadStatus::kDone) << result.Reason;
  EXPECT_EQ(back->TitleBlock.Description, store->TitleBlock.Description);
  EXPECT_EQ(back->TitleBlock.Client, store->TitleBlock.Client);
  EXPECT_EQ(back->TitleBlock.Date, store->TitleBlock.Date);
  // The numeric records lie behind the title block, so they come out right only if the broken
  // lines were counted as part of their fields.
  EXPECT_EQ(back->Options.MaxLoadSteps, 1500);
  EXPECT_EQ(back->Options.MaxIterationsPerStep, 77);
  EXPECT_EQ(back->PyOutputNodes.Nodes(1), 2);
}

// A store whose fields differ from the defaults in places the reset puts back.
void Scribble(ModelStore& s) {
  s.TitleBlock.Title = "scribbled";
  s.Options.MaxLoadSteps = 3;
  s.Layers.Count = 7;
  s.MaterialSets(1).Name = "scribbled";
  s.Legacy.CurrentPileHeadCondition = 4;
  // The golden file has option 1, which leaves the row count alone, so only a real reset can bring
  // this field back.
  s.Legacy.DistributedLoadRowCount = 9;
  s.PyOutputNodes.Count = 12;
  s.NewLoadCase.AxialLoad = -1.0;
}

TEST(TextReaderRefusal, DamagedFilesAreRefusedWithTheModelAtTheDefaults) {
  const std::vector<std::string> golden = Lines(Golden());
  auto defaults = StartedStore();
  auto store = std::make_unique<ModelStore>();

  // Works on a fresh copy of the golden records, so each case carries exactly one damaged record.
  auto changed = [&](int record, const std::string& value) {
    std::vector<std::string> r = golden;
    r[static_cast<std::size_t>(record)] = value;
    return Join(r);
  };
  struct Case {
    const char* what;
    std::string text;
  };
  std::vector<Case> cases = {
      {"empty file", ""},
      {"header only", "Quelmar 2\r\n"},
      {"pile element count 301", changed(kElementCountRecord, "301")},
      {"pile element count -1", changed(kElementCountRecord, " -1")},
      {"asterisks in the segment count", changed(kSegmentCountRecord, "**")},
      {"negative segment count", changed(kSegmentCountRecord, "-1")},
      {"layer count 51", changed(kLayerCountRecord, "51")},
      {"layer count -1", changed(kLayerCountRecord, "-1")},
      {"p-y output node count 302", changed(kOutputCountRecord, "302")},
      {"p-y output node 0", changed(kOutputNodeRecord, "  0")},
      {"p-y output node 302", changed(kOutputNodeRecord, "302")},
      {"more p-y output nodes than the file holds", changed(kOutputCountRecord, "  5")},
      {"letters in a real", changed(kMaxDeflectionRecord, "   five")},
      {"two points in a real", changed(kMaxDeflectionRecord, "   1.2.3")},
      {"asterisks in an integer", changed(kGroupFlagRecord, "**")},
  };
  {  // Option 2 with a point count of 151.
    std::vector<std::string> r = golden;
    r[kSegmentOptionRecord] = " 2";
    r.insert(r.begin() + kSegmentRecord, "**");
    cases.push_back({"point count beyond I2", Join(r)});
  }
  {  // Distributed rows: count 302, then a row at node 0 and at node 302.
    for (const char* row : {"   0", " 302"}) {
      std::vector<std::string> r = golden;
      r[kDistributedOptionRecord] = " 2";
      const std::vector<std::string> rows = {"  1", std::string(row) + Es(1.0) + Es(2.0) + Es(3.0)};
      r.insert(r.begin() + kDistributedOptionRecord + 1, rows.begin(), rows.end());
      // The fourth character tells the two rows apart: it is '0' in "   0" and '2' in " 302".
      cases.push_back(
          {row[3] == '0' ? "distributed load at node 0" : "distributed load at node 302", Join(r)});
    }
    std::vector<std::string> r = golden;
    r[kDistributedOptionRecord] = " 2";
    // No rows follow, as the count itself is already out of range.
    r.insert(r.begin() + kDistributedOptionRecord + 1, "302");
    cases.push_back({"distributed row count 302", Join(r)});
  }
  // Cut short before the last count: at every record end, and in the middle
  // of every record.
  const std::string text = Join(golden);
  // Becomes the offset at which the output count record starts: the lengths of the 46 records
  // before it, each with 2 for its CR LF.
  std::size_t lastCount = 0;
  for (int i = 0; i < kOutputCountRecord; ++i)
    lastCount += golden[static_cast<std::size_t>(i)].size() + 2;
  // Here at is the start of record i, so the first cut leaves an empty text. For a record of one
  // character half the length is 0 and both cuts fall on the same place.
  for (std::size_t at = 0, i = 0; i < static_cast<std::size_t>(kOutputCountRecord); ++i) {
    cases.push_back({"cut at a record end", text.substr(0, at)});
    cases.push_back({"cut inside a record", text.substr(0, at + golden[i].size() / 2)});
    at += golden[i].size() + 2;
  }
  cases.push_back({"cut before the p-y output node count", text.substr(0, lastCount)});

  for (const Case& c : cases) {
    // One store serves all cases; resetting and then scribbling gives each the same known start,
    // and a read that leaves the model alone fails the comparison at the end.
    ResetModelToProgramStart(*store, FixedClock());
    Scribble(*store);
    const TextProjectReadResult result = ReadTextInputText(c.text, *store, FixedClock());
    EXPECT_EQ(result.Status, TextProjectReadStatus::kRefused) << c.what;
    // Damage to the layout is reported with this message, unlike a well-formed file holding an
    // unacceptable value, which gives kCannotReadFile in the next test.
    EXPECT_EQ(result.Refusal, ProjectFileMessage::kCannotReadVersion) << c.what;
    EXPECT_FALSE(result.Reason.empty()) << c.what;
    // Byte for byte the model of a new project.
    EXPECT_EQ(std::memcmp(store.get(), defaults.get(), sizeof(ModelStore)), 0)
        << c.what << ": " << result.Reason;
  }
}

TEST(TextReaderRefusal, AValueTheProjectReaderRefusesIsRefusedNamingIt) {
  // Saved, such a model would make a project file that never opens again.
  std::vector<std::string> r = Lines(Golden());
  auto defaults = StartedStore();
  for (const char* value : {"NaN", "Inf"}) {
    // Fills the field to its 24 characters. ParseFortranReal accepts both words, so the refusal
    // has to come from a later check of the values.
    r[kMaxDeflectionRecord] = std::string("                     ") + value;
    auto store = StartedStore();
    const TextProjectReadResult result = ReadTextInputText(Join(r), *store, FixedClock());
    EXPECT_EQ(result.Status, TextProjectReadStatus::kRefused) << value;
    EXPECT_EQ(result.Refusal, ProjectFileMessage::kCannotReadFile) << value;
    EXPECT_NE(result.Reason.find("the maximum deflection of the analysis options is"),
              std::string::npos)
        << result.Reason;
    EXPECT_EQ(std::memcmp(store.get(), defaults.get(), sizeof(ModelStore)), 0) << value;
  }
}

TEST(TextReaderRefusal, MissingFileIsRefusedWithTheOpenMessage) {
  auto store = StartedStore();
  auto defaults = StartedStore();
  // Makes the store differ from a new project, so the comparison below proves that a file that
  // cannot be opened also resets the model.
  Scribble(*store);
  const TextProjectReadResult result =
      ReadTextInputFileLegacy("/nonexistent/quelmar/model.txt", *store, FixedClock());
  EXPECT_EQ(result.Status, TextProjectReadStatus::kCannotOpen);
  EXPECT_EQ(result.Refusal, ProjectFileMessage::kCannotOpen);
  EXPECT_EQ(std::memcmp(store.get(), defaults.get(), sizeof(ModelStore)), 0);
}

// Thousands of damaged variants of two good files, from a fixed seed: every
// read returns, whatever it accepts stays within the tables, and the model
// it gives writes a file that reads back to the same text.
TEST(TextReaderRefusal, MutatedFilesNeverCrashTheReader) {
  // Even rounds damage the golden file, odd rounds the one with all the conditional records, so
  // the optional branches of the layout are hit too.
  const std::string sources[2] = {Golden(), TextOf(*FullStore())};
  auto store = StartedStore();
  auto second = StartedStore();
  std::mt19937 random(20240305u);
  // Mostly characters that mean something in a numeric field or at a record end, so many edits
  // stay close to valid input and get past the first checks.
  const std::string alphabet = "0123456789 -+.EDed\r\n*x";
  int accepted = 0;
  for (int round = 0; round < 4000; ++round) {
    std::string text = sources[round % 2];
    const int edits = 1 + static_cast<int>(random() % 4);
    // Stops once the text is empty, because the remainder by a size of 0 below would be undefined.
    for (int e = 0; e < edits && !text.empty(); ++e) {
      const std::size_t at = random() % text.size();
      switch (random() % 6) {
        case 0: text[at] = alphabet[random() % alphabet.size()]; break;
        case 1: text[at] = static_cast<char>(random() % 256); break;
        // May ask for more characters than are left; erase then stops at the end of the text.
        case 2: text.erase(at, 1 + random() % 30); break;
        case 3: text.insert(at, 1 + random() % 3, alphabet[random() % alphabet.size()]); break;
        case 4: text.resize(at); break;
        // Up to five extra digits also push the rest of the line to the right, so the fields
        // behind them shift as well.
        default: {  // a digit run becomes a large count
          text.insert(at, std::to_string(random() % 100000));
          break;
        }
      }
    }
    TextProjectData data;
    std::string reason;
    // A refusal is a valid outcome for a damaged text, but it must come with a reason.
    if (!ParseTextProjectText(text, data, reason)) {
      EXPECT_FALSE(reason.empty());
      continue;
    }
    ++accepted;
    ApplyTextProjectData(data, *store);
    // The store is reused from round to round, so the limits must hold whatever earlier rounds
    // left in it. A failed assertion ends the whole test, not just the round.
    ASSERT_GE(store->Layers.Count, 0);
    ASSERT_LE(store->Layers.Count, kMaxLayers);
    ASSERT_LE(store->MaterialSets.Count, kMaxMaterialSets);
    ASSERT_LE(store->PyOutputNodes.Count, kMaxNodes);
    ASSERT_LE(store->Legacy.DistributedLoadRowCount, kMaxNodeLoadRows);
    ASSERT_LE(store->Options.PileElementCount, kMaxElements);
    // What was read writes a file that reads back to the same text.
    const std::string written = TextOf(*store);
    TextProjectData again;
    ASSERT_TRUE(ParseTextProjectText(written, again, reason)) << reason;
    ApplyTextProjectData(again, *second);
    ASSERT_EQ(TextOf(*second), written);
    // The comparison reads the same text without harm.
    CompareTextProjectWithModel(text, *store);
  }
  // Many single edits leave a file that still reads (a changed digit).
  EXPECT_GT(accepted, 100);
}

}  // namespace
}  // namespace quelmar
