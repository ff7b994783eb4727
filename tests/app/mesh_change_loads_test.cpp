// Every change of the mesh keeps the loads along the pile at their depths or
// names them: the element count, the mesh mode and density of "Analysis
// Options", the mesh made again by "Define Soil Layers" (with edited node
// depths) and by a shorter pile. A 12 m pile of 20 equal elements carries
// point loads every 1.2 m, struts and a rotational spring, two soil
// displacements and a line load from 2.4 to 7.2 m. After each change every
// row either stands on the node nearest its old depth or is named in the
// one message, no row is gone without a word, each table keeps its depth
// order and the line load keeps the range it covered.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <functional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/event_routers.h"
#include "app/main_window.h"
#include "app/program_dialogs.h"
#include "input/options/analysis_options_dialog.h"
#include "input/pile/core/pile_section_form.h"
#include "input/pile/core/section_list.h"
#include "input/soil/soil_layers_dialog.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "model/pile_mesh.h"
#include "model/program_start.h"
#include "model/unit_table.h"

namespace quelmar {
namespace {

// One row of any of the four tables: its node and its values.
struct Row {
  int Node = 0;
  double A = 0.0, B = 0.0;
};

const char* const kTableNames[] = {"Point load", "Displacement load", "Line load",
                                   "Strut and rotational spring"};

std::vector<Row> TableRows(const ModelStore& s, int table) {
  std::vector<Row> rows;
  switch (table) {
    case 0:
      for (int i = 1; i <= s.PointLoads.Count; ++i)
        rows.push_back({s.PointLoads(i).Node, s.PointLoads(i).Force, s.PointLoads(i).Moment});
      break;
    case 1:
      for (int i = 1; i <= s.DisplacementLoads.Count; ++i)
        rows.push_back({s.DisplacementLoads(i).Node, s.DisplacementLoads(i).Displacement, 0.0});
      break;
    case 2:
      for (int i = 1; i <= s.LineLoads.Count; ++i)
        rows.push_back({s.LineLoads(i).Node, s.LineLoads(i).Intensity, 0.0});
      break;
    default:
      for (int i = 1; i <= s.Restraints.Count; ++i)
        rows.push_back({s.Restraints(i).Node, s.Restraints(i).StrutStiffness,
                        s.Restraints(i).RotationalStiffness});
  }
  return rows;
}

// The node nearest `depth`, of two equally near (within the mesh
// generator's 1e-8 m) the upper.
int NearestNode(const ModelStore& s, double depth) {
  int best = 1;
  for (int k = 2; k <= s.Options.PileElementCount + 1; ++k)
    if (std::fabs(s.NodeDepths(k - 1) - depth) < std::fabs(s.NodeDepths(best - 1) - depth) - 1.0e-8)
      best = k;
  return best;
}

// The node of the current mesh at `depth` (the fixture's depths are nodes).
int NodeAt(const ModelStore& s, double depth) {
  const int k = NearestNode(s, depth);
  EXPECT_NEAR(s.NodeDepths(k - 1), depth, 1.0e-9) << depth;
  return k;
}

// Depths as the message writes them: six significant digits, in m.
std::string Metres(double m) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g m", m);
  return text;
}

// The loads on a mesh that has a node at each of their depths. Point
// loads 20 ... 90 kN at 1.2 ... 9.6 m; struts at 3 and 3.6 m (the second
// with a rotational spring) and a rotational spring alone at 8.4 m; soil
// displacements at 6 and 6.6 m; a line load of 10 ... 18 kN/m every 0.6 m
// from 2.4 to 7.2 m.
void PlaceLoads(ModelStore& s) {
  s.PointLoads.Count = 8;
  for (int i = 1; i <= 8; ++i) s.PointLoads(i) = {NodeAt(s, 1.2 * i), 10.0 + 10.0 * i, 0.0};
  s.Restraints.Count = 3;
  s.Restraints(1) = {NodeAt(s, 3.0), 1000.0, 0.0};
  s.Restraints(2) = {NodeAt(s, 3.6), 2000.0, 500.0};
  s.Restraints(3) = {NodeAt(s, 8.4), 0.0, 700.0};
  s.DisplacementLoads.Count = 2;
  s.DisplacementLoads(1) = {NodeAt(s, 6.0), 0.01};
  s.DisplacementLoads(2) = {NodeAt(s, 6.6), 0.02};
  s.LineLoads.Count = 9;
  for (int i = 1; i <= 9; ++i) s.LineLoads(i) = {NodeAt(s, 1.8 + 0.6 * i), 9.0 + i};
}

// The 12 m pile, 1.2 m wide, in one 20 m layer, with 20 equal elements.
void TwelveMetrePile(ModelStore& s) {
  s.Sections.Count = 1;
  s.Sections(1).Length = 12.0;
  s.Sections(1).Dimensions(1) = 1.2;
  s.PileLength = 12.0;
  s.Layers.Count = 1;
  s.Layers(1).Thickness = 20.0;
  s.Layers(1).TopLevel = 0.0;
  s.Layers(1).BottomLevel = -20.0;
  s.Site.PileHeadElevation = 0.0;
  s.Options.MeshGenerationMode = kMeshManual;
  s.Options.PileElementCount = 20;
  ComputeNodeCoordinates(s);
}

class MeshChangeLoadsTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    SetKitResourceFolder(QUELMAR_SOURCE_DIR "/src/resources");
    EnableEventKind(10, 1);
    ResetModelToProgramStart(*App().Store);
    SetUnitTable(App().Store->Options.UnitSystem, App().Units);
    OpenMainWindow();
  }
  void TearDown() override {
    SetKitResourceFolder("");
    KitGuiTest::TearDown();
  }
  // What the user did, through the program's router.
  static void Route() {
    for (const KitTest::Event& e : KitTest::Drain())
      RouteDialogEvent(ProgramDialogs(), e.kind, e.msg);
  }
};

