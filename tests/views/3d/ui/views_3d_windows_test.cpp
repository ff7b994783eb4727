// The 3D page of the main window and the 3D results window on the offscreen
// platform (the kit draws them with its software renderer there).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <regex>
#include <set>

#include "process_temp_path.h"
#include "../../../kit/gui/kit_test_environment.h"
#include "kit/gl/gl3d.h"
#include "kit/graphics/bitmaps.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/graphics_hosts.h"
#include "kit/graphics/graphics_records.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/choosers.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/windows.h"
#include "kit/scene3d/scene3d.h"
#include "kit/scene3d/scene_data.h"
#include "results/plots/text_ink.h"
#include "ui/picked_model_object.h"
#include "views/3d/results_labels_3d.h"
#include "views/3d/scene_test_models.h"
#include "views/3d/ui/model_view_3d_pane.h"
#include "views/3d/ui/plot3d_setting_dialog.h"
#include "views/3d/ui/print_3d_results.h"
#include "views/3d/ui/results_3d_window.h"
#include "views/3d/ui/views_3d_state.h"

namespace quelmar {
namespace {

using views3d_test::SmallModel;
using views3d_test::Units;

// x written with `decimals` decimals, as a hand would.
std::string FormatFixed(double x, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, x);
  return text;
}

int FacetMaterial(int f) {
  return scene3d::CurrentScene().facets[static_cast<std::size_t>(f - 1)].material;
}
int LineMaterial(int l) {
  return scene3d::CurrentScene().lines[static_cast<std::size_t>(l - 1)].material;
}

class Views3dWindows : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    SetKitResourceFolder(QUELMAR_SOURCE_DIR "/src/resources");
    for (int kind : {5, 6, 10, 11}) EnableEventKind(kind, 1);
    WindowOpen(kWindowStatusBar, -1, -1, 1000, 700, 0, 0, "Quelmar", -1);
    const int parts[] = {3000, 2000, -1};
    WindowStatusBarParts(3, parts);
    // Two layers of 5 m (S = 1), four elements, every head load given.
    store = SmallModel(4, 8.0, {5.0, 5.0});
    store->LoadCases(1) = {kHeadFree, 100.0, 50.0, 20.0};
    WDialogLoad(kModelView3DPane);
    WDialogShow(2);
  }
  DialogContext Context(int kind = 0) {
    DialogContext ctx{*store, units, view, settings, run, false, {}, kMainWindow};
    ctx.EventKind = kind;
    return ctx;
  }
  Views3dState& State() { return Views3d(settings); }
  // Hands what the user did to the modules, as the router does.
  void Deliver() {
    const DialogModule* modules[] = {&ModelView3DPane(), &Results3DPane(), &Results3dControlPane(),
                                     &Plot3dSettingDialog()};
    for (const KitTest::Event& e : KitTest::Drain()) {
      for (const DialogModule* m : modules) {
        if (m->Dialog != e.msg.win) continue;
        DialogContext ctx = Context(e.kind);
        DialogHandler h = nullptr;
        if (e.kind == 1) h = m->Key;
        if (e.kind == 3) h = m->Button;
        if (e.kind >= 4 && e.kind <= 6) h = m->Mouse;
        if (e.kind == 7 || e.kind == 8) h = m->Expose;
        if (e.kind == 10) h = m->Field;
        if (h != nullptr) h(ctx, e.msg);
      }
    }
  }
  // The pixel of the model picture where point (x, y, z) shows now.
  std::pair<int, int> PixelOf(int vertex) {
    double fx = 0.0, fy = 0.0;
    W3dProjectP(vertex, vertex, fx, fy);
    const scene3d::ViewState& v = scene3d::CurrentView();
    return {static_cast<int>(fx * v.viewportWidth),
            static_cast<int>((1.0 - fy) * v.viewportHeight)};
  }
  std::string Status() { return KitTest::StatusText(kMainWindow, 3); }

  std::unique_ptr<ModelStore> store;
  UnitTable units = Units(1);
  ModelViewDisplayOptions view;
  ProgramSettings settings;
  RunState run;
};

