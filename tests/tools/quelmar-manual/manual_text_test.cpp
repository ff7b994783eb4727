// The manual's figures against the program: the table of p-y models
// against the catalogue, the limits against the model's tables, and the
// worked example's results against a run of the bundled project.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <span>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "input/pile/core/section_list.h"
#include "model/code_tables.h"
#include "model/codes.h"
#include "model/model_store.h"
#include "model/pile_mesh.h"
#include "model/program_start.h"
#include "model/project_file.h"
#include "pycurves/py_model_catalogue.h"
#include "runs/run_observer.h"
#include "runs/standard_run.h"
#include "solver/run_status.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;

const fs::path kManual = fs::path(QUELMAR_SOURCE_DIR) / "docs" / "manual";

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// The cells of a Markdown table row ("| a | b |" gives {"a", "b"}).
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::string t = Trim(line);
  if (t.size() < 2 || t.front() != '|' || t.back() != '|') return cells;
  std::stringstream in(t.substr(1, t.size() - 2));
  std::string cell;
  while (std::getline(in, cell, '|')) cells.push_back(Trim(cell));
  return cells;
}

// The body rows of the table in `chapter` whose heading row starts with
// `firstHeading`.
std::vector<std::vector<std::string>> TableRows(const std::string& chapter,
                                                const std::string& firstHeading) {
  std::ifstream in(kManual / chapter);
  std::vector<std::vector<std::string>> rows;
  std::string line;
  bool inTable = false;
  while (std::getline(in, line)) {
    const std::vector<std::string> cells = Cells(line);
    if (!inTable) {
      inTable = !cells.empty() && cells[0] == firstHeading;
      if (inTable) std::getline(in, line);  // the rule under the headings
      continue;
    }
    if (cells.empty()) break;
    rows.push_back(cells);
  }
  return rows;
}

// The table gives each model once, with the number it has in the list of
// every material type that offers it (as the soil material dialog numbers
// them) and whether it reads the cone resistance.
TEST(ManualText, PyModelTableNumbersEveryModelAsTheDialogListsDo) {
  const auto rows = TableRows("13-py-curve-models.md", "Model");
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kPyModelCatalogueSize));
  std::map<std::string, int> idOfName;
  for (int id = 1; id <= kPyModelCatalogueSize; ++id)
    idOfName[std::string(FindPyModel(id)->Name)] = id;
  std::map<int, int> seen;
  for (const auto& row : rows) {
    ASSERT_GE(row.size(), 5u);
    ASSERT_TRUE(idOfName.count(row[0])) << row[0];
    const int id = idOfName[row[0]];
    ++seen[id];
    // Columns 1..3: Cohesionless, Cohesive, Rock.
    for (int category = kSoilCohesionless; category <= kSoilRock; ++category) {
      int position = 0;
      for (int p = 1; GetPyModelIdFromList(p, category) != 1; ++p)
        if (GetPyModelIdFromList(p, category) == id) position = p;
      const std::string& cell = row[static_cast<std::size_t>(category - 1)];
      EXPECT_EQ(cell, position == 0 ? std::string() : std::to_string(position))
          << row[0] << " in category " << category;
      EXPECT_EQ(position != 0, PyModelAllowedIn(id, category)) << row[0] << " " << category;
    }
    EXPECT_EQ(row[4] == "yes", FindPyModel(id)->UsesConeResistance) << row[0];
    // The parameters as the reports label them, without units.
    std::string parameters = id == 1 ? "" : "Unit Weight";
    for (const PyModelParameter& p : FindPyModel(id)->Parameters) {
      if (p.Label == nullptr) continue;  // a dialog row the input tree does not list
      std::string label(p.Label);
      for (const char* end : {" (", ": "})
        if (label.size() > 2 && label.ends_with(end)) label.resize(label.size() - 2);
      parameters += "; " + label;
    }
    ASSERT_GE(row.size(), 6u) << row[0];
    EXPECT_EQ(row[5], parameters) << row[0];
  }
  for (int id = 1; id <= kPyModelCatalogueSize; ++id) EXPECT_EQ(seen[id], 1) << id;
}

