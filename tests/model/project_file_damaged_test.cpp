// Damaged project files: truncated, with counts or row numbers outside their
// tables, with unknown headers, and a few thousand random mutations. Each
// is refused with the "Failed to open the selected file" message and leaves
// the store exactly as it was (the defaults of a new project), or, where a
// mutation still makes a readable file, is read whole and saved again
// byte for byte.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "model/kvx_bytes.h"
#include "model/program_start.h"
#include "model/project_file.h"

namespace quelmar {
namespace {

static_assert(std::is_trivially_copyable_v<ModelStore>,
              "the store is compared and restored byte for byte");

LocalDateTime FixedClock() { return {2024, 3, 5, 7, 8, 9}; }

// A store at the defaults of a new project and a byte image of it.
class DamagedFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_ = std::make_unique<ModelStore>();
    NewProjectServices services;
    services.Clock = FixedClock;
    ResetModelToProgramStart(*store_, services);
    image_.resize(sizeof(ModelStore));
    std::memcpy(image_.data(), static_cast<const void*>(store_.get()), sizeof(ModelStore));
  }

  bool StoreUnchanged() const {
    return std::memcmp(image_.data(), static_cast<const void*>(store_.get()), sizeof(ModelStore)) ==
           0;
  }
  void RestoreStore() {
    std::memcpy(static_cast<void*>(store_.get()), image_.data(), sizeof(ModelStore));
  }

  // Refused, the store untouched, for the expected reason: a header that
  // names no known version with message C, any other damage with the
  // message that gives the reason.
  void ExpectRefused(const std::vector<unsigned char>& bytes, const std::string& reason) {
    const ProjectReadResult result = ReadProjectFileBytes(bytes, *store_);
    EXPECT_EQ(result.Status, ProjectReadStatus::kRefused);
    EXPECT_EQ(result.Refusal, reason == "no known version" ? ProjectFileMessage::kCannotReadVersion
                                                           : ProjectFileMessage::kCannotReadFile);
    EXPECT_NE(result.Reason.find(reason), std::string::npos) << "reason: " << result.Reason;
    EXPECT_TRUE(StoreUnchanged());
    RestoreStore();
  }

  std::unique_ptr<ModelStore> store_;
  std::vector<unsigned char> image_;
};

std::vector<unsigned char> Cut(const std::vector<unsigned char>& bytes, std::size_t length) {
  return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)};
}

TEST_F(DamagedFileTest, TruncatedAnywhere) {
  // Every item of a 2.6.3, 2.5.1 or 2.3 file is needed, so every cut is a
  // damaged file; cuts fall inside the header, at every count, one to
  // three bytes past it, and at 300 places across the file.
  for (std::string_view version : {kvx::kV263, kvx::kV251, kvx::kV23}) {
    SCOPED_TRACE(std::string(version));
    const kvx::Bytes f = kvx::LaterFile(kvx::RichModel(), version);
    std::vector<std::size_t> cuts = {0, 1, 100, 255};
    for (const auto& [name, at] : f.marks) {
      for (std::size_t d = 0; d < 4; ++d) cuts.push_back(at + d);
    }
    for (std::size_t k = 0; k < 300; ++k) cuts.push_back(256 + k * (f.Size() - 257) / 300);
    cuts.push_back(f.Size() - 1);
    for (std::size_t cut : cuts) {
      SCOPED_TRACE("cut at " + std::to_string(cut));
      ExpectRefused(Cut(f.data, cut),
                    cut < 256 ? "shorter than its header" : "the file ends inside");
    }
  }
}

TEST_F(DamagedFileTest, Version20Truncated) {
  const kvx::Bytes f = kvx::V20File(kvx::SampleV20Model());
  const std::size_t end = f.At("end of read");
  for (std::size_t cut = 256; cut < end; cut += 3) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    const ProjectReadResult result = ReadProjectFileBytes(Cut(f.data, cut), *store_);
    EXPECT_EQ(result.Status, ProjectReadStatus::kRefused);
    // The notice of a version-2.0 file stands whatever follows.
    EXPECT_EQ(result.Notice, ProjectFileMessage::kResultsDeleted);
    EXPECT_EQ(result.Refusal, ProjectFileMessage::kCannotReadFile);
    EXPECT_TRUE(StoreUnchanged());
    RestoreStore();
  }
}