TEST_F(Views3dWindows, KeysWheelAndDragsMoveTheModelView) {
  DialogContext ctx = Context();
  ResetView3d(ctx);
  View3dCamera& c = State().Camera;
  const float reset = c.ViewDistance;
  // The walls span x from -10.5 to 10.5, the scene z from -10 (the soil's
  // foot) to 1.5 (the axial arrow's tail): 21 m wide, 11.5 m high, which
  // the 996 x 572 picture holds at a half-width of 10.5 m plus the margins,
  // a sixth of the distance, looking at the middle.
  EXPECT_NEAR(reset, 6.0 * 10.5 / (1.0 - 2.0 * kFrameMargin), 1e-3);
  EXPECT_NEAR(c.ViewOrientation[12], 0.0, 1e-5);
  EXPECT_NEAR(c.ViewOrientation[14], -4.25, 1e-5);
  const Matrix3d front = c.ViewOrientation;
  ASSERT_TRUE(KitTest::Key(kModelView3DPane, kModelPicture, 258));
  Deliver();
  EXPECT_NE(c.ViewOrientation, front);
  ASSERT_TRUE(KitTest::Wheel(kModelView3DPane, kModelPicture, false, 50, 50));
  Deliver();
  EXPECT_FLOAT_EQ(c.ViewDistance, reset + 5.0f * c.ViewStep);
  // A left drag pans: the look-at point moves, the orientation does not turn.
  ASSERT_TRUE(KitTest::MousePress(kModelView3DPane, kModelPicture, 1, 5, 5));
  Deliver();
  EXPECT_EQ(State().PickModeOn, 1);
  const Matrix3d before = c.ViewOrientation;
  ASSERT_TRUE(KitTest::MouseMove(kModelView3DPane, kModelPicture, 1, 45, 5));
  Deliver();
  EXPECT_NE(c.ViewOrientation[12], before[12]);
  for (int i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(c.ViewOrientation[i], before[i]);
  ASSERT_TRUE(KitTest::MouseRelease(kModelView3DPane, kModelPicture, 1, 45, 5));
  Deliver();
  EXPECT_EQ(State().PickModeOn, 0);
  // Page Up and "Reset 2D View" through the tab change.
  ASSERT_TRUE(KitTest::Key(kModelView3DPane, kModelPicture, 262));
  Deliver();
  WindowMessage tab;
  tab.win = 275;
  tab.value2 = kModelView3DPane;
  DialogContext tabCtx = Context(11);
  ModelView3DPane().Tab(tabCtx, tab);
  EXPECT_FLOAT_EQ(c.ViewDistance, reset);
  EXPECT_EQ(c.ViewOrientation, front);
  EXPECT_FALSE(W3dRenderLog().empty());
}

// The model page opens framed: for a 24 m and a 60 m pile through 20 m of
// soil, with every pile-head load given, on the page's own pane, and after
// the pane is made wide or tall, every vertex of the scene (the three
// head-load symbols' among them) lies inside the picture, and the scene
// fills it one way or the other, so that it is not drawn small. Once the
// user has zoomed, a resize leaves the view alone.
TEST_F(Views3dWindows, TheModelViewOpensWithEveryLoadSymbolInsideThePane) {
  const struct {
    int w, h;  // of the pane
  } panes[] = {{996, 572}, {1500, 300}, {300, 900}};
  for (double length : {24.0, 60.0}) {
    store = SmallModel(24, length, {8.0, 6.0, 6.0});
    store->LoadCases(1) = {kHeadFree, 1500.0, 1000.0, 500.0};
    for (const auto& p : panes) {
      SCOPED_TRACE(::testing::Message() << length << " m pile, pane " << p.w << " x " << p.h);
      ASSERT_TRUE(KitTest::ResizeDialog(kModelView3DPane, p.w, p.h));
      if (&p == &panes[0]) {  // the page shown
        WindowMessage tab;
        tab.win = 275;
        tab.value2 = kModelView3DPane;
        DialogContext ctx = Context(11);
        ModelView3DPane().Tab(ctx, tab);
      }
      Deliver();  // the resize's events
      const HeadLoadSymbolLines& symbols = State().ModelTables.SymbolLines;
      const scene3d::Scene& scene = scene3d::CurrentScene();
      std::vector<int> symbolVertices;
      for (int line : {symbols.LateralLoadLine, symbols.AxialLoadLine, symbols.MomentArcLine}) {
        ASSERT_GT(line, 0);
        for (int v : scene.lines[static_cast<std::size_t>(line - 1)].vertices)
          symbolVertices.push_back(v);
      }
      ASSERT_GE(symbolVertices.size(), 2u + 2u + 9u);
      double lo[2] = {1.0, 1.0}, hi[2] = {0.0, 0.0};
      const int count = static_cast<int>(scene.vertices.size());
      for (int v = 1; v <= count; ++v) {
        double fx = -1.0, fy = -1.0;
        W3dProjectP(v, v, fx, fy);
        EXPECT_TRUE(fx >= 0.0 && fx <= 1.0 && fy >= 0.0 && fy <= 1.0)
            << "vertex " << v << " at " << fx << ", " << fy;
        lo[0] = std::min(lo[0], fx), hi[0] = std::max(hi[0], fx);
        lo[1] = std::min(lo[1], fy), hi[1] = std::max(hi[1], fy);
      }
      for (int v : symbolVertices) {
        double fx = -1.0, fy = -1.0;
        W3dProjectP(v, v, fx, fy);
        EXPECT_TRUE(fx >= 0.0 && fx <= 1.0 && fy >= 0.0 && fy <= 1.0)
            << "symbol vertex " << v << " at " << fx << ", " << fy;
      }
      EXPECT_GT(std::max(hi[0] - lo[0], hi[1] - lo[1]), 0.85);
    }
  }
  ASSERT_TRUE(KitTest::Wheel(kModelView3DPane, kModelPicture, false, 50, 50));
  Deliver();
  const float zoomed = State().Camera.ViewDistance;
  ASSERT_TRUE(KitTest::ResizeDialog(kModelView3DPane, 996, 572));
  Deliver();
  EXPECT_EQ(State().Camera.ViewDistance, zoomed);
}

TEST_F(Views3dWindows, APickHighlightsNamesAndOffersTheObjectsMenu) {
  DialogContext ctx = Context();
  ResetView3d(ctx);
  const Model3dPickTables& t = State().ModelTables;
  // The lateral arrow's head: the facet after the five node plates.
  const int head = 2 + 5 + 1;
  const std::vector<int> tri = scene3d::CurrentScene().facets[head - 1].vertices;
  const auto [ax, ay] = PixelOf(tri[1]);
  const auto [bx, by] = PixelOf(tri[2]);
  const auto [tx, ty] = PixelOf(tri[0]);
  const int px = (ax + bx + tx) / 3;
  const int py = (ay + by + ty) / 3;
  ASSERT_TRUE(KitTest::MousePress(kModelView3DPane, kModelPicture, 1, px, py));
  Deliver();
  EXPECT_EQ(settings.Get<PickedModelObject>().Number, head);
  EXPECT_EQ(FacetMaterial(head), kHighlightMaterial);
  EXPECT_EQ(LineMaterial(t.SymbolLines.LateralLoadLine), kHeadLoadHighlightMaterial);
  EXPECT_EQ(LineMaterial(t.SymbolLines.AxialLoadLine), kHeadLoadMaterial);
  EXPECT_EQ(LineMaterial(t.SymbolLines.MomentArcLine), kHeadLoadMaterial);
  EXPECT_EQ(Status(),
            "Load Case 1 | Axial Force = 100.00 (kN) | Shear Force = 50.00 (kN) | Bending Moment = "
            "20.00 (kN.m)");
  KitTest::AnswerFloatingMenu(0);
  ASSERT_TRUE(KitTest::MouseRelease(kModelView3DPane, kModelPicture, 3, px, py));
  Deliver();
  ASSERT_EQ(KitTest::FloatingMenus().size(), 1u);
  EXPECT_EQ(KitTest::FloatingMenus().back(), 30020);

  // A node: its plate turns red and the head symbol gets its colour back.
  const auto [nx, ny] = PixelOf(3);  // node 2 (vertices 1..5 are the nodes)
  ASSERT_TRUE(KitTest::MousePress(kModelView3DPane, kModelPicture, 1, nx, ny));
  Deliver();
  EXPECT_EQ(FacetMaterial(2 + 3), kHighlightMaterial);
  EXPECT_EQ(FacetMaterial(head), 2 * 2 + 4);
  EXPECT_EQ(LineMaterial(t.SymbolLines.LateralLoadLine), kHeadLoadMaterial);
  EXPECT_EQ(Status(), "Node Number = 3 | Node Depth = 4.000 (m)");
  KitTest::AnswerFloatingMenu(0);
  ASSERT_TRUE(KitTest::MouseRelease(kModelView3DPane, kModelPicture, 3, nx, ny));
  Deliver();
  EXPECT_EQ(KitTest::FloatingMenus().back(), 30014);

  // Empty space: the plate gets its colour back, the status is blank and
  // no menu follows.
  ASSERT_TRUE(KitTest::MousePress(kModelView3DPane, kModelPicture, 1, 2, 2));
  Deliver();
  EXPECT_EQ(settings.Get<PickedModelObject>().Number, 0);
  EXPECT_EQ(FacetMaterial(2 + 3), 2 * 2 + 3);
  EXPECT_EQ(Status(), "");
  ASSERT_TRUE(KitTest::MouseRelease(kModelView3DPane, kModelPicture, 3, 2, 2));
  Deliver();
  EXPECT_EQ(KitTest::FloatingMenus().size(), 2u);
}

TEST_F(Views3dWindows, ResultsWindowOpensOnceWithItsControls) {
  DialogContext ctx = Context();
  EXPECT_TRUE(ViewResults3dCommand(ctx, 0).Handled);
  EXPECT_EQ(Results3dWindow(settings).Open, 0) << "no results, no window";
  store->ResultsAvailable = 1;
  store->LoadCases.Count = 100;
  for (int i = 0; i <= 4; ++i) store->Results.BendingMoment(7)(i) = 10.0 * i;
  ViewResults3dCommand(ctx, 0);
  ASSERT_EQ(Results3dWindow(settings).Open, 1);
  KitTest::AnswerMessageBox(1);
  ViewResults3dCommand(ctx, 0);
  ASSERT_EQ(KitTest::MessageBoxes().size(), 1u);
  EXPECT_EQ(KitTest::MessageBoxes()[0].text, kResults3dWindowAlreadyOpen);
  EXPECT_EQ(KitTest::MessageBoxes()[0].title, "Information");
  const std::vector<std::string> items = KitTest::MenuItems(kResults3dControls, 1658);
  ASSERT_EQ(items.size(), 100u);
  EXPECT_EQ(items.front(), "Load Case 1");
  EXPECT_EQ(items.back(), "Load Case 100");
  EXPECT_EQ(KitTest::StatusText(Results3dWindow(settings).Handle, 2), "Quelmar 3D Results");
  // A radio and the combo rebuild the scene and the summary.
  ASSERT_TRUE(KitTest::Click(kResults3dControls, 1176));
  ASSERT_TRUE(KitTest::Choose(kResults3dControls, kResults3dLoadCaseCombo, 7));
  Deliver();
  EXPECT_EQ(Results3dWindow(settings).Quantity, 3);
  const std::string summary = KitTest::FieldText(kResults3dControls, kResults3dSummaryField);
  EXPECT_NE(summary.find("Bending Moment for Load Combination 7\r\n\r\nMax = 40.000 (kN.m)"),
            std::string::npos)
      << summary;
  // Closing and opening again starts from the first quantity and load case.
  CloseResults3dWindow(ctx);
  EXPECT_EQ(Results3dWindow(settings).Open, 0);
  store->LoadCases.Count = 1;
  ViewResults3dCommand(ctx, 0);
  EXPECT_EQ(Results3dWindow(settings).Quantity, 1);
  EXPECT_EQ(KitTest::MenuItems(kResults3dControls, 1658).size(), 1u);
  EXPECT_EQ(Results3dLoadCase(ctx), 1);
}

TEST_F(Views3dWindows, SettingsDialogAppliesOnCloseAndOnAConfirmedColour) {
  store->ResultsAvailable = 1;
  DialogContext ctx = Context();
  ViewResults3dCommand(ctx, 0);
  ASSERT_TRUE(Plot3dSettingDialog().Open(ctx, 0).Handled);
  EXPECT_EQ(KitTest::FieldColour(kPlot3dSettingDialog, kPlot3dResultColourSwatch, 2),
            255 + 128 * 65536);
  KitTest::CancelColour();
  ASSERT_TRUE(KitTest::Press(kPlot3dSettingDialog, kPlot3dResultColourButton));
  Deliver();
  EXPECT_EQ(settings.Get<Plot3dSettings>().ResultLineColour, 255 + 128 * 65536);
  KitTest::AnswerColour(65280);
  ASSERT_TRUE(KitTest::Press(kPlot3dSettingDialog, kPlot3dFontColourButton));
  Deliver();
  EXPECT_EQ(settings.Get<Plot3dSettings>().LabelFontColour, 65280);
  EXPECT_EQ(KitTest::FieldColour(kPlot3dSettingDialog, kPlot3dFontColourSwatch, 2), 65280);
  EXPECT_TRUE(KitTest::DialogShown(kPlot3dSettingDialog));
  // The close box applies what was changed: no axes in the scene.
  ASSERT_TRUE(KitTest::Click(kPlot3dSettingDialog, kPlot3dGlobalAxes));
  ASSERT_TRUE(KitTest::CloseBox(kPlot3dSettingDialog));
  Deliver();
  EXPECT_FALSE(KitTest::DialogShown(kPlot3dSettingDialog));
  EXPECT_EQ(settings.Get<Plot3dSettings>().ShowGlobalAxes, 0);
  EXPECT_EQ(Results3dWindow(settings).Scene.Anchors.AxisTipX, 0);
  // Opening the window again brings the axes back.
  CloseResults3dWindow(ctx);
  ViewResults3dCommand(ctx, 0);
  EXPECT_EQ(settings.Get<Plot3dSettings>().ShowGlobalAxes, 1);
  EXPECT_NE(Results3dWindow(settings).Scene.Anchors.AxisTipX, 0);
}

TEST_F(Views3dWindows, PrintPutsTheViewTheFrameAndTheHeaderOnOnePage) {
  store->ResultsAvailable = 1;
  store->TitleBlock.CreationTime = "09:15:00";
  store->TitleBlock.Date = "14/12/2026";
  DialogContext ctx = Context();
  ViewResults3dCommand(ctx, 0);
  KitTest::CancelHardcopyOptions();
  Print3DResults(ctx);
  EXPECT_TRUE(LastHardcopy().pages.empty());
  const std::string file = quelmar::ProcessTempPath("print3d", ".png").string();
  KitTest::AnswerHardcopyOptions(kDriverPng, file);
  Print3DResults(ctx);
  const HardcopyRecord& h = LastHardcopy();
  EXPECT_EQ(h.title, "Quelmar 3D Results");
  ASSERT_EQ(h.pages.size(), 1u);
  int images = 0, frames = 0;
  std::string texts;
  for (const GrPrimitive& p : h.pages[0].items) {
    images += p.kind == GrKind::kImage;
    frames += p.kind == GrKind::kRectangle;
    if (p.kind == GrKind::kText) texts += p.text + "|";
  }
  EXPECT_EQ(images, 1);
  EXPECT_EQ(frames, 1);
  EXPECT_NE(texts.find("09:15:00 14/12/2026|Quelmar|"), std::string::npos) << texts;
  EXPECT_NE(texts.find("Lateral Displacement for Load Combination 1|"), std::string::npos);
  EXPECT_NE(texts.find("|   X|"), std::string::npos) << texts;
}

// Print to a file that cannot be written: a stop box names the file and
// the system's reason.
TEST_F(Views3dWindows, PrintToAFileThatCannotBeWrittenSaysWhy) {
  store->ResultsAvailable = 1;
  DialogContext ctx = Context();
  ViewResults3dCommand(ctx, 0);
  const std::string file = (quelmar::ProcessTempPath("no such folder") / "print3d.png").string();
  KitTest::AnswerHardcopyOptions(kDriverPng, file);
  KitTest::AnswerMessageBox(1);
  Print3DResults(ctx);
  ASSERT_EQ(KitTest::MessageBoxes().size(), 1u);
  EXPECT_EQ(KitTest::MessageBoxes()[0].icon, kMessageStop);
  EXPECT_EQ(KitTest::MessageBoxes()[0].text, "The 3D view could not be printed to the file:\r\n" +
                                                 file + "\r\n \r\nNo such file or directory.");
}

// Whether a segment of the picture (pixels) runs through a text's ink.
bool Crosses(const testing::InkBox& ink, double x1, double y1, double x2, double y2) {
  // The ink box sampled along the segment at a tenth of a pixel.
  const int steps = static_cast<int>(10.0 * std::hypot(x2 - x1, y2 - y1)) + 1;
  for (int k = 0; k <= steps; ++k) {
    const double x = x1 + (x2 - x1) * k / steps, y = y1 + (y2 - y1) * k / steps;
    if (x > ink.x1 && x < ink.x2 && y > ink.y1 && y < ink.y2) return true;
  }
  return false;
}

// The results window's labels drawn into a 900 x 600 bitmap: each text
// drawn, after checking that no line of the scene (pile, diagram, its ties
// to the pile, axes, layer boxes) runs through its ink and that it covers
// no other text.
std::vector<std::string> DrawnClearOfTheLines(DialogContext& ctx) {
  constexpr int kW = 900, kH = 600;
  int bitmap = 0;
  WBitmapCreate(bitmap, kW, kH);
  IGrSelect(kTargetBitmap, bitmap);
  IGrArea(0.0, 0.0, 1.0, 1.0);
  IGrUnits(0.0, 0.0, 1.0, 1.0);
  DrawResults3dViewHere(ctx);
  const DisplayList* list = GraphicsDisplayList(kTargetBitmap, 0, bitmap);
  EXPECT_NE(list, nullptr);
  if (list == nullptr) return {};
  // The scene's lines where the renderer put them.
  struct Segment {
    double x1, y1, x2, y2;
  };
  std::vector<Segment> lines;
  const auto pixel = [](int v, double& x, double& y) {
    double fx = 0.0, fy = 0.0;
    W3dProjectP(v, v, fx, fy);
    x = fx * kW;
    y = (1.0 - fy) * kH;
  };
  for (const scene3d::Primitive& l : scene3d::CurrentScene().lines)
    for (std::size_t k = 1; k < l.vertices.size(); ++k) {
      Segment s{};
      pixel(l.vertices[k - 1], s.x1, s.y1);
      pixel(l.vertices[k], s.x2, s.y2);
      lines.push_back(s);
    }
  EXPECT_GT(lines.size(), 50u);
  std::vector<std::string> texts;
  std::vector<testing::InkBox> inks;
  for (const GrPrimitive& p : list->items) {
    if (p.kind != GrKind::kText) continue;
    const testing::InkBox ink = testing::InkOf(p, kW, kH, 40);
    EXPECT_FALSE(ink.Empty()) << p.text;
    for (const Segment& s : lines)
      EXPECT_FALSE(Crosses(ink, s.x1, s.y1, s.x2, s.y2)) << "\"" << p.text << "\"";
    for (std::size_t k = 0; k < inks.size(); ++k)
      EXPECT_FALSE(testing::Overlap(ink, inks[k]))
          << "\"" << p.text << "\" on \"" << texts[k] << "\"";
    texts.push_back(p.text);
    inks.push_back(ink);
  }
  WBitmapDestroy(bitmap);
  return texts;
}

// A deflection that changes sign along a pile of 24 elements, with the node
// values, node depths and layer levels shown: no line of the scene runs
// through the ink of a label, so every minus sign shows.
TEST_F(Views3dWindows, NoLineOfTheSceneCrossesALabel) {
  store = SmallModel(24, 12.0, {5.0, 5.0, 4.0});
  store->LoadCases(1) = {kHeadFree, 100.0, 50.0, 20.0};
  store->ResultsAvailable = 1;
  for (int i = 0; i <= 24; ++i) {
    const double t = i / 24.0;
    store->Results.Deflection(1)(i) = 0.004 * std::cos(5.0 * t) - 0.0011;
  }
  Plot3dSettings& plot = settings.Get<Plot3dSettings>();
  plot.ShowSoilLayers = 1;
  plot.ShowNodeDepths = 1;
  DialogContext ctx = Context();
  ViewResults3dCommand(ctx, 0);
  ASSERT_EQ(Results3dWindow(settings).Open, 1);
  const std::vector<std::string> texts = DrawnClearOfTheLines(ctx);
  const auto negatives = std::count_if(texts.begin(), texts.end(), [](const std::string& t) {
    return t.find('-') != std::string::npos;
  });
  EXPECT_GE(negatives, 3);  // the smallest values and the levels below the head
  EXPECT_GE(texts.size(), 10u);
}

// The values a user reads first are written, clear of the curve: a bending
// moment of 200 kN.m at the pile head rising steeply to its largest, 400,
// four nodes below (so the curve runs through the spot beside the head's
// point), then falling straight from 380 to 0 at the tip (no other node
// has 200). The head's value, the largest and the smallest are all drawn.
TEST_F(Views3dWindows, ThePileHeadsValueAndTheLargestAreWritten) {
  store = SmallModel(40, 20.0, {10.0, 10.0});
  store->LoadCases(1) = {kHeadFree, 100.0, 50.0, 200.0};
  store->ResultsAvailable = 1;
  for (int i = 0; i <= 40; ++i)
    store->Results.BendingMoment(1)(i) = i <= 4 ? 200.0 + 50.0 * i : 380.0 * (40 - i) / 35.0;
  DialogContext ctx = Context();
  ViewResults3dCommand(ctx, 0);
  ASSERT_EQ(Results3dWindow(settings).Open, 1);
  Results3dWindow(settings).Quantity = 3;
  BuildResults3dSceneNow(ctx);
  const std::vector<std::string> texts = DrawnClearOfTheLines(ctx);
  for (const char* value : {"  200.000", "  400.000", "  0.000"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), value), texts.end()) << value;
}

