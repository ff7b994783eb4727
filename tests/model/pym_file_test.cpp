// The p-y material database file: a file built here byte by byte from its
// layout is imported into the expected sets; export writes the same layout
// and travels back through import; the table stops at 50 sets and says so;
// and damaged files add nothing, thousands of them included.
#include "model/pym_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/program_start.h"
#include "model/project_file.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;

// The file's items, little-endian, no padding.
class PymBytes {
 public:
  PymBytes& Text(std::string_view s, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
      bytes.push_back(static_cast<unsigned char>(i < s.size() ? s[i] : ' '));
    return *this;
  }
  PymBytes& Int(std::int32_t v) {
    for (int i = 0; i < 4; ++i)
      bytes.push_back(static_cast<unsigned char>(static_cast<std::uint32_t>(v) >> (8 * i)));
    return *this;
  }
  PymBytes& Real(double v) {
    const auto u = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<unsigned char>(u >> (8 * i)));
    return *this;
  }
  PymBytes& Reals(std::initializer_list<double> values) {
    for (double v : values) Real(v);
    return *this;
  }
  std::vector<unsigned char> bytes;
};

constexpr int kRgbOrange = 255 + 256 * 128;  // red 255, green 128, blue 0

// Two sets: "Stiff clay" (model 4, category 2 although model 4 is cohesive)
// and "My curve" (model 22.5, three user points).
std::vector<unsigned char> TwoSetFile() {
  PymBytes f;
  f.Text("Soil", 4).Int(2);
  f.Text("  Stiff clay", 256).Int(2).Reals({18, 50, 0.007, 0.5, 0, 4, 0, 0}).Int(kRgbOrange);
  f.Text("My curve", 256).Int(3).Reals({19, 0, 0, 10000, 0, 22.5, 0, 100}).Int(3);
  f.Reals({0, 0, 0.01, 0.4, 0.05, 1.0}).Int(65536 * 200);
  return f.bytes;
}

// A set record of model 8 (no user curve) named `name`.
void AddSandSet(PymBytes& f, const std::string& name) {
  f.Text(name, 256).Int(2).Reals({17, 35, 0, 0, 20373.2, 8, 0, 0}).Int(12345);
}

std::unique_ptr<ModelStore> StartedStore() {
  auto store = std::make_unique<ModelStore>();
  ResetModelToProgramStart(*store);
  return store;
}

TEST(PymImport, HandBuiltFileAddsItsSetsAfterTheOldOnes) {
  const std::vector<unsigned char> file = TwoSetFile();
  // 8 + (256 + 4 + 64 + 4) + (328 + 4 + 3 x 16): the user curve adds 52 bytes.
  ASSERT_EQ(file.size(), 8u + 328u + 380u);
  auto store = StartedStore();
  PyMaterialSetTable& sets = store->MaterialSets;
  sets(7).UserUltimateResistanceTop = 77.0;  // the row the second set will take

  const MaterialImportResult result = ImportMaterialDatabaseBytes(file, " soils ", sets);
  EXPECT_EQ(result.Status, MaterialImportStatus::kImported);
  EXPECT_EQ(result.SetsAdded, 2);
  EXPECT_EQ(result.Title, "Import Quelmar material database");
  EXPECT_EQ(
      result.Text,
      "Quelmar material database has been successfully imported. Please click the OK button to continue.");
  ASSERT_EQ(sets.Count, 7);

  const PyMaterialSet& clay = sets(6);
  EXPECT_EQ(clay.Name.Trimmed(), "Stiff clay - [soils]");
  EXPECT_EQ(clay.SoilCategory, 2);  // as written, not from the model
  EXPECT_EQ(clay.Parameters, (PyMaterialParameters{18, 50, 0.007, 0.5, 0, 4, 0, 0}));
  EXPECT_EQ(clay.Colour, kRgbOrange);
  EXPECT_EQ(clay.UserPointCount, 7);  // no user curve in the record: the row keeps its own

  const PyMaterialSet& curve = sets(7);
  EXPECT_EQ(curve.Name.Trimmed(), "My curve - [soils]");
  EXPECT_EQ(curve.Parameters[5], 22.5);
  EXPECT_EQ(curve.UserPointCount, 3);
  EXPECT_EQ(curve.UserDeflection(2), 0.01);
  EXPECT_EQ(curve.UserResistance(3), 1.0);
  EXPECT_EQ(curve.UserUltimateResistanceTop, 77.0);  // the file carries none
  EXPECT_EQ(curve.Colour, 65536 * 200);
  EXPECT_EQ(sets(5).Name.Trimmed(), "Modified Sitff Clay - No Water");  // untouched
}