struct Case {
  const char* name;
  std::function<void(ModelStore&)> setUp;  // the mesh before, loads placed
  bool shows;                              // the change shows its message itself
  std::function<std::string()> change;     // the message, or "" with none
  std::vector<std::string> named;          // the rows the message names
};

TEST_F(MeshChangeLoadsTest, RowsKeepTheirDepthOrAreNamed) {
  ModelStore& s = *App().Store;
  const auto boxSince = [](std::size_t before) {
    const auto& boxes = KitTest::MessageBoxes();
    EXPECT_LE(boxes.size(), before + 1) << "one message for one change";
    return boxes.size() > before ? boxes.back().title + "|" + boxes.back().text : std::string();
  };
  const auto options = [&](std::function<void()> act) {
    return [act, boxSince]() -> std::string {
      EXPECT_TRUE(OpenDialogModule(kAnalysisOptionsDialog));
      const std::size_t before = KitTest::MessageBoxes().size();
      act();
      Route();
      const std::string box = boxSince(before);
      WDialogSelect(kAnalysisOptionsDialog);
      WDialogHide();
      return box;
    };
  };
  const auto automatic = [](ModelStore& m) {
    // The loads on the Medium mesh's nodes nearest the fixture's depths.
    auto flat = std::make_unique<ModelStore>(m);
    TwelveMetrePile(*flat);
    PlaceLoads(*flat);
    TwelveMetrePile(m);
    m.Options.MeshGenerationMode = kMeshAutomatic;
    m.Options.MeshDensity = kMeshMedium;
    ComputeNodeCoordinates(m);
    m.PointLoads = flat->PointLoads;
    m.Restraints = flat->Restraints;
    m.DisplacementLoads = flat->DisplacementLoads;
    m.LineLoads = flat->LineLoads;
    const auto renode = [&](auto& table) {
      for (int i = 1; i <= table.Count; ++i)
        table(i).Node = NearestNode(m, flat->NodeDepths(table(i).Node - 1));
    };
    renode(m.PointLoads);
    renode(m.Restraints);
    renode(m.DisplacementLoads);
    renode(m.LineLoads);
  };
  const auto manual = [](ModelStore& m) {
    TwelveMetrePile(m);
    PlaceLoads(m);
  };

  const Case cases[] = {
      // 1.2 m elements: the point loads and struts stand on nodes of their
      // own; 6.6 m is as near 6 m as 7.2 m and the 6 m row holds 6 m; the
      // line load keeps 2.4 ... 7.2 m with one row per node.
      {"manual 20 -> 10",
       manual,
       true,
       options([] { ASSERT_TRUE(KitTest::Type(104, kManualElementCountField, "10")); }),
       {"Displacement load 2 at 6.6 m: moved to node 7 at 7.2 m", "Line load 2 at 3 m: removed",
        "Line load 4 at 4.2 m: removed", "Line load 6 at 5.4 m: removed",
        "Line load 8 at 6.6 m: removed"}},
      // 2.4 m elements, six nodes for eight point loads: two go, and 8.4
      // and 9.6 m go down a node to keep six; the line load keeps 2.4 and
      // 7.2 m and the one node between, 4.8 m.
      {"manual 20 -> 5",
       manual,
       true,
       options([] { ASSERT_TRUE(KitTest::Type(104, kManualElementCountField, "5")); }),
       {"Point load 3 at 3.6 m: removed", "Point load 5 at 6 m: removed",
        "Point load 7 at 8.4 m: moved to node 5 at 9.6 m",
        "Point load 8 at 9.6 m: moved to node 6 at 12 m",
        "Strut and rotational spring 2 at 3.6 m: moved to node 3 at 4.8 m",
        "Line load 2 at 3 m: removed", "Line load 3 at 3.6 m: removed",
        "Line load 4 at 4.2 m: removed", "Line load 6 at 5.4 m: removed",
        "Line load 7 at 6 m: removed", "Line load 8 at 6.6 m: removed"}},
      // Medium: 66 elements of 0.18 m, every row on a node of its own.
      {"mode switch to automatic",
       manual,
       true,
       options([] { ASSERT_TRUE(KitTest::Click(104, kAutomaticMeshRadio)); }),
       {}},
      // Very Coarse: 33 elements of 0.36 m, still a node for every row.
      {"density Medium -> Very Coarse",
       automatic,
       true,
       options([] { ASSERT_TRUE(KitTest::Choose(104, kMeshDensityList, 1)); }),
       {}},
      // Node 6 edited from 3 to 3.55 m: the soil layers' Apply spaces the
      // nodes evenly again, and the strut and the line-load row there find
      // 3.6 m taken by the rows that stood at 3.6 m.
      {"soil-layer remesh after an edited node",
       [&](ModelStore& m) {
         manual(m);
         m.NodeDepths(5) = 3.55;
       },
       true,
       [&] {
         EXPECT_TRUE(OpenDialogModule(kSoilLayersDialogId));
         const std::size_t before = KitTest::MessageBoxes().size();
         EXPECT_TRUE(KitTest::Press(kSoilLayersDialogId, kSoilLayersApply));
         Route();
         WDialogSelect(kSoilLayersDialogId);
         WDialogHide();
         return boxSince(before);
       },
       {"Strut and rotational spring 1 at 3.55 m: moved to node 6 at 3 m",
        "Line load 2 at 3.55 m: moved to node 6 at 3 m"}},
      // 8 m in 20 elements of 0.4 m: what stood below 8 m goes to the tip
      // and the free node above it, in depth order.
      {"pile-section remesh 12 -> 8 m",
       manual,
       false,
       [&] {
         PileSectionForm f = FillPileSectionForm(s, App().Units, 1);
         f.Length = 8.0;
         const NodeLoadRemeshReport moved = ApplyPileSectionForm(f, s, App().Units);
         return MovedNodeLoadsMessage(moved, s, App().Units);
       },
       {"Point load 7 at 8.4 m: moved to node 20 at 7.6 m, the free node nearest the tip",
        "Point load 8 at 9.6 m: moved to the pile tip, node 21 at 8 m",
        "Strut and rotational spring 3 at 8.4 m: moved to the pile tip, node 21 at 8 m"}},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetModelToProgramStart(s);
    c.setUp(s);
    const auto kept = std::make_unique<ModelStore>(s);
    const ModelStore& before = *kept;
    if (c.shows && !c.named.empty()) KitTest::AnswerMessageBox(1);
    const std::string message = c.change();
    // The message names exactly the expected rows, one line each.
    int lines = 0;
    for (const char* table : kTableNames)
      for (std::size_t at = message.find(std::string("\n") + table + " "); at != std::string::npos;
           at = message.find(std::string("\n") + table + " ", at + 1))
        ++lines;
    EXPECT_EQ(lines, static_cast<int>(c.named.size())) << message;
    for (const std::string& row : c.named)
      EXPECT_NE(message.find("\n" + row), std::string::npos) << row << "\n" << message;

    for (int t = 0; t < 4; ++t) {
      const std::vector<Row> old = TableRows(before, t);
      const std::vector<Row> now = TableRows(s, t);
      std::vector<std::size_t> stayed;  // positions in `old` of the rows still there
      for (std::size_t i = 0; i < old.size(); ++i) {
        const double depth = before.NodeDepths(old[i].Node - 1);
        const std::string says = std::string("\n") + kTableNames[t] + " " + std::to_string(i + 1) +
                                 " at " + Metres(depth) + ": ";
        const bool named = message.find(says) != std::string::npos;
        const auto it = std::find_if(now.begin(), now.end(), [&](const Row& r) {
          return r.A == old[i].A && r.B == old[i].B;
        });
        if (it == now.end()) {  // gone: only with a word
          EXPECT_NE(message.find(says + "removed"), std::string::npos)
              << kTableNames[t] << " " << i + 1 << " dropped silently\n"
              << message;
          continue;
        }
        // On its nearest node within the pile, or named with where it went.
        const bool fits = it->Node == NearestNode(s, depth) && depth <= s.PileLength + 1.0e-8;
        EXPECT_EQ(named, !fits) << kTableNames[t] << " " << i + 1 << " at " << depth << "\n"
                                << message;
        if (named) {
          const std::size_t line = message.find(says);
          const std::string went = message.substr(line, message.find('\r', line + 1) - line);
          EXPECT_NE(went.find("moved to "), std::string::npos) << went;
          EXPECT_NE(went.find("node " + std::to_string(it->Node) + " at "), std::string::npos)
              << went;
        }
        stayed.push_back(i);
      }
      // Depth order kept: the new table, in node order, lists the rows in
      // the order of their old depths.
      std::vector<std::size_t> byDepth(stayed);
      std::sort(byDepth.begin(), byDepth.end(), [&](std::size_t a, std::size_t b) {
        return before.NodeDepths(old[a].Node - 1) < before.NodeDepths(old[b].Node - 1);
      });
      for (std::size_t k = 0; k < now.size(); ++k) {
        if (k > 0) {
          EXPECT_LT(now[k - 1].Node, now[k].Node) << kTableNames[t];
        }
        ASSERT_LT(k, byDepth.size());
        EXPECT_EQ(now[k].A, old[byDepth[k]].A) << kTableNames[t] << " row " << k + 1;
      }
    }
    // The line load covers the range it covered: its ends on the nodes
    // nearest the depths they had (on the Medium mesh 2.4 m stood on
    // 2.3636 m, midway between two Very Coarse nodes: the upper one).
    ASSERT_GE(s.LineLoads.Count, 2);
    const int lastBefore = before.LineLoads.Count;
    EXPECT_EQ(s.LineLoads(1).Node, NearestNode(s, before.NodeDepths(before.LineLoads(1).Node - 1)));
    EXPECT_EQ(s.LineLoads(s.LineLoads.Count).Node,
              NearestNode(s, before.NodeDepths(before.LineLoads(lastBefore).Node - 1)));
    EXPECT_EQ(s.LineLoads(1).Intensity, 10.0);
    EXPECT_EQ(s.LineLoads(s.LineLoads.Count).Intensity, 18.0);
  }
}

}  // namespace
}  // namespace quelmar