TEST_F(DamagedFileTest, CountsAndRowNumbersOutsideTheirTables) {
  struct Case {
    std::string_view version;
    const char* mark;
    int occurrence;
    std::int32_t value;
    const char* reason;
  };
  const Case cases[] = {
      {kvx::kV263, "elements", 0, 301, "pile element count"},
      {kvx::kV263, "elements", 0, -1, "pile element count"},
      {kvx::kV263, "sections", 0, 101, "pile section count"},
      {kvx::kV263, "sections", 0, -1, "pile section count"},
      {kvx::kV263, "pairs", 0, 151, "moment-curvature pair count"},
      {kvx::kV263, "pairs", 0, -2, "moment-curvature pair count"},
      {kvx::kV263, "sets", 0, 51, "material set count"},
      {kvx::kV263, "sets", 0, INT_MIN, "material set count"},
      {kvx::kV263, "user points", 0, 11, "user p-y point count"},
      {kvx::kV263, "user points", 0, -1, "user p-y point count"},
      {kvx::kV263, "layers", 0, 51, "soil layer count"},
      {kvx::kV263, "layers", 0, -1, "soil layer count"},
      {kvx::kV263, "layer set", 1, 0, "material set of a soil layer"},
      {kvx::kV263, "layer set", 0, 51, "material set of a soil layer"},
      {kvx::kV263, "soundings", 0, 11, "CPT sounding count"},
      {kvx::kV263, "soundings", 0, INT_MAX, "CPT sounding count"},
      {kvx::kV263, "readings", 1, 10001, "CPT reading count"},
      {kvx::kV263, "readings", 0, -1, "CPT reading count"},
      {kvx::kV263, "selection", 0, 3, "selected CPT sounding"},
      {kvx::kV263, "selection", 0, -1, "selected CPT sounding"},
      {kvx::kV263, "restraints", 0, 302, "pile restraint count"},
      {kvx::kV263, "restraint node", 0, 0, "node of a pile restraint"},
      {kvx::kV263, "restraint node", 0, 302, "node of a pile restraint"},
      {kvx::kV263, "cases", 0, 101, "load case count"},
      {kvx::kV263, "cases", 0, -1, "load case count"},
      {kvx::kV263, "points", 0, 302, "point load count"},
      {kvx::kV263, "point node", 1, -7, "node of a point load"},
      {kvx::kV263, "displacements", 0, -1, "displacement load count"},
      {kvx::kV263, "displacement node", 0, 302, "node of a displacement load"},
      {kvx::kV263, "lines", 0, 302, "line load count"},
      {kvx::kV263, "line node", 1, 0, "node of a line load"},
      {kvx::kV263, "settlement", 0, 1501, "load-settlement point count"},
      {kvx::kV263, "settlement", 0, -1, "load-settlement point count"},
      {kvx::kV263, "sra", 0, 1001, "strength reduction increment count"},
      {kvx::kV263, "pushover", 0, -1, "pushover increment count"},
      {kvx::kV263, "length", 0, 1001, "length variation increment count"},
      {kvx::kV263, "stiffness", 0, 1001, "pile-head stiffness increment count"},
      {kvx::kV263, "stiffness", 0, -1, "pile-head stiffness increment count"},
      {kvx::kV251, "elements", 0, 301, "pile element count"},
      {kvx::kV24, "sra", 0, 1001, "strength reduction increment count"},
      {kvx::kV232, "length", 0, -5, "length variation increment count"},
      {kvx::kV23, "cases", 0, 101, "load case count"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " " + c.mark + " := " + std::to_string(c.value));
    kvx::Bytes f = kvx::LaterFile(kvx::RichModel(), c.version);
    f.PatchInt(f.At(c.mark, c.occurrence), c.value);
    ExpectRefused(f.data, c.reason);
  }
}

TEST_F(DamagedFileTest, Version20CountsOutsideTheirTables) {
  struct Case {
    const char* mark;
    int occurrence;
    std::int32_t value;
    const char* reason;
  };
  const Case cases[] = {
      {"segments", 0, 101, "pile segment count"},
      {"segments", 0, -1, "pile segment count"},
      {"pairs", 1, 151, "moment-curvature pair count"},
      {"layers", 0, 51, "soil layer count"},
      {"layers", 0, -3, "soil layer count"},
      {"distributed", 0, 302, "distributed load row count"},
      {"distributed", 0, INT_MIN, "distributed load row count"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mark) + " := " + std::to_string(c.value));
    kvx::Bytes f = kvx::V20File(kvx::SampleV20Model());
    f.PatchInt(f.At(c.mark, c.occurrence), c.value);
    ExpectRefused(f.data, c.reason);
  }
}

// No writer stores a number that is not finite: the reader refuses one
// wherever it stands, naming its section.
std::string NotFinite(const char* section, const char* value) {
  return std::string("the section \"") + section + "\" is damaged: a number that is not finite (" +
         value + ")";
}