TEST(PymImport, NameSuffixIsCutWithTheNameAt256Characters) {
  PymBytes f;
  f.Text("Soil", 4).Int(1);
  AddSandSet(f, std::string(256, 'N'));
  auto store = StartedStore();
  ASSERT_EQ(ImportMaterialDatabaseBytes(f.bytes, "soils", store->MaterialSets).Status,
            MaterialImportStatus::kImported);
  EXPECT_EQ(store->MaterialSets(6).Name.Trimmed(), std::string(256, 'N'));
}

class PymFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("quelmar_pym_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::vector<unsigned char> Bytes(const fs::path& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in),
                                      std::istreambuf_iterator<char>());
  }
  fs::path folder_;
};

TEST_F(PymFileTest, ExportWritesTheLayoutAndImportBringsItBack) {
  auto source = StartedStore();
  PyMaterialSetTable& sets = source->MaterialSets;
  sets.Count = 3;
  sets(1).Name = "Stiff clay";
  sets(1).SoilCategory = 2;
  sets(1).Parameters = {18, 50, 0.007, 0.5, 0, 4, 0, 0};
  sets(1).Colour = kRgbOrange;
  sets(2).Name = "My curve";
  sets(2).SoilCategory = 3;
  sets(2).Parameters = {19, 0, 0, 10000, 0, 22.5, 0, 100};
  sets(2).UserPointCount = 3;
  const double y[3] = {0, 0.01, 0.05}, p[3] = {0, 0.4, 1.0};
  for (int k = 1; k <= 3; ++k) {
    sets(2).UserDeflection(k) = y[k - 1];
    sets(2).UserResistance(k) = p[k - 1];
  }
  sets(2).Colour = 65536 * 200;
  sets(3).Name = "Sand";
  sets(3).SoilCategory = 2;
  sets(3).Parameters = {17, 35, 0, 0, 20373.2, 8, 0, 0};
  sets(3).Colour = 12345;

  const fs::path path = folder_ / "soils.pym";
  ASSERT_EQ(ExportMaterialDatabase(path.string(), sets), MaterialExportStatus::kDone);
  // The first two records are those of the hand-built file.
  PymBytes expected;
  expected.bytes = TwoSetFile();
  expected.bytes[4] = 3;  // set count 3
  AddSandSet(expected, "Sand");
  // The hand-built name of set 1 has two leading blanks.
  for (int i = 0; i < 256; ++i)
    expected.bytes[8 + i] = static_cast<unsigned char>(i < 10 ? "Stiff clay"[i] : ' ');
  EXPECT_EQ(Bytes(path), expected.bytes);

  auto target = StartedStore();
  const MaterialImportResult result = ImportMaterialDatabase(path.string(), target->MaterialSets);
  ASSERT_EQ(result.Status, MaterialImportStatus::kImported) << result.Reason;
  ASSERT_EQ(target->MaterialSets.Count, 8);
  for (int s = 1; s <= 3; ++s) {
    const PyMaterialSet& in = target->MaterialSets(5 + s);
    const PyMaterialSet& out = sets(s);
    EXPECT_EQ(in.Name.Trimmed(), out.Name.Trimmed() + " - [soils]");
    EXPECT_EQ(in.SoilCategory, out.SoilCategory);
    EXPECT_EQ(in.Parameters, out.Parameters);
    EXPECT_EQ(in.Colour, out.Colour);
  }
  EXPECT_EQ(target->MaterialSets(7).UserPointCount, 3);
  EXPECT_EQ(target->MaterialSets(7).UserResistance(2), 0.4);

  // A second import adds them again with the same suffix.
  ASSERT_EQ(ImportMaterialDatabase(path.string(), target->MaterialSets).SetsAdded, 3);
  EXPECT_EQ(target->MaterialSets.Count, 11);
  EXPECT_EQ(target->MaterialSets(11).Name.Trimmed(), "Sand - [soils]");
}

