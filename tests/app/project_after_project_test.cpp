// Open and New after a project with results, through the program's own File
// commands, offscreen: the project opened or made next carries none of the
// earlier project's tables. Its special analyses switched on and saved, its
// file holds no step of a table it never made, and its windows show none;
// run and saved, its file is byte for byte the one a fresh session writes.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../kit/gui/kit_test_environment.h"
#include "app/app_state.h"
#include "app/app_test_support.h"
#include "app/load_project.h"
#include "model/kvx_bytes.h"
#include "model/program_start.h"
#include "model/project_file.h"
#include "results/windows/core/pile_head_results.h"
#include "results/windows/core/special_results_rows.h"
#include "ui/command_ids.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;
using app_test::RecordingHooks;
using app_test::RunCommand;

constexpr int kNew = 40041, kOpen = 40039, kSave = 40040, kSaveAs = 40045, kRun = 40026;
// The title block's date, which a save sets to the day of saving.
constexpr std::size_t kDateOffset = 709, kDateLength = 64;

std::vector<unsigned char> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// A project file's bytes with the date of saving blanked.
std::vector<unsigned char> Undated(std::vector<unsigned char> bytes) {
  for (std::size_t k = kDateOffset; k < kDateOffset + kDateLength && k < bytes.size(); ++k)
    bytes[k] = ' ';
  return bytes;
}

// The first offset at which two files differ, for the failure's message.
std::string FirstDifference(const std::vector<unsigned char>& a,
                            const std::vector<unsigned char>& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t k = 0; k < n; ++k)
    if (a[k] != b[k]) return "first difference at byte " + std::to_string(k);
  return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
}

// The earlier project: six load cases with results and a table of every
// special analysis, each step with a status and values.
kvx::Model EarlierProject() { return kvx::RichModel(); }

// The later project as an older version writes it: no results, every
// special analysis off and no step of any.
kvx::Model LaterProjectOfOlderVersion() {
  kvx::Model m = kvx::RichModel();
  m.title = "Later project";
  m.results = 0;
  m.run = {0, 0, 0, 0};
  m.sraSteps = m.pushoverSteps = m.lengthSteps = m.stiffnessSteps = 0;
  return m;
}

// The steps of the four tables that hold anything: a status or a value.
int StepsHoldingAnything(const ModelStore& s) {
  const SpecialAnalysisResults& t = s.SpecialResults;
  int held = 0;
  for (int k = 1; k <= kMaxSpecialSteps; ++k) {
    const auto any = [](std::initializer_list<double> values) {
      for (double v : values)
        if (v != 0.0) return true;
      return false;
    };
    held += t.StrengthReduction.Status(k) != 0 ||
            any({t.StrengthReduction.Factor(k), t.StrengthReduction.MaxUx(k)});
    held += t.Pushover.Status(k) != 0 || any({t.Pushover.Multiplier(k), t.Pushover.TopUx(k),
                                              t.Pushover.MaxBM(k), t.Pushover.MaxSF(k)});
    held += t.LengthVariation.Status(k) != 0 ||
            any({t.LengthVariation.Length(k), t.LengthVariation.MaxUx(k)});
    held += t.PileHeadStiffness.Status(k) != 0 ||
            any({t.PileHeadStiffness.HeadShear(k), t.PileHeadStiffness.HeadMoment(k),
                 t.PileHeadStiffness.HeadRotation(k), t.PileHeadStiffness.HeadDeflection(k)});
  }
  return held;
}

class ProjectAfterProjectTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    dir_ = app_test::MakeTestFolder("quelmar_after_");
    app_test::OpenTestMainWindow(hooks_);
    earlier_ = dir_ / "earlier.kvx";
    WriteBytes(earlier_, kvx::LaterFile(EarlierProject(), kvx::kV263).data);
    // The later project as this program writes it: the defaults, no
    // results, no special analysis switched on.
    auto later = std::make_unique<ModelStore>();
    ResetModelToProgramStart(*later);
    later->TitleBlock.Title = "Later project";
    const fs::path current = dir_ / "later-2.6.3.kvx";
    ASSERT_EQ(WriteProjectFile(current, *later), ProjectWriteStatus::kDone);
    later_[kvx::kV263] = ReadBytes(current);
    for (std::string_view v : {kvx::kV24, kvx::kV231})
      later_[v] = kvx::LaterFile(LaterProjectOfOlderVersion(), v).data;
  }
  void TearDown() override {
    SetProjectWindowHooks(nullptr);
    KitGuiTest::TearDown();
    fs::remove_all(dir_);
  }

  // A session as the program starts it.
  void StartSession() {
    ResetModelToProgramStart(*App().Store);
    LoadProject(kLoadNewProject, "");
  }
  void Open(const fs::path& path) {
    KitTest::AnswerFile(path.string());
    ASSERT_TRUE(RunCommand(kOpen));
  }
  void New() {
    KitTest::AnswerMessageBox(1);  // "Create a new analysis file"
    ASSERT_TRUE(RunCommand(kNew));
  }
  // A fresh copy of the later project's file in `version`.
  fs::path LaterCopy(std::string_view version, const std::string& name) {
    const fs::path path = dir_ / name;
    WriteBytes(path, later_.at(version));
    return path;
  }

  fs::path dir_, earlier_;
  std::map<std::string_view, std::vector<unsigned char>> later_;
  RecordingHooks hooks_;
};

