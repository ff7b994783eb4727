// The text project file as the writer lays it out: the default model
// against a golden file written by hand from the record layout, the records
// that depend on kinds, options and switches, and a save that never touches
// the binary project file or a previous file when it cannot write.
#include "model/text_project_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/program_start.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;

LocalDateTime Morning() { return {2024, 3, 5, 7, 8, 9}; }

std::unique_ptr<ModelStore> StartedStore() {
  auto store = std::make_unique<ModelStore>();
  NewProjectServices services;
  services.Clock = Morning;
  ResetModelToProgramStart(*store, services);
  return store;
}

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void PutFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// The records of a text, without their CR LF.
std::vector<std::string> Records(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      lines.push_back(text.substr(at));
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

std::vector<std::string> WrittenRecords(const ModelStore& store) {
  TextProjectData data;
  std::string reason, text;
  EXPECT_TRUE(ExtractTextProjectData(store, data, reason)) << reason;
  EXPECT_TRUE(FormatTextProjectFile(data, text, reason)) << reason;
  return Records(text);
}

class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("quelmar_textfile_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST_F(TextFileTest, DefaultModelGivesTheHandWrittenGoldenFile) {
  // tests/data/text_project_default.txt was typed from the record layout and
  // the new-project values: MaxLoadSteps 1500 in I4, 66 elements (25 m pile,
  // medium mesh: h = 0.015 x 25 = 0.375, int(25 / 0.375) = 66), dimension 1
  // the single-precision 1.2, I = pi / 64 x 1.2f^4 = 0.101787618155014, one
  // option-1 segment (length 0, plastic moment 10000), layer 1 of "API Soft
  // Clay", colour 236 + 256 x 232 + 65536 x 156 = 10283244, p-y node 2.
  auto store = StartedStore();
  const fs::path target = folder_ / "model.txt";
  const TextProjectWriteResult result = WriteProjectFileText(target.string(), *store, {});
  ASSERT_EQ(result.Status, TextProjectWriteStatus::kDone) << result.Reason;
  const std::string golden = FileText(fs::path(QUELMAR_TEST_DATA) / "text_project_default.txt");
  ASSERT_FALSE(golden.empty());
  const std::string written = FileText(target);
  EXPECT_EQ(written.size(), golden.size());
  const std::vector<std::string> got = Records(written);
  const std::vector<std::string> want = Records(golden);
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "record " << i + 1;
  EXPECT_EQ(written, golden);
}

TEST_F(TextFileTest, WritesTheGivenPathAndNeverTheBinaryProjectFile) {
  auto store = StartedStore();
  const fs::path project = folder_ / "model.kvx";
  PutFile(project, "binary project bytes");

  const fs::path text = folder_ / "model-as-text.txt";
  EXPECT_EQ(WriteProjectFileText(text, *store, project).Status, TextProjectWriteStatus::kDone);
  EXPECT_EQ(FileText(project), "binary project bytes");
  EXPECT_EQ(Records(FileText(text)).front(), "Quelmar 2");

  // The project file itself, however it is spelled, is refused untouched.
  for (const fs::path& same : {project, folder_ / "." / "model.kvx"}) {
    EXPECT_EQ(WriteProjectFileText(same, *store, project).Status,
              TextProjectWriteStatus::kProjectFileTarget)
        << same;
    EXPECT_EQ(FileText(project), "binary project bytes");
  }
}

TEST(TextFileRecords, DimensionRecordFollowsTheSectionKind) {
  // Record 20 (after the kind) is the dimension record; kinds outside 1..6
  // have none and record 20 is then the elastic modulus 3.5e7.
  struct Case {
    int kind;
    const char* record19;
  };
  const Case cases[] = {
      {1, "    1.50000000000000E+00"},
      {2, "    1.50000000000000E+00    2.50000000000000E+00"},
      {3, "    1.50000000000000E+00"},
      {4,
       "    1.50000000000000E+00    2.50000000000000E+00    3.50000000000000E+00    4.50000000000000E+00"},
      {5, "    1.50000000000000E+00    2.50000000000000E+00"},
      // Dimension 1, perimeter 5.5, gross area 6.5, second moment of area 7.5.
      {6,
       "    1.50000000000000E+00    5.50000000000000E+00    6.50000000000000E+00    7.50000000000000E+00"},
      {7, "    3.50000000000000E+07"},
      {0, "    3.50000000000000E+07"},
  };
  for (const Case& c : cases) {
    auto store = StartedStore();
    NewPileSectionDefaults& s = store->NewSection;
    s.Kind = c.kind;
    s.Dimensions(1) = 1.5;
    s.Dimensions(2) = 2.5;
    s.Dimensions(3) = 3.5;
    s.Dimensions(4) = 4.5;
    s.Perimeter = 5.5;
    s.GrossArea = 6.5;
    s.SecondMomentOfArea = 7.5;
    const std::vector<std::string> records = WrittenRecords(*store);
    ASSERT_GT(records.size(), 20u);
    EXPECT_EQ(records[18], std::to_string(c.kind)) << "kind " << c.kind;
    EXPECT_EQ(records[19], c.record19) << "kind " << c.kind;
  }
}

TEST(TextFileRecords, ConditionalRecordsOfSegmentsLoadsAndGroupEffect) {
  auto store = StartedStore();
  LegacyModelData& legacy = store->Legacy;
  legacy.PlasticPileSectionFlag = 2;
  legacy.BendingStiffnessSegmentOption = 2;
  legacy.BendingStiffnessSegmentCount = 2;
  legacy.BendingStiffnessSegmentLength(1) = 10.0;
  legacy.BendingStiffnessSegmentLength(2) = 15.0;
  store->Sections(1).PlasticMoment = 2000.0;
  store->Sections(1).MomentCurvaturePairCount = 2;
  store->Sections(1).MomentCurvatureCurvature(1) = 0.0;
  store->Sections(1).MomentCurvatureMoment(1) = 0.0;
  store->Sections(1).MomentCurvatureCurvature(2) = 0.004;
  store->Sections(1).MomentCurvatureMoment(2) = 1800.0;
  store->Sections(2).PlasticMoment = -3000.0;
  store->Sections(2).MomentCurvaturePairCount = 0;
  legacy.CurrentPileHeadCondition = 2;
  legacy.CurrentRotationalSpring = 7.25e5;
  store->ModelLoadType = 0;
  store->ModelLoadCycleCount = 100;
  legacy.DistributedLoadOption = 2;
  legacy.DistributedLoadRowCount = 2;
  legacy.DistributedLoadNode(1) = 5;
  legacy.DistributedLoadNode(2) = 123;
  legacy.DistributedLateralLoad(5) = 12.5;
  legacy.DistributedMoment(5) = -1.0;
  legacy.DistributedDisplacement(5) = 0.0;
  legacy.DistributedLateralLoad(123) = 0.0;
  legacy.DistributedMoment(123) = 0.0;
  legacy.DistributedDisplacement(123) = 0.025;
  store->Site.GroupEffectOption = 0;
  store->Layers(1).PMultiplier = 0.75;

  const std::vector<std::string> r = WrittenRecords(*store);
  // From the plastic flag (record 27) on, as the layout gives them.
  const std::vector<std::string> want = {
      " 2",
      " 2",
      " 2",
      " 2",  // point count of segment 1
      " 0",  // point count of segment 2
      "    1.00000000000000E+01    2.00000000000000E+03",
      "    0.00000000000000E+00    0.00000000000000E+00",
      "    4.00000000000000E-03    1.80000000000000E+03",
      "    1.50000000000000E+01   -3.00000000000000E+03",
      "2",
      "    7.25000000000000E+05",
      "Soil",
  };
  ASSERT_GE(r.size(), 26 + want.size());
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_EQ(r[26 + i], want[i]) << "record " << 27 + i;

  // The load section: type 0 brings the cycle count (I5), option 2 the row
  // count (I3) and rows (I4,3ES24.14), group flag 0 one p-multiplier per layer.
  std::size_t load = 0;
  while (load < r.size() && r[load] != "Load") ++load;
  const std::vector<std::string> loads = {
      "Load",
      "0",
      "  100",
      "    1.50000000000000E+03    1.00000000000000E+03    5.00000000000000E+01",
      " 2",
      "  2",
      "   5    1.25000000000000E+01   -1.00000000000000E+00    0.00000000000000E+00",
      " 123    0.00000000000000E+00    0.00000000000000E+00    2.50000000000000E-02",
      " 0",
      "    7.50000000000000E-01",
      "GUI",
  };
  ASSERT_GE(r.size(), load + loads.size());
  for (std::size_t i = 0; i < loads.size(); ++i)
    EXPECT_EQ(r[load + i], loads[i]) << "load record " << i;
}

TEST(TextFileRecords, GuiTagWithoutLayersAndOptionThreeWithoutSegments) {
  auto store = StartedStore();
  store->Layers.Count = 0;
  store->Legacy.BendingStiffnessSegmentOption = 3;
  store->Legacy.BendingStiffnessSegmentCount = 4;
  const std::vector<std::string> r = WrittenRecords(*store);
  // Segment count 4, then at once the pile-head condition.
  EXPECT_EQ(r[28], " 4");
  EXPECT_EQ(r[29], "0");
  EXPECT_EQ(r[30], "Soil");
  EXPECT_EQ(r[31], " 0");
  const std::vector<std::string> tail(r.end() - 4, r.end());
  EXPECT_EQ(tail, (std::vector<std::string>{" 1", "GUI", "  1", "  2"}));
}

TEST_F(TextFileTest, ValueOrCountTheLayoutCannotHoldWritesNothing) {
  const fs::path target = folder_ / "model.txt";
  PutFile(target, "previous contents");
  struct Case {
    const char* what;
    void (*change)(ModelStore&);
  };
  const Case cases[] = {
      {"MaxLoadSteps beyond I4", [](ModelStore& s) { s.Options.MaxLoadSteps = 10000; }},
      {"100 segments in I2", [](ModelStore& s) { s.Legacy.BendingStiffnessSegmentCount = 100; }},
      {"unit system beyond I1", [](ModelStore& s) { s.Options.UnitSystem = 12; }},
      {"layer without a material set", [](ModelStore& s) { s.Layers(1).MaterialSet = 0; }},
      {"151 moment-curvature points",
       [](ModelStore& s) {
         s.Legacy.BendingStiffnessSegmentOption = 2;
         s.Sections(1).MomentCurvaturePairCount = 151;
       }},
      {"distributed load at node 302",
       [](ModelStore& s) {
         s.Legacy.DistributedLoadOption = 2;
         s.Legacy.DistributedLoadRowCount = 1;
         s.Legacy.DistributedLoadNode(1) = 302;
       }},
      {"p-y output node 0", [](ModelStore& s) { s.PyOutputNodes.Nodes(1) = 0; }},
  };
  for (const Case& c : cases) {
    auto store = StartedStore();
    c.change(*store);
    const TextProjectWriteResult result = WriteProjectFileText(target.string(), *store, {});
    EXPECT_EQ(result.Status, TextProjectWriteStatus::kModelNotWritable) << c.what;
    EXPECT_FALSE(result.Reason.empty()) << c.what;
    EXPECT_EQ(FileText(target), "previous contents") << c.what;
  }
  // A folder that does not exist: nothing can be created there.
  auto store = StartedStore();
  EXPECT_EQ(WriteProjectFileText((folder_ / "missing" / "model.txt").string(), *store, {}).Status,
            TextProjectWriteStatus::kCannotCreate);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace quelmar