// A user curve of the most points a set holds (10) is a good file both
// ways: the export writes every point, the file is as long as its layout
// says, and the import brings each point back; a hand-built file of ten
// points imports as well.
TEST_F(PymFileTest, UserCurveOfTenPointsTravelsBothWays) {
  auto source = StartedStore();
  PyMaterialSetTable& sets = source->MaterialSets;
  sets.Count = 1;
  sets(1).Name = "Ten points";
  sets(1).SoilCategory = 2;
  sets(1).Parameters = {19, 0, 0, 10000, 0, 22, 0, 100};
  sets(1).UserPointCount = 10;
  for (int k = 1; k <= 10; ++k) {
    sets(1).UserDeflection(k) = 0.01 * (k - 1);
    sets(1).UserResistance(k) = 0.1 * k;
  }
  sets(1).Colour = 4321;
  const fs::path path = folder_ / "ten.pym";
  ASSERT_EQ(ExportMaterialDatabase(path.string(), sets), MaterialExportStatus::kDone);
  // Tag and count, name, category, eight reals, point count, ten pairs, colour.
  EXPECT_EQ(Bytes(path).size(), 4u + 4u + 256u + 4u + 64u + 4u + 160u + 4u);

  auto target = StartedStore();
  const MaterialImportResult result = ImportMaterialDatabase(path.string(), target->MaterialSets);
  ASSERT_EQ(result.Status, MaterialImportStatus::kImported) << result.Reason;
  ASSERT_EQ(target->MaterialSets.Count, 6);
  const PyMaterialSet& in = target->MaterialSets(6);
  ASSERT_EQ(in.UserPointCount, 10);
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(in.UserDeflection(k), 0.01 * (k - 1)) << k;
    EXPECT_EQ(in.UserResistance(k), 0.1 * k) << k;
  }
  EXPECT_EQ(in.Colour, 4321);

  PymBytes f;
  f.Text("Soil", 4).Int(1);
  f.Text("By hand", 256).Int(3).Reals({18, 0, 0, 5000, 0, 22, 0, 0}).Int(10);
  for (int k = 1; k <= 10; ++k) f.Real(0.002 * k).Real(0.1 * k);
  f.Int(77);
  PyMaterialSetTable hand = StartedStore()->MaterialSets;
  const MaterialImportResult byHand = ImportMaterialDatabaseBytes(f.bytes, "hand", hand);
  ASSERT_EQ(byHand.Status, MaterialImportStatus::kImported) << byHand.Reason;
  EXPECT_EQ(hand(6).UserPointCount, 10);
  EXPECT_DOUBLE_EQ(hand(6).UserDeflection(10), 0.02);
  EXPECT_EQ(hand(6).UserResistance(10), 1.0);
  EXPECT_EQ(hand(6).Colour, 77);
}

TEST_F(PymFileTest, EmptyTableGivesTheEightByteFile) {
  PyMaterialSetTable sets;
  sets.Count = 0;
  const fs::path path = folder_ / "empty.pym";
  ASSERT_EQ(ExportMaterialDatabase(path.string(), sets), MaterialExportStatus::kDone);
  EXPECT_EQ(Bytes(path), (std::vector<unsigned char>{'S', 'o', 'i', 'l', 0, 0, 0, 0}));
  auto store = StartedStore();
  const MaterialImportResult result = ImportMaterialDatabase(path.string(), store->MaterialSets);
  EXPECT_EQ(result.Status, MaterialImportStatus::kNoSets);
  EXPECT_EQ(result.SetsAdded, 0);
  EXPECT_EQ(store->MaterialSets.Count, 5);
}