// "Pile node depth" on piles deflecting to one side down to four fifths of
// their length (the ties from the pile to the diagram run beside those
// nodes), a little to the other below, and 3.00E-05 at the tip, close to
// the pile and neither the largest nor the smallest value. Every value
// written without the depths is written with them, the tip's among them. On a pile of
// twenty 0.5 m elements every node's depth is written, 0 m to 10 m; on one
// of eighty 0.25 m elements, too close to write them all, the head's and
// the tip's are written and every depth written is a node's, once.
TEST_F(Views3dWindows, NodeDepthsAreWrittenAndNoValueGivesWayToOne) {
  struct Case {
    int elements;
    double length;
    bool every;
  } cases[] = {{20, 10.0, true}, {80, 20.0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elements);
    store = SmallModel(c.elements, c.length, {c.length});
    store->LoadCases(1) = {kHeadFree, 100.0, 50.0, 20.0};
    store->ResultsAvailable = 1;
    for (int i = 0; i <= c.elements; ++i) {
      const double t = static_cast<double>(i) / c.elements;
      store->Results.Deflection(1)(i) =
          0.02 * std::pow(1.0 - t, 3) - 0.0012 * t * (1.0 - t) + 0.00003 * t;
    }
    settings.Get<Plot3dSettings>().ShowNodeDepths = 0;
    DialogContext ctx = Context();
    ViewResults3dCommand(ctx, 0);
    ASSERT_EQ(Results3dWindow(settings).Open, 1);
    FrameFrontView3d(State().Camera, 0.0, 900, 600);  // as the window frames its picture
    std::vector<std::string> values = DrawnClearOfTheLines(ctx);
    EXPECT_NE(std::find(values.begin(), values.end(), "  3.00E-05"), values.end());
    settings.Get<Plot3dSettings>().ShowNodeDepths = 1;
    std::vector<std::string> texts = DrawnClearOfTheLines(ctx);
    // Every deflection here is written in exponent form: a fixed-point
    // number is a depth.
    std::set<std::string> depths;
    for (const std::string& t : texts)
      if (std::regex_match(t, std::regex("  [0-9]+\\.[0-9]{3}")))
        EXPECT_TRUE(depths.insert(t).second) << t;
    std::erase_if(texts, [&](const std::string& t) { return depths.count(t) > 0; });
    std::sort(values.begin(), values.end());
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, values);
    const double step = c.length / c.elements;
    int nodes = 0;
    for (int i = 0; i <= c.elements; ++i)
      nodes += static_cast<int>(depths.count("  " + FormatFixed(i * step, 3)));
    EXPECT_EQ(nodes, static_cast<int>(depths.size()));  // every one a node's
    EXPECT_TRUE(depths.count("  0.000"));
    EXPECT_TRUE(depths.count("  " + FormatFixed(c.length, 3)));
    if (c.every)
      EXPECT_EQ(nodes, c.elements + 1);
    else
      EXPECT_GT(nodes, c.elements / 4);
    CloseResults3dWindow(ctx);
  }
}