// A file that reads whole may still describe no model: a layer whose
// material set is not one of the sets, a number that is not finite, a level
// or length beyond any site. Each is refused with a reason that names the
// item and its value, or the section of a number that is not finite.
TEST_F(DamagedFileTest, ValuesNoModelCanHold) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    std::string_view version;
    void (*change)(kvx::Model&, double, double);
    std::string reason;
  };
  const Case cases[] = {
      {kvx::kV263, [](kvx::Model& m, double, double) { m.layers[1].set = 4; },
       "the material set of soil layer 2 is 4; it must lie between 1 and 3"},
      {kvx::kV24,
       [](kvx::Model& m, double, double) {
         m.sets.resize(1);
         m.layers[0].set = 1;
         m.layers[1].set = 2;
       },
       "the material set of soil layer 2 is 2; it must lie between 1 and 1"},
      {kvx::kV263,
       [](kvx::Model& m, double, double) {
         m.sets.clear();
         m.layers[0].set = 1;
       },
       "the material set of soil layer 1 is 1; it must name a material set, and there is none"},
      {kvx::kV263, [](kvx::Model& m, double nan, double) { m.slope = nan; },
       NotFinite("Group Effect", "nan")},
      {kvx::kV253, [](kvx::Model& m, double, double inf) { m.batter = -inf; },
       NotFinite("Group Effect", "-inf")},
      {kvx::kV263, [](kvx::Model& m, double nan, double) { m.sections[1].length = nan; },
       NotFinite("Pile", "nan")},
      {kvx::kV263, [](kvx::Model& m, double, double) { m.sections[0].length = 2e5; },
       "the length of pile section 1 is 656168 ft; it must lie between -328084 ft and 328084 ft"},
      {kvx::kV263, [](kvx::Model& m, double, double) { m.headElevation = 1e308; },
       "the elevation of the pile head (top of soil layer 1) is 1e+308 m; it must lie between "
       "-328084 ft and 328084 ft"},
      {kvx::kV261, [](kvx::Model& m, double, double) { m.topLevel = -1e6; },
       "the pile top level is -3.28084e+06 ft; it must lie between -328084 ft and 328084 ft"},
      {kvx::kV263, [](kvx::Model& m, double, double inf) { m.layers[0].thickness = inf; },
       NotFinite("Soil", "inf")},
      {kvx::kV263, [](kvx::Model& m, double nan, double) { m.waterTable = nan; },
       NotFinite("Soil", "nan")},
      {kvx::kV263, [](kvx::Model& m, double nan, double) { m.ms = nan; }, NotFinite("Soil", "nan")},
      {kvx::kV263, [](kvx::Model& m, double nan, double) { m.layers[1].shaft = nan; },
       NotFinite("Soil", "nan")},
      {kvx::kV263, [](kvx::Model& m, double nan, double) { m.sets[0].p[1] = nan; },
       NotFinite("Soil", "nan")},
      {kvx::kV263, [](kvx::Model& m, double nan, double) { m.sets[1].points[2].second = nan; },
       NotFinite("Soil", "nan")},
      {kvx::kV263, [](kvx::Model& m, double, double inf) { m.sections[2].pairs[1].second = inf; },
       NotFinite("Pile", "inf")},
      {kvx::kV263, [](kvx::Model& m, double nan, double) { m.sections[0].modulus = nan; },
       NotFinite("Pile", "nan")},
      {kvx::kV263, [](kvx::Model& m, double nan, double) { m.cases[2].values[3] = nan; },
       NotFinite("Pile Head Load", "nan")},
      {kvx::kV263, [](kvx::Model& m, double nan, double) { m.cases[4].values[2] = nan; },
       NotFinite("Pile Head Load", "nan")},
      {kvx::kV263, [](kvx::Model& m, double nan, double) { m.restraints[0].b = nan; },
       NotFinite("Pile Restraints", "nan")},
      {kvx::kV263, [](kvx::Model& m, double, double inf) { m.points[1].a = inf; },
       NotFinite("Pile Point Load", "inf")},
      {kvx::kV263, [](kvx::Model& m, double nan, double) { m.lines[1].a = nan; },
       NotFinite("Pile Line Load", "nan")},
      {kvx::kV263, [](kvx::Model& m, double nan, double) { m.tolerance = nan; },
       NotFinite("Option", "nan")},
      {kvx::kV263, [](kvx::Model& m, double nan, double) { m.soundings[0].readings[1][2] = nan; },
       NotFinite("CPT", "nan")},
      {kvx::kV251, [](kvx::Model& m, double, double inf) { m.settlement[1].second = inf; },
       NotFinite("Results", "inf")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.version) + ": " + c.reason);
    kvx::Model m = kvx::RichModel();
    c.change(m, nan, inf);
    ExpectRefused(kvx::LaterFile(m, c.version).data, c.reason);
  }

  // Version 2.0 is held to the same.
  kvx::V20Model old = kvx::SampleV20Model();
  old.slope = nan;
  ExpectRefused(kvx::V20File(old).data, NotFinite("Pile", "nan"));
}