TEST_F(PymFileTest, ExportFailuresLeaveThePreviousFile) {
  const fs::path path = folder_ / "soils.pym";
  { std::ofstream(path, std::ios::binary) << "old"; }
  PyMaterialSetTable sets;
  sets.Count = 51;
  EXPECT_EQ(ExportMaterialDatabase(path.string(), sets), MaterialExportStatus::kModelOutOfBounds);
  sets.Count = 1;
  sets(1).Parameters[5] = 22.0;
  sets(1).UserPointCount = 11;
  EXPECT_EQ(ExportMaterialDatabase(path.string(), sets), MaterialExportStatus::kModelOutOfBounds);
  EXPECT_EQ(Bytes(path), (std::vector<unsigned char>{'o', 'l', 'd'}));
  sets(1).UserPointCount = 0;
  EXPECT_EQ(ExportMaterialDatabase((folder_ / "no" / "such.pym").string(), sets),
            MaterialExportStatus::kCannotCreate);
  EXPECT_EQ(ImportMaterialDatabase((folder_ / "missing.pym").string(), sets).Status,
            MaterialImportStatus::kCannotOpen);
}

TEST(PymImport, TableStopsAtFiftySetsAndSaysSo) {
  PymBytes f;
  f.Text("Soil", 4).Int(5);
  for (int s = 1; s <= 5; ++s) AddSandSet(f, "Sand " + std::to_string(s));

  auto store = StartedStore();
  PyMaterialSetTable& sets = store->MaterialSets;
  sets.Count = 48;
  const MaterialImportResult part = ImportMaterialDatabaseBytes(f.bytes, "db", sets);
  EXPECT_EQ(part.Status, MaterialImportStatus::kImportedInPart);
  EXPECT_EQ(part.SetsInFile, 5);
  EXPECT_EQ(part.SetsAdded, 2);
  EXPECT_NE(part.Text.find("Only 2 of the 5"), std::string::npos) << part.Text;
  EXPECT_EQ(part.Icon, 3);
  EXPECT_EQ(sets.Count, 50);
  EXPECT_EQ(sets(50).Name.Trimmed(), "Sand 2 - [db]");

  const MaterialImportResult full = ImportMaterialDatabaseBytes(f.bytes, "db", sets);
  EXPECT_EQ(full.Status, MaterialImportStatus::kTableFull);
  EXPECT_EQ(full.SetsAdded, 0);
  EXPECT_FALSE(full.Text.empty());
  EXPECT_EQ(sets.Count, 50);
}

TEST(PymImport, DamagedFilesAddNothing) {
  const std::vector<unsigned char> good = TwoSetFile();
  struct Case {
    std::string what;
    std::vector<unsigned char> bytes;
  };
  std::vector<Case> cases;
  // Cut at every length short of the whole file.
  for (std::size_t n = 0; n < good.size(); ++n)
    cases.push_back({"cut at " + std::to_string(n),
                     std::vector<unsigned char>(good.begin(), good.begin() + n)});
  auto withInt = [&](std::size_t at, std::int32_t v) {
    std::vector<unsigned char> b = good;
    for (int i = 0; i < 4; ++i)
      b[at + i] = static_cast<unsigned char>(static_cast<std::uint32_t>(v) >> (8 * i));
    return b;
  };
  const std::size_t userCount = 8 + 328 + 256 + 4 + 64;  // point count of the second set
  cases.push_back({"set count 3 with two records", withInt(4, 3)});
  cases.push_back({"set count 2147483647", withInt(4, 2147483647)});
  cases.push_back({"negative set count", withInt(4, -1)});
  cases.push_back({"set count 1 with two records", withInt(4, 1)});
  cases.push_back({"user point count 11", withInt(userCount, 11)});
  cases.push_back({"negative user point count", withInt(userCount, -1)});
  std::vector<unsigned char> tag = good;
  tag[0] = 's';
  cases.push_back({"tag \"soil\"", tag});
  std::vector<unsigned char> longer = good;
  longer.push_back(0);
  cases.push_back({"a byte after the last set", longer});

  auto store = StartedStore();
  for (const Case& c : cases) {
    PyMaterialSetTable sets = store->MaterialSets;
    const MaterialImportResult result = ImportMaterialDatabaseBytes(c.bytes, "x", sets);
    EXPECT_EQ(result.Status, MaterialImportStatus::kDamaged) << c.what;
    EXPECT_EQ(result.SetsAdded, 0) << c.what;
    EXPECT_EQ(result.Icon, 1) << c.what;
    EXPECT_FALSE(result.Reason.empty()) << c.what;
    EXPECT_EQ(sets.Count, 5) << c.what;
    EXPECT_EQ(sets(6).Name, store->MaterialSets(6).Name) << c.what;
  }
}