TEST(ManualText, LimitsAreTheModelsTableBounds) {
  const std::map<std::string, int> bounds = {
      {"Pile elements", kMaxElements},
      // The store holds more, but the Pile page adds no more than these.
      {"Pile sections", kMaxListedSections},
      {"Moment-curvature pairs per section", kMaxMomentCurvaturePairs},
      {"Load cases", kMaxLoadCases},
      {"Soil layers", kMaxLayers},
      {"P-y material sets", kMaxMaterialSets},
      {"Points of a user-defined p-y curve", kMaxUserPyPoints},
      {"Points of a custom compare curve", kMaxPyComparePoints},
      {"CPT soundings", kMaxCptSoundings},
      {"Readings per CPT sounding", kMaxCptReadings},
      {"Load steps per load case", kMaxLoadSteps},
      {"Points of the load-settlement curve", kMaxSettlementPoints},
      {"Steps of a special analysis", kMaxSpecialSteps},
      {"Panels of the CPT plots", kCptPlotPanelCount},
  };
  const auto rows = TableRows("12-units-files-limits.md", "Item");
  std::map<std::string, int> found;
  for (const auto& row : rows)
    if (row.size() >= 2) found[row[0]] = std::atoi(row[1].c_str());
  for (const auto& [item, bound] : bounds) {
    ASSERT_TRUE(found.count(item)) << item;
    EXPECT_EQ(found[item], bound) << item;
  }
}

// The node of the largest absolute value of a result row (the first such
// node when several share it).
int NodeOfLargest(const NodeTable& row, int nodes) {
  int at = 0;
  for (int k = 1; k < nodes; ++k)
    if (std::fabs(row(k)) > std::fabs(row(at))) at = k;
  return at;
}

struct SummaryObserver : RunObserver {
  std::vector<RunStatus> statuses;
  void ShowRunSummary(std::span<const RunStatus> s) override {
    statuses.assign(s.begin(), s.end());
  }
};

// A figure as written agrees with the run to half a unit of its last digit.
void ExpectFigure(const std::string& written, double computed, const std::string& what) {
  const auto dot = written.find('.');
  const int decimals = dot == std::string::npos ? 0 : static_cast<int>(written.size() - dot - 1);
  const double half = 0.5 * std::pow(10.0, -decimals) * (1.0 + 1e-9);
  EXPECT_NEAR(std::strtod(written.c_str(), nullptr), computed, half)
      << what << " written " << written;
}

TEST(ManualText, WorkedExampleFiguresAreThoseOfARunOfTheBundledProject) {
  const auto rows = TableRows("14-worked-example.md", "Load case");
  ASSERT_EQ(rows.size(), 2u);

  const fs::path folder =
      fs::temp_directory_path() / ("quelmar_manual_example_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path copy = folder / "example.kvx";
  fs::copy_file(fs::path(QUELMAR_SOURCE_DIR) / "examples" / "example.kvx", copy);
  auto store = std::make_unique<ModelStore>();
  ResetModelToProgramStart(*store);
  ASSERT_EQ(ReadProjectFile(copy, *store).Status, ProjectReadStatus::kDone);
  RefreshMeshAfterOpen(*store);
  RunState state;
  state.Project = {copy, copy};
  SummaryObserver observer;
  const StandardRunOutcome outcome = RunStandardAnalysis(*store, state, observer);
  fs::remove_all(folder);
  ASSERT_EQ(outcome, StandardRunOutcome::AllSucceeded);
  ASSERT_EQ(store->LoadCases.Count, 2);

  const int nodes = store->Options.PileElementCount + 1;
  // The model table's mesh is the one the run used.
  std::string mesh;
  for (const auto& row : TableRows("14-worked-example.md", "Item"))
    if (row.size() >= 2 && row[0] == "Mesh") mesh = row[1];
  const std::regex counts(R"((\d+) elements, (\d+) nodes)");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(mesh, m, counts)) << mesh;
  EXPECT_EQ(std::stoi(m[1].str()), store->Options.PileElementCount) << mesh;
  EXPECT_EQ(std::stoi(m[2].str()), nodes) << mesh;
  for (int c = 1; c <= 2; ++c) {
    const auto& row = rows[static_cast<std::size_t>(c - 1)];
    ASSERT_EQ(row.size(), 7u);
    EXPECT_EQ(row[0], std::to_string(c));
    const ResultStore& r = store->Results;
    const int m = NodeOfLargest(r.BendingMoment(c), nodes);
    const int v = NodeOfLargest(r.ShearForce(c), nodes);
    const std::string name = "load case " + std::to_string(c) + ": ";
    ExpectFigure(row[1], r.Deflection(c)(0) * 1000.0, name + "head deflection (mm)");
    ExpectFigure(row[2], r.Rotation(c)(0), name + "head rotation (rad)");
    ExpectFigure(row[3], std::fabs(r.BendingMoment(c)(m)), name + "largest moment");
    ExpectFigure(row[4], store->NodeDepths(m), name + "depth of the largest moment");
    ExpectFigure(row[5], std::fabs(r.ShearForce(c)(v)), name + "largest shear");
    ExpectFigure(row[6], store->NodeDepths(v), name + "depth of the largest shear");
  }
}

}  // namespace
}  // namespace quelmar