// The texts drawn in a 900 x 600 picture, each with the height it stands at
// (as a fraction of the picture, from its foot).
struct DrawnText {
  std::string text;
  double y = 0.0;
};
std::vector<DrawnText> DrawnTextRows(DialogContext& ctx) {
  int bitmap = 0;
  WBitmapCreate(bitmap, 900, 600);
  IGrSelect(kTargetBitmap, bitmap);
  IGrArea(0.0, 0.0, 1.0, 1.0);
  IGrUnits(0.0, 0.0, 1.0, 1.0);
  DrawResults3dViewHere(ctx);
  std::vector<DrawnText> out;
  if (const DisplayList* list = GraphicsDisplayList(kTargetBitmap, 0, bitmap))
    for (const GrPrimitive& p : list->items)
      if (p.kind == GrKind::kText) out.push_back({p.text, p.user[0].y});
  WBitmapDestroy(bitmap);
  return out;
}

// The example's 24 m pile (sixteen elements of 0.375 m, then fifty of
// 0.36 m) and its deflections, with "Pile node depth" on: each value is
// written level with its own node, the node's depth beside it in that row,
// no depth level with another node's value, and the tip's value (-2.73E-05,
// beside the -1.06E-04 of the node above) is written. Written before, the values and
// the depths took turns down the pile, the last value stood by the tip's
// depth and the tip's value was left out.
TEST_F(Views3dWindows, EachNodeValueStandsLevelWithItsOwnDepth) {
  const double deflection[] = {
      6.603e-03,  5.935e-03,  5.281e-03,  4.646e-03,  4.035e-03,  3.451e-03,  2.899e-03,
      2.378e-03,  1.892e-03,  1.440e-03,  1.023e-03,  6.389e-04,  2.871e-04,  -3.430e-05,
      -3.271e-04, -5.932e-04, -8.342e-04, -1.043e-03, -1.231e-03, -1.399e-03, -1.548e-03,
      -1.680e-03, -1.795e-03, -1.893e-03, -1.977e-03, -2.047e-03, -2.104e-03, -2.148e-03,
      -2.181e-03, -2.203e-03, -2.216e-03, -2.219e-03, -2.214e-03, -2.200e-03, -2.180e-03,
      -2.153e-03, -2.120e-03, -2.082e-03, -2.039e-03, -1.991e-03, -1.939e-03, -1.883e-03,
      -1.824e-03, -1.763e-03, -1.698e-03, -1.632e-03, -1.563e-03, -1.493e-03, -1.421e-03,
      -1.348e-03, -1.273e-03, -1.198e-03, -1.122e-03, -1.046e-03, -9.688e-04, -8.912e-04,
      -8.134e-04, -7.353e-04, -6.569e-04, -5.785e-04, -4.999e-04, -4.212e-04, -3.425e-04,
      -2.637e-04, -1.849e-04, -1.061e-04, -2.733e-05};
  constexpr int kElements = 66;
  store = SmallModel(kElements, 24.0, {6.0, 18.0});
  for (int i = 0; i <= kElements; ++i)
    store->NodeDepths(i) = i <= 16 ? 0.375 * i : 6.0 + 0.36 * (i - 16);
  store->LoadCases(1) = {kHeadFree, 1500.0, 1000.0, 50.0};
  store->ResultsAvailable = 1;
  for (int i = 0; i <= kElements; ++i) store->Results.Deflection(1)(i) = deflection[i];
  settings.Get<Plot3dSettings>().ShowNodeDepths = 1;
  DialogContext ctx = Context();
  ViewResults3dCommand(ctx, 0);
  ASSERT_EQ(Results3dWindow(settings).Open, 1);
  FrameFrontView3d(State().Camera, 0.0, 900, 600);  // as the window frames its picture
  DrawnClearOfTheLines(ctx);                        // no text crossed or run into another
  const std::vector<DrawnText> texts = DrawnTextRows(ctx);
  const Results3dLabelAnchors& anchors = Results3dWindow(settings).Scene.Anchors;
  ASSERT_EQ(anchors.NodeVertex.size(), static_cast<std::size_t>(kElements + 1));
  // The node standing at height y, -1 for none (within half a pixel).
  const auto nodeAt = [&](double y) {
    for (int i = 0; i <= kElements; ++i) {
      double nx = 0.0, ny = 0.0;
      W3dProjectP(anchors.NodeVertex[i], anchors.NodeVertex[i], nx, ny);
      if (std::fabs(ny - y) < 0.5 / 600.0) return i;
    }
    return -1;
  };
  const auto isDepth = [](const std::string& t) {
    return std::regex_match(t, std::regex("  [0-9]+\\.[0-9]{3}"));
  };
  const auto isValue = [](const std::string& t) { return t.find('E') != std::string::npos; };
  int values = 0;
  bool tip = false;
  for (const DrawnText& value : texts) {
    if (!isValue(value.text)) continue;
    SCOPED_TRACE(value.text);
    ++values;
    const int node = nodeAt(value.y);
    ASSERT_GE(node, 0) << "a value level with no node";
    const std::string format =
        LabelNumberFormat(settings.Get<Plot3dSettings>().ResultDecimalPlaces);
    EXPECT_EQ(value.text, NodeValueLabel(1, deflection[node], units, format));
    tip = tip || node == kElements;
    // Its row holds its own node's depth.
    const std::string depth = "  " + FormatFixed(store->NodeDepths(node), 3);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [&](const DrawnText& t) {
                              return t.text == depth && std::fabs(t.y - value.y) < 0.5 / 600.0;
                            }))
        << "no " << depth << " beside it";
  }
  EXPECT_TRUE(tip) << "the tip's value is not written";
  EXPECT_GT(values, 20);
  // And no depth stands level with another node's value: their heights
  // (a label's height about their anchors) do not meet.
  const double height = Results3dLabels(*store, units, settings.Get<Plot3dSettings>(), 1,
                                        Results3dWindow(settings).Scene)
                            .front()
                            .Height;
  int depths = 0;
  for (const DrawnText& depth : texts) {
    if (!isDepth(depth.text)) continue;
    SCOPED_TRACE(depth.text);
    ++depths;
    const int node = nodeAt(depth.y);
    ASSERT_GE(node, 0);
    EXPECT_EQ(depth.text, "  " + FormatFixed(store->NodeDepths(node), 3));
    for (const DrawnText& value : texts)
      if (isValue(value.text) && nodeAt(value.y) != node)
        EXPECT_GE(std::fabs(value.y - depth.y), height) << "level with " << value.text;
  }
  EXPECT_GE(depths, values);
  CloseResults3dWindow(ctx);
}