// A set holding a value that the project file's reader refuses is never
// imported, whether or not a layer would use it: the project would save into
// a file that does not open again. The message names the set (its number in
// the file and its name) and the value; the table is left as it was. A
// value the reader takes (a negative unit weight, which the material dialog
// shows and mends, and a run names) imports. Either way, what the import
// does agrees with what a save of a project holding the set would meet.
TEST(PymImport, SetsTheProjectFileRefusesAreNotImported) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    PyMaterialParameters parameters;
    double userP2;        // p/Pu of user point 2 (model 22 only)
    const char* refusal;  // "" when the set imports
  } cases[] = {
      {"model code 0",
       {20, 1500, 7, 1e5, 80, 0, 50, 0},
       0.4,
       "the p-y model code of material set 2 (\"Bad rock\") of the material database is 0; it "
       "must be a whole number between 1 and 33"},
      {"model code 34",
       {20, 1500, 7, 1e5, 80, 34, 50, 0},
       0.4,
       "the p-y model code of material set 2 (\"Bad rock\") of the material database is 34; it "
       "must be a whole number between 1 and 33"},
      {"model code 99",
       {20, 1500, 7, 1e5, 80, 99, 50, 0},
       0.4,
       "the p-y model code of material set 2 (\"Bad rock\") of the material database is 99; it "
       "must be a whole number between 1 and 33"},
      {"model code 1e300",
       {20, 1500, 7, 1e5, 80, 1e300, 50, 0},
       0.4,
       "the p-y model code of material set 2 (\"Bad rock\") of the material database is 1e+300; "
       "it must be a whole number between 1 and 33"},
      {"model code -1e300",
       {20, 1500, 7, 1e5, 80, -1e300, 50, 0},
       0.4,
       "the p-y model code of material set 2 (\"Bad rock\") of the material database is "
       "-1e+300; it must be a whole number between 1 and 33"},
      {"model code NaN",
       {20, 1500, 7, 1e5, 80, nan, 50, 0},
       0.4,
       "parameter 6 of material set 2 (\"Bad rock\") of the material database is nan; it must be "
       "a finite number"},
      {"model code infinite",
       {20, 1500, 7, 1e5, 80, inf, 50, 0},
       0.4,
       "parameter 6 of material set 2 (\"Bad rock\") of the material database is inf; it must be "
       "a finite number"},
      {"friction angle NaN",
       {17, nan, 0, 0, 20373.2, 8, 0, 0},
       0.4,
       "parameter 2 of material set 2 (\"Bad rock\") of the material database is nan; it must be "
       "a finite number"},
      {"user point NaN",
       {19, 0, 0, 1e4, 0, 22, 0, 0},
       nan,
       "the p/Pu of user p-y point 2 of material set 2 (\"Bad rock\") of the material database is "
       "nan; it must be a finite number"},
      {"negative unit weight", {-18, 1500, 7, 1e5, 80, 16, 50, 0}, 0.4, ""},
      {"model code 22.9", {19, 0, 0, 1e4, 0, 22.9, 0, 0}, 0.4, ""},
      // The code is read as the program reads it (22.9 is the user curve),
      // so its points are checked too.
      {"model code 22.9 with a user point NaN",
       {19, 0, 0, 1e4, 0, 22.9, 0, 0},
       nan,
       "the p/Pu of user p-y point 2 of material set 2 (\"Bad rock\") of the material database is "
       "nan; it must be a finite number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PymBytes f;
    f.Text("Soil", 4).Int(2);
    AddSandSet(f, "Sand");
    f.Text("Bad rock", 256).Int(4);
    for (double p : c.parameters) f.Real(p);
    if (PyModelIdOf(c.parameters) == 22) f.Int(3).Reals({0, 0, 0.01, c.userP2, 0.05, 1.0});
    f.Int(4321);

    auto store = StartedStore();
    const PyMaterialSetTable before = store->MaterialSets;
    const MaterialImportResult result =
        ImportMaterialDatabaseBytes(f.bytes, "rocks", store->MaterialSets);
    const bool refused = *c.refusal != '\0';
    if (refused) {
      EXPECT_EQ(result.Status, MaterialImportStatus::kValueRefused);
      EXPECT_EQ(result.SetsAdded, 0);
      EXPECT_EQ(result.Icon, 1);
      EXPECT_EQ(result.Reason, c.refusal);
      std::string text = c.refusal;
      text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
      EXPECT_EQ(result.Text,
                text + ". A project cannot hold this value, so no material set has been imported.");
      EXPECT_EQ(result.Text.find("successfully"), std::string::npos);
      EXPECT_EQ(store->MaterialSets.Count, before.Count);
      for (int s = 1; s <= kMaxMaterialSets; ++s) {
        EXPECT_EQ(store->MaterialSets(s).Name, before(s).Name) << s;
        EXPECT_EQ(std::memcmp(&store->MaterialSets(s).Parameters, &before(s).Parameters,
                              sizeof(PyMaterialParameters)),
                  0)
            << s;
        EXPECT_EQ(store->MaterialSets(s).UserPointCount, before(s).UserPointCount) << s;
      }
    } else {
      EXPECT_EQ(result.Status, MaterialImportStatus::kImported) << result.Reason;
      EXPECT_EQ(store->MaterialSets.Count, before.Count + 2);
    }

    // The same set put into a project by other means: Open refuses the
    // project's file exactly when the import refused the set, for the same
    // value (a number that is not finite already as the file is read).
    auto project = StartedStore();
    PyMaterialSet& set = project->MaterialSets(++project->MaterialSets.Count);
    set.Parameters = c.parameters;
    set.UserPointCount = 3;
    set.UserResistance(2) = c.userP2;
    const std::string opened = ProjectFileRefusal(EncodeProjectFile(*project));
    EXPECT_EQ(opened.empty(), !refused) << opened;
    if (refused) {
      const std::string refusal = c.refusal;
      const std::string tail = refusal.substr(refusal.find(" is "));
      const std::string value = tail.substr(4, tail.find(';') - 4);
      const bool finite = value != "nan" && value != "inf";
      EXPECT_NE(opened.find(finite ? " of material set 6" + tail : "not finite (" + value + ")"),
                std::string::npos)
          << opened;
    }
  }
}

