#pragma once
// Shared by the drawer tests: a clean kit with the program's templates, a
// project of six load cases with results on a short pile, and helpers that
// pick primitives out of a display list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/base/kit_error.h"
#include "kit/graphics/display_list.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/graphics_hosts.h"
#include "kit/graphics/graphics_records.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "model/model_defaults.h"
#include "model/unit_table.h"

namespace quelmar::testing {

// The default project with six load cases whose results grow with the case
// number: deflection 0.001 k (1 - depth / 50) m, moment 100 k, shear 10 k at
// every node; stresses 18 kPa per m of depth.
inline std::unique_ptr<ModelStore> SixCaseProject(int unitSystem = kUnitsSI) {
  auto store = std::make_unique<ModelStore>();
  NewProjectServices services;
  services.Clock = [] { return LocalDateTime{2024, 5, 17, 10, 30, 0}; };
  ResetModelToDefaults(*store, services);
  store->Options.UnitSystem = unitSystem;
  store->LoadCases.Count = 6;
  for (int c = 2; c <= 6; ++c) store->LoadCases(c) = store->LoadCases(1);
  store->TitleBlock.Title = "Bridge pier   ";
  store->OpenedProjectPath = "C:\\jobs\\pier.kvx";
  const int n = store->Options.PileElementCount + 1;
  for (int c = 1; c <= 6; ++c) {
    store->LineStyles.Colour(c) = KitRgb(10 * c, 0, 0);
    store->LineStyles.Thickness(c) = 2;
    store->LineStyles.LineType(c) = c % 2;
    for (int i = 0; i < n; ++i) {
      const double d = store->NodeDepths(i);
      store->Results.Deflection(c)(i) = 0.001 * c * (1.0 - d / 50.0);
      store->Results.Rotation(c)(i) = -0.0001 * c;
      store->Results.BendingMoment(c)(i) = 100.0 * c;
      store->Results.ShearForce(c)(i) = 10.0 * c;
      store->Results.SoilReaction(c)(i) = 5.0 * c;
      store->Results.UltimateResistance(c)(i) = 50.0 + d;
      store->Results.SpringStiffness(c)(i) = 20000.0;
      store->Results.BendingStiffness(c)(i) = 4.0e6;
    }
  }
  for (int i = 0; i < n; ++i) store->Results.TotalVerticalStress(i) = 18.0 * store->NodeDepths(i);
  return store;
}

inline UnitTable UnitsOf(int system) {
  UnitTable u;
  SetUnitTable(system, u);
  return u;
}

class PlotsTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    SetKitResourceFolder(QUELMAR_SOURCE_DIR "/src/resources");
    InfoError();
  }
  static const DisplayList& PictureList(int dialog, int picture) {
    static const DisplayList empty;
    const DisplayList* list = GraphicsDisplayList(kTargetPicture, dialog, picture);
    return list != nullptr ? *list : empty;
  }
};

inline std::vector<const GrPrimitive*> OfKind(const DisplayList& list, GrKind kind) {
  std::vector<const GrPrimitive*> out;
  for (const GrPrimitive& p : list.items)
    if (p.kind == kind) out.push_back(&p);
  return out;
}

inline const GrPrimitive* TextNamed(const DisplayList& list, const std::string& text) {
  for (const GrPrimitive& p : list.items)
    if (p.kind == GrKind::kText && p.text == text) return &p;
  return nullptr;
}

inline int CountTexts(const DisplayList& list, const std::string& text) {
  int n = 0;
  for (const GrPrimitive& p : list.items) n += p.kind == GrKind::kText && p.text == text;
  return n;
}

inline std::vector<std::string> Texts(const DisplayList& list) {
  std::vector<std::string> out;
  for (const GrPrimitive& p : list.items)
    if (p.kind == GrKind::kText) out.push_back(p.text);
  return out;
}

}  // namespace quelmar::testing