// Kept as the files hold them: what is unusual but still a model, and what
// only a run needs (it refuses those, naming them): a load case of an
// unknown pile-head condition carries no values at all, the values of its
// row are not used by the model.
TEST_F(DamagedFileTest, UnusualButPossibleValuesAreRead) {
  kvx::Model m = kvx::RichModel();
  m.cases[5].condition = 0;        // no values follow it
  m.cases[1].values = {1200, 80};  // condition 2 has no moment
  m.headElevation = -99999.0;      // deep, but a level
  const ProjectReadResult result =
      ReadProjectFileBytes(kvx::LaterFile(m, kvx::kV263).data, *store_);
  ASSERT_EQ(result.Status, ProjectReadStatus::kDone) << result.Reason;
  EXPECT_EQ(store_->LoadCases(6).Condition, 0);
  EXPECT_EQ(store_->Site.PileHeadElevation, -99999.0);
}

TEST_F(DamagedFileTest, UnknownHeaders) {
  const std::vector<unsigned char> good = kvx::LaterFile(kvx::RichModel(), kvx::kV263).data;
  auto withHeader = [&](std::string header) {
    header.resize(256, ' ');
    std::vector<unsigned char> bytes = good;
    std::memcpy(bytes.data(), header.data(), 256);
    return bytes;
  };
  std::string nul = "Nuvex Version 2.6.3";
  nul.resize(256, '\0');
  ExpectRefused(withHeader("Nuvex Version 2.7"), "no known version");
  ExpectRefused(withHeader("NUVEX VERSION 2.6.3"), "no known version");
  ExpectRefused(withHeader(nul), "no known version");
  ExpectRefused(withHeader(""), "no known version");
  ExpectRefused({}, "shorter than its header");
}

TEST_F(DamagedFileTest, DamagedFileOnDiskIsRefusedAndTheModelStays) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() /
      ("quelmar_damaged_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
       ".kvx");
  const std::vector<unsigned char> good = kvx::LaterFile(kvx::RichModel(), kvx::kV263).data;
  {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(good.data()),
              static_cast<std::streamsize>(good.size() / 2));
  }
  const ProjectReadResult result = ReadProjectFile(path, *store_);
  std::filesystem::remove(path);
  EXPECT_EQ(result.Status, ProjectReadStatus::kRefused);
  EXPECT_EQ(result.Refusal, ProjectFileMessage::kCannotReadFile);
  EXPECT_NE(result.Reason.find("the file ends inside"), std::string::npos) << result.Reason;
  EXPECT_TRUE(StoreUnchanged());
}

// One random damage of a file: a cut, flipped bits, an int or a real
// overwritten with a value that tests the bounds, or a range of bytes
// removed or repeated.
std::vector<unsigned char> Mutate(const std::vector<unsigned char>& file, std::mt19937& random) {
  std::vector<unsigned char> bytes = file;
  auto pick = [&](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  };
  const std::size_t afterHeader = 256;
  const std::size_t body = bytes.size() - afterHeader;
  switch (pick(5)) {
    case 0: bytes.resize(afterHeader + pick(body)); break;
    case 1:
      for (std::size_t n = 1 + pick(4); n > 0; --n)
        bytes[afterHeader + pick(body)] ^= static_cast<unsigned char>(1u << pick(8));
      break;
    case 2: {
      const std::int32_t values[] = {-1,  0,   1,    2,    3,     22,      51,     101,
                                     151, 301, 1001, 1501, 10001, INT_MAX, INT_MIN};
      const std::int32_t v = values[pick(std::size(values))];
      const std::size_t at = afterHeader + pick(body - 4);
      for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] =
            static_cast<unsigned char>(static_cast<std::uint32_t>(v) >> (8 * i));
      break;
    }
    case 3: {
      const double values[] = {std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::max(),
                               22.0,
                               1e300,
                               -0.0};
      const double v = values[pick(std::size(values))];
      const std::size_t at = afterHeader + pick(body - 8);
      std::memcpy(bytes.data() + at, &v, 8);
      break;
    }
    default: {
      const std::size_t at = afterHeader + pick(body);
      const std::size_t n = 1 + pick(std::min<std::size_t>(64, bytes.size() - at));
      if (pick(2) == 0) {
        bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                    bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
      } else {
        std::vector<unsigned char> copy(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                        bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), copy.begin(), copy.end());
      }
      break;
    }
  }
  return bytes;
}