// Thousands of damaged variants from a fixed seed: every import returns,
// leaves the table within its bounds, and adds nothing when it refuses.
TEST(PymImport, MutatedFilesNeverCrashTheImport) {
  PymBytes big;
  big.Text("Soil", 4).Int(4);
  const std::vector<unsigned char> two = TwoSetFile();
  big.bytes.insert(big.bytes.end(), two.begin() + 8, two.end());
  AddSandSet(big, "Sand");
  AddSandSet(big, "Dense sand");
  auto store = StartedStore();
  std::mt19937 random(5011u);
  int imported = 0;
  for (int round = 0; round < 5000; ++round) {
    std::vector<unsigned char> bytes = big.bytes;
    const int edits = 1 + static_cast<int>(random() % 3);
    for (int e = 0; e < edits && !bytes.empty(); ++e) {
      const std::size_t at = random() % bytes.size();
      switch (random() % 4) {
        case 0: bytes[at] = static_cast<unsigned char>(random()); break;
        case 1: bytes[at] ^= static_cast<unsigned char>(1u << (random() % 8)); break;
        case 2: bytes.resize(at); break;
        default:
          bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                       static_cast<unsigned char>(random()));
          break;
      }
    }
    PyMaterialSetTable sets = store->MaterialSets;
    sets.Count = 40 + static_cast<int>(random() % 11);
    const int before = sets.Count;
    const MaterialImportResult result = ImportMaterialDatabaseBytes(bytes, "m", sets);
    ASSERT_LE(sets.Count, kMaxMaterialSets);
    ASSERT_EQ(sets.Count, before + result.SetsAdded);
    for (int s = 1; s <= sets.Count; ++s) {
      ASSERT_GE(sets(s).UserPointCount, 0);
      ASSERT_LE(sets(s).UserPointCount, kMaxUserPyPoints);
    }
    if (result.SetsAdded > 0) ++imported;
  }
  // Flipped bits inside names and values still make good files.
  EXPECT_GT(imported, 100);
}

}  // namespace
}  // namespace quelmar
