// Damaged copies of the bundled example project, with and without results,
// each made by one change at a place found through the section tags in its
// bytes (not through the reader): a count one too large or too small, a
// negative count, the results flag flipped, a CPT sounding count of 0 made
// 1, a section cut short, bytes after the end. Opening one through the
// program is refused with a message that names the damaged section; the
// file keeps its bytes, and the model is that of a new, untitled project.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "process_temp_path.h"
#include "../kit/gui/kit_test_environment.h"
#include "app/app_state.h"
#include "app/app_test_support.h"
#include "app/kit_preferences.h"
#include "app/load_project.h"
#include "app/project_commands.h"
#include "kit/gui/windows.h"
#include "model/pile_mesh.h"
#include "model/program_start.h"
#include "model/project_file.h"
#include "runs/run_observer.h"
#include "runs/standard_run.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

const fs::path kExample = fs::path(QUELMAR_SOURCE_DIR) / "examples" / "example.kvx";

// The tags of the thirteen sections in file order.
constexpr std::string_view kTags[] = {"Title",
                                      "Option",
                                      "Pile",
                                      "Soil",
                                      "Surcharge",
                                      "Group Effect",
                                      "CPT",
                                      "Pile Restraints",
                                      "Pile Head Load",
                                      "Pile Point Load",
                                      "Pile Displacement Load",
                                      "Pile Line Load",
                                      "Results"};
constexpr int kTagCount = static_cast<int>(std::size(kTags));
constexpr std::size_t kElementCountOffset = 2103;

Bytes FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::int32_t IntAt(const Bytes& b, std::size_t at) {
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(b[at + i]) << (8 * i);
  return static_cast<std::int32_t>(u);
}

void SetInt(Bytes& b, std::size_t at, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(u >> (8 * i));
}

// Where each tag stands: searched in order, each after the one before.
std::vector<std::size_t> TagOffsets(const Bytes& b) {
  std::vector<std::size_t> at;
  std::size_t from = 256;
  for (std::string_view tag : kTags) {
    const auto found =
        std::search(b.begin() + static_cast<std::ptrdiff_t>(from), b.end(), tag.begin(), tag.end());
    at.push_back(static_cast<std::size_t>(found - b.begin()));
    from = at.back() + tag.size();
  }
  return at;
}

int TagIndex(std::string_view tag) {
  return static_cast<int>(std::find(std::begin(kTags), std::end(kTags), tag) - std::begin(kTags));
}

// The example after a standard run, as the run saves it.
Bytes ExampleWithResults() {
  const fs::path folder = quelmar::ProcessTempPath("damaged_example_run");
  fs::create_directories(folder);
  const fs::path copy = folder / "example.kvx";
  fs::copy_file(kExample, copy, fs::copy_options::overwrite_existing);
  auto store = std::make_unique<ModelStore>();
  ResetModelToProgramStart(*store);
  EXPECT_EQ(ReadProjectFile(copy, *store).Status, ProjectReadStatus::kDone);
  RefreshMeshAfterOpen(*store);
  RunState state;
  state.Project = {copy, copy};
  RunObserver quiet;
  EXPECT_EQ(RunStandardAnalysis(*store, state, quiet), StandardRunOutcome::AllSucceeded);
  fs::remove_all(folder);
  return EncodeProjectFile(*store);
}

struct Damage {
  std::string what;
  Bytes bytes;
  std::string section;
};