// A caller that owns its store gets a good file by a swap of stores and
// keeps its very store, untouched, when the file is refused; the model read
// is the one the in-place read gives.
TEST_F(DamagedFileTest, OwnedStoreIsSwappedOnlyForAGoodFile) {
  const kvx::Bytes good = kvx::LaterFile(kvx::RichModel(), kvx::kV251);
  ProjectFileReader reader;
  for (std::size_t cut : {std::size_t{100}, std::size_t{300}, good.Size() - 1}) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    const ModelStore* before = store_.get();
    EXPECT_EQ(reader.ReadBytes(Cut(good.data, cut), store_).Status, ProjectReadStatus::kRefused);
    EXPECT_EQ(store_.get(), before);
    EXPECT_TRUE(StoreUnchanged());
  }
  const ModelStore* before = store_.get();
  ASSERT_EQ(reader.ReadBytes(good.data, store_).Status, ProjectReadStatus::kDone);
  EXPECT_NE(store_.get(), before);
  const std::vector<unsigned char> owned = EncodeProjectFile(*store_);

  auto inPlace = std::make_unique<ModelStore>();
  std::memcpy(static_cast<void*>(inPlace.get()), image_.data(), sizeof(ModelStore));
  ASSERT_EQ(reader.ReadBytes(good.data, *inPlace).Status, ProjectReadStatus::kDone);
  EXPECT_EQ(std::memcmp(static_cast<const void*>(inPlace.get()),
                        static_cast<const void*>(store_.get()), sizeof(ModelStore)),
            0);
  EXPECT_EQ(EncodeProjectFile(*inPlace), owned);
}

TEST_F(DamagedFileTest, ThousandsOfMutatedFilesNeverCrashOrHalfRead) {
  kvx::Model noResults = kvx::RichModel();
  noResults.results = 0;
  kvx::Model switchesOff = kvx::RichModel();
  switchesOff.run = {0, 0, 0, 0};
  kvx::V20Model english = kvx::SampleV20Model();
  english.unitSystem = 2;
  const std::vector<std::vector<unsigned char>> fixtures = {
      kvx::LaterFile(kvx::RichModel(), kvx::kV263).data,
      kvx::LaterFile(noResults, kvx::kV263).data,
      kvx::LaterFile(kvx::RichModel(), kvx::kV251).data,
      kvx::LaterFile(switchesOff, kvx::kV24).data,
      kvx::LaterFile(kvx::RichModel(), kvx::kV23).data,
      kvx::V20File(kvx::SampleV20Model()).data,
      kvx::V20File(english).data,
  };
  // One reader for the whole run keeps its scratch storage between files.
  ProjectFileReader reader;
  std::mt19937 random(20240305u);
  int read = 0;
  int refused = 0;
  for (int n = 0; n < 2100; ++n) {
    const std::vector<unsigned char> bytes =
        Mutate(fixtures[static_cast<std::size_t>(n) % fixtures.size()], random);
    const ProjectReadResult result = reader.ReadBytes(bytes, *store_);
    if (result.Status == ProjectReadStatus::kRefused) {
      ++refused;
      // The header is never touched: a refusal is damage, not a newer version.
      ASSERT_EQ(result.Refusal, ProjectFileMessage::kCannotReadFile) << "mutant " << n;
      ASSERT_TRUE(StoreUnchanged()) << "mutant " << n;
      continue;
    }
    ++read;
    ASSERT_EQ(result.Status, ProjectReadStatus::kDone) << "mutant " << n;
    // Whatever was read is saved and reads back to the same bytes.
    if (n % 4 == 0) {
      const std::vector<unsigned char> saved = EncodeProjectFile(*store_);
      RestoreStore();
      const ProjectReadResult again = reader.ReadBytes(saved, *store_);
      ASSERT_EQ(again.Status, ProjectReadStatus::kDone) << "mutant " << n << ": " << again.Reason;
      ASSERT_EQ(EncodeProjectFile(*store_), saved) << "mutant " << n;
    }
    RestoreStore();
  }
  // Both outcomes occur in numbers, so the run tests both roads.
  EXPECT_GT(read, 300);
  EXPECT_GT(refused, 300);
}

}  // namespace
}  // namespace quelmar
