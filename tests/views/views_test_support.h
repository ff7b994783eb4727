#pragma once
// Shared by the drawing tests: a clean kit per test with the test dialogs
// whose pictures the drawings select, the model of a new project, the unit
// tables, and helpers that pick primitives out of a display list.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kit/base/kit_error.h"
#include "kit/graphics/display_list.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/graphics_hosts.h"
#include "kit/graphics/graphics_records.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "model/model_defaults.h"
#include "model/model_store.h"
#include "model/program_start.h"
#include "model/unit_table.h"

namespace quelmar::testing {

// The model of a new project at a fixed time.
inline std::unique_ptr<ModelStore> NewProjectModel() {
  auto store = std::make_unique<ModelStore>();
  NewProjectServices services;
  services.Clock = [] { return LocalDateTime{2024, 5, 17, 10, 30, 0}; };
  ResetModelToProgramStart(*store, services);
  return store;
}

inline UnitTable UnitsOf(int system) {
  UnitTable units;
  SetUnitTable(system, units);
  return units;
}

// Drawing tests run in the kit's test mode: the pictures are the kit's own
// picture controls of small test dialogs (tests/views/data/dialogs) with the
// ids and sizes of the program's, so the drawings select them as they do in
// the program.
class DrawingTest : public KitGuiTest {
 protected:
  void SetUp() override { CleanKit(); }
  // A clean kit: no dialog loaded, nothing drawn.
  static void CleanKit() {
    KitTest::Reset();
    SetKitResourceFolder(QUELMAR_SOURCE_DIR "/tests/views/data");
    InfoError();
  }
  // Loads the test dialog that holds the picture (it stays hidden).
  static void UsePicture(int dialog) { WDialogLoad(dialog); }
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

inline std::vector<const GrPrimitive*> OfKindAndColour(const DisplayList& list, GrKind kind,
                                                       int rgb) {
  std::vector<const GrPrimitive*> out;
  for (const GrPrimitive& p : list.items)
    if (p.kind == kind && p.style.rgb == rgb) out.push_back(&p);
  return out;
}

inline const GrPrimitive* TextNamed(const DisplayList& list, const std::string& text) {
  for (const GrPrimitive& p : list.items)
    if (p.kind == GrKind::kText && p.text == text) return &p;
  return nullptr;
}

inline std::vector<const GrPrimitive*> TextsStartingWith(const DisplayList& list,
                                                         const std::string& head) {
  std::vector<const GrPrimitive*> out;
  for (const GrPrimitive& p : list.items)
    if (p.kind == GrKind::kText && p.text.compare(0, head.size(), head) == 0) out.push_back(&p);
  return out;
}

// The pieces of text anchored at x (a text block's left edge) from the
// first one at or below yTop downwards, joined by single blanks: what a
// block wrote there, however the kit wrapped it.
inline std::string BlockTextAt(const DisplayList& list, double x, double yTop, double tol = 1e-3) {
  std::string out;
  for (const GrPrimitive& p : list.items) {
    if (p.kind != GrKind::kText || p.user.empty()) continue;
    if (std::fabs(p.user[0].x - x) > tol || p.user[0].y > yTop + tol) continue;
    if (!out.empty()) out += ' ';
    out += p.text;
  }
  return out;
}

// Every text of the list in drawing order, joined by single blanks.
inline std::string AllTexts(const DisplayList& list) {
  std::string out;
  for (const GrPrimitive& p : list.items) {
    if (p.kind != GrKind::kText) continue;
    if (!out.empty()) out += ' ';
    out += p.text;
  }
  return out;
}

// A straight line from (x1, y1) to (x2, y2), either way round.
inline const GrPrimitive* LineBetween(const DisplayList& list, double x1, double y1, double x2,
                                      double y2, double tol = 1e-4) {
  const auto near = [tol](const GrPoint& p, double x, double y) {
    return std::fabs(p.x - x) <= tol && std::fabs(p.y - y) <= tol;
  };
  for (const GrPrimitive& p : list.items) {
    if (p.kind != GrKind::kPolyline || p.user.size() != 2) continue;
    if ((near(p.user[0], x1, y1) && near(p.user[1], x2, y2)) ||
        (near(p.user[0], x2, y2) && near(p.user[1], x1, y1)))
      return &p;
  }
  return nullptr;
}

// The bytes of the store, to prove a drawing wrote nothing into it.
inline std::vector<unsigned char> Snapshot(const ModelStore& s) {
  std::vector<unsigned char> bytes(sizeof(ModelStore));
  std::memcpy(bytes.data(), &s, sizeof(ModelStore));
  return bytes;
}
inline bool Unchanged(const ModelStore& s, const std::vector<unsigned char>& snapshot) {
  return std::memcmp(&s, snapshot.data(), sizeof(ModelStore)) == 0;
}

}  // namespace quelmar::testing