// Every single change of the table, on one file.
std::vector<Damage> DamagedCopies(const Bytes& good, bool withResults) {
  const std::vector<std::size_t> tags = TagOffsets(good);
  auto tagEnd = [&](std::string_view tag) { return tags[TagIndex(tag)] + tag.size(); };
  std::vector<Damage> out;
  auto change = [&](const std::string& what, std::size_t at, std::int32_t value,
                    const std::string& section) {
    Bytes b = good;
    SetInt(b, at, value);
    out.push_back({what + " := " + std::to_string(value), std::move(b), section});
  };
  // A count one too large, one too small and negative, for the count that
  // opens each section with rows.
  for (std::string_view tag : {"Pile", "Soil", "Pile Restraints", "Pile Head Load",
                               "Pile Point Load", "Pile Displacement Load", "Pile Line Load"}) {
    const std::size_t at = tagEnd(tag);
    const std::int32_t n = IntAt(good, at);
    const std::string what = "count after \"" + std::string(tag) + "\" (" + std::to_string(n) + ")";
    change(what, at, n + 1, std::string(tag));
    if (n >= 1) change(what, at, n - 1, std::string(tag));
    change(what, at, -1, std::string(tag));
  }
  // The layer count: before the L layer rows (28 bytes each) and the site
  // and settlement items (44 bytes) that end "Soil"; "Surcharge" holds L
  // float64.
  const std::size_t layers = (tags[TagIndex("Group Effect")] - tagEnd("Surcharge")) / 8;
  const std::size_t layerCount = tags[TagIndex("Surcharge")] - 44 - 28 * layers - 4;
  EXPECT_EQ(IntAt(good, layerCount), static_cast<std::int32_t>(layers));
  change("layer count", layerCount, static_cast<std::int32_t>(layers) + 1, "Soil");
  change("layer count", layerCount, static_cast<std::int32_t>(layers) - 1, "Soil");
  change("layer count", layerCount, -1, "Soil");
  // No soundings made one: its readings would swallow the sections after.
  EXPECT_EQ(IntAt(good, tagEnd("CPT")), 0);
  change("CPT sounding count", tagEnd("CPT"), 1, "CPT");
  // The results flag flipped.
  EXPECT_EQ(IntAt(good, tagEnd("Results")), withResults ? 1 : 0);
  change("results flag", tagEnd("Results"), withResults ? 0 : 1, "Results");
  // The element count sizes every result profile.
  const std::int32_t elements = IntAt(good, kElementCountOffset);
  change("element count", kElementCountOffset, -1, "Option");
  if (withResults) {
    change("element count", kElementCountOffset, elements + 1, "Results");
    change("element count", kElementCountOffset, elements - 1, "Results");
  }
  // Every section cut short in its middle.
  for (int i = 0; i < kTagCount; ++i) {
    const std::size_t from = tags[static_cast<std::size_t>(i)] + kTags[i].size();
    const std::size_t to = i + 1 < kTagCount ? tags[static_cast<std::size_t>(i) + 1] : good.size();
    if (to <= from) continue;
    Bytes b(good.begin(), good.begin() + static_cast<std::ptrdiff_t>((from + to) / 2));
    out.push_back({"cut inside " + std::string(kTags[i]), std::move(b), std::string(kTags[i])});
  }
  // Bytes after the end.
  for (std::size_t extra : {1, 8}) {
    Bytes b = good;
    b.insert(b.end(), extra, 0);
    out.push_back({std::to_string(extra) + " bytes after the end", std::move(b), "Results"});
  }
  return out;
}

class DamagedExampleTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    dir_ = app_test::MakeTestFolder("quelmar_damaged_example_");
    app_test::OpenTestMainWindow(hooks_);
    ResetModelToProgramStart(*App().Store);
  }
  void TearDown() override {
    SetProjectWindowHooks(nullptr);
    KitGuiTest::TearDown();
    fs::remove_all(dir_);
  }

  // Opens every damaged copy of `good` through the program, after the good
  // file itself, which opens.
  void ExpectEveryCopyRefused(const Bytes& good, bool withResults) {
    const fs::path path = dir_ / "damaged.kvx";
    Put(path, good);
    ASSERT_TRUE(LoadProject(kLoadProjectFile, path));
    ASSERT_EQ(App().Store->ResultsAvailable, withResults ? 1 : 0);
    // What a refused file leaves: the model of "New" after that project
    // (a new project keeps a few settings the reset leaves alone).
    LoadProject(kLoadNewProject, "");
    const Bytes newProject = EncodeProjectFile(*App().Store);

    const std::vector<Damage> copies = DamagedCopies(good, withResults);
    EXPECT_GT(copies.size(), 40u);
    for (const Damage& d : copies) {
      SCOPED_TRACE(d.what);
      Put(path, d.bytes);
      const std::size_t boxes = KitTest::MessageBoxes().size();
      KitTest::AnswerMessageBox(1);
      EXPECT_FALSE(LoadProject(kLoadProjectFile, path));
      ASSERT_EQ(KitTest::MessageBoxes().size(), boxes + 1);
      const std::string& text = KitTest::MessageBoxes().back().text;
      EXPECT_NE(text.find("Failed to open the selected file. The section \"" + d.section +
                          "\" is damaged"),
                std::string::npos)
          << text;
      EXPECT_EQ(FileBytes(path), d.bytes);
      EXPECT_EQ(ProjectFilePath(), "");
      EXPECT_EQ(App().Store->ResultsAvailable, 0);
      EXPECT_TRUE(EncodeProjectFile(*App().Store) == newProject);
    }
  }

  fs::path dir_;
  app_test::RecordingHooks hooks_;
};

TEST_F(DamagedExampleTest, EverySingleDamageOfTheExampleIsRefusedNamingItsSection) {
  ExpectEveryCopyRefused(FileBytes(kExample), false);
}

TEST_F(DamagedExampleTest, EverySingleDamageOfTheExampleWithResultsIsRefusedNamingItsSection) {
  ExpectEveryCopyRefused(ExampleWithResults(), true);
}

}  // namespace
}  // namespace quelmar