// Node values off, a curve that comes back to the pile at 5 m (1.00E-05)
// and sweeps far to the other side at once: the tie to the next node
// crosses the 5 m depth's own side of the pile, so it is written on the
// other side, and every node's depth is written, none crossed.
TEST_F(Views3dWindows, ADepthWhoseSideTheCurveCrossesIsWrittenAcrossThePile) {
  store = SmallModel(20, 10.0, {10.0});
  store->LoadCases(1) = {kHeadFree, 100.0, 50.0, 20.0};
  store->ResultsAvailable = 1;
  for (int i = 0; i <= 20; ++i)
    store->Results.Deflection(1)(i) =
        i <= 10 ? 0.01 * std::pow(1.0 - i / 10.0, 2) + 0.00001 : -0.01 * std::sin(0.1 * i - 1.0);
  Plot3dSettings& plot = settings.Get<Plot3dSettings>();
  plot.ShowNodeValues = 0;
  plot.ShowNodeDepths = 1;
  DialogContext ctx = Context();
  ViewResults3dCommand(ctx, 0);
  ASSERT_EQ(Results3dWindow(settings).Open, 1);
  FrameFrontView3d(State().Camera, 0.0, 900, 600);
  const std::vector<std::string> texts = DrawnClearOfTheLines(ctx);
  for (int k = 0; k <= 20; ++k)
    EXPECT_NE(std::find(texts.begin(), texts.end(), "  " + FormatFixed(0.5 * k, 3)), texts.end())
        << 0.5 * k;
  EXPECT_EQ(texts.size(), 21u + 3u);  // and the axis names
}

}  // namespace
}  // namespace quelmar