enum class Next { kOpen263, kOpen24, kOpen231, kNew };

// The four switches by their index in the file: strength reduction,
// pushover, length variation, pile-head stiffness.
void SwitchOn(SpecialAnalysisSettings& s, int analysis) {
  int* const switches[] = {&s.RunStrengthReduction, &s.RunPushover, &s.RunLengthVariation,
                           &s.RunPileHeadStiffness};
  *switches[analysis] = 1;
}

TEST_F(ProjectAfterProjectTest, ALaterProjectSavedHoldsNoTableOfTheEarlierOne) {
  struct Route {
    const char* name;
    Next next;
    std::string_view version;
  };
  const Route routes[] = {
      {"Open of a 2.6.3 file", Next::kOpen263, kvx::kV263},
      {"Open of a 2.4 file", Next::kOpen24, kvx::kV24},
      {"Open of a 2.3.1 file", Next::kOpen231, kvx::kV231},
      {"New", Next::kNew, {}},
  };
  const char* const analyses[] = {"strength reduction", "pushover", "length variation",
                                  "pile-head stiffness", "none"};
  int file = 0;
  for (const Route& route : routes) {
    // Each analysis switched on alone after the open, and none at all.
    for (int analysis = 0; analysis <= 4; ++analysis) {
      SCOPED_TRACE(std::string(route.name) + ", " + analyses[analysis] + " switched on");
      StartSession();
      Open(earlier_);
      ASSERT_EQ(App().Store->ResultsAvailable, 1);
      ASSERT_GT(StepsHoldingAnything(*App().Store), 0);  // the earlier project's tables

      const fs::path saved = dir_ / ("later-" + std::to_string(++file) + ".kvx");
      if (route.next == Next::kNew) {
        New();
      } else {
        const fs::path copy = LaterCopy(route.version, saved.filename().string());
        Open(copy);
        ASSERT_EQ(App().Store->TitleBlock.Title.Trimmed(), "Later project");
      }
      ModelStore& s = *App().Store;
      EXPECT_EQ(s.ResultsAvailable, 0);
      EXPECT_EQ(StepsHoldingAnything(s), 0);
      if (analysis < 4) SwitchOn(s.Special, analysis);

      // Its windows show no table.
      for (int kind : {kSraResultsKind, kPushoverResultsKind, kLengthVariationResultsKind})
        EXPECT_EQ(BuildSpecialResultRows(s, App().Units, kind, 1).N(), 0) << kind;
      EXPECT_EQ(PileHeadCurveOf(s, App().Units, 1).N(), 0);
      EXPECT_EQ(FailedIncrementsNote(s), kPileHeadNotCarriedOut);

      // Saved, its file holds none either, nor the earlier run's counts.
      if (route.next == Next::kNew) {
        KitTest::AnswerFile(saved.string());
        ASSERT_TRUE(RunCommand(kSaveAs));
      } else {
        ASSERT_TRUE(RunCommand(kSave));
      }
      auto reread = std::make_unique<ModelStore>();
      ResetModelToProgramStart(*reread);
      ASSERT_EQ(ReadProjectFile(saved, *reread).Status, ProjectReadStatus::kDone);
      EXPECT_EQ(reread->ResultsAvailable, 0);
      EXPECT_EQ(StepsHoldingAnything(*reread), 0);
      for (int c = 1; c <= kMaxLoadCases; ++c) EXPECT_EQ(reread->StepHistory.StepsUsed(c), 0) << c;
      EXPECT_TRUE(KitTest::MessageBoxes().empty() ||
                  KitTest::MessageBoxes().back().title == "Create a new analysis file")
          << KitTest::MessageBoxes().back().text;
    }
  }
}

// The later project run and saved after the earlier one is the same file,
// byte for byte but the date of saving, as the one a fresh session writes:
// no count of the earlier run's load cases stands in a spare field.
TEST_F(ProjectAfterProjectTest, ALaterProjectRunAndSavedIsTheFileAFreshSessionWrites) {
  const auto runAndSave = [&](bool earlierFirst, const std::string& name) {
    StartSession();
    if (earlierFirst) Open(earlier_);
    const fs::path path = LaterCopy(kvx::kV263, name);
    Open(path);
    EXPECT_TRUE(RunCommand(kRun));
    EXPECT_EQ(App().Store->ResultsAvailable, 1);
    return Undated(ReadBytes(path));
  };
  const std::vector<unsigned char> fresh = runAndSave(false, "fresh.kvx");
  const std::vector<unsigned char> after = runAndSave(true, "after.kvx");
  ASSERT_FALSE(fresh.empty());
  EXPECT_TRUE(fresh == after) << FirstDifference(fresh, after);
}

}  // namespace
}  // namespace quelmar
