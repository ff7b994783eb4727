#pragma once
// Shared by the graphics tests: a clean kit per test, a registered picture
// of a given size, a scratch folder, and primitives picked from lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kit/base/kit_error.h"
#include "kit/graphics/display_list.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/graphics_records.h"

namespace quelmar::testing {

class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGraphics();
    InfoError();
  }
  void TearDown() override { ResetGraphics(); }

  // Registers picture `id` of dialog 0 with a fixed size and selects it.
  static void UsePicture(int id, int width, int height) {
    RegisterGraphicsTarget(kTargetPicture, 0, id,
                           {[width, height](int& w, int& h) {
                              w = width;
                              h = height;
                            },
                            {}});
    IGrSelect(kTargetPicture, id);
  }

  // A fresh folder under the system's temporary folder, named for the test.
  static std::filesystem::path ScratchFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name =
        std::string("quelmar_graphics_") + info->test_suite_name() + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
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

}  // namespace quelmar::testing
