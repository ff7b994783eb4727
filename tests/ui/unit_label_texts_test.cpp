// Every unit label of the unit table, in SI and English units, and the
// degree and micro signs, go into the kit through each of its text paths
// (field, label, grid cell, message box, chart text, hard copy, report file)
// and come back as they went in: one encoding boundary, at the kit.
#include <gtest/gtest.h>

#include <QString>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kit/base/binary_file.h"
#include "kit/base/cp1252.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/graphics_hosts.h"
#include "kit/graphics/graphics_records.h"
#include "kit/graphics/hardcopy.h"
#include "kit/graphics/qt_replay.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/grids.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "model/unit_table.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;

// Every label of the table for a unit system, as the model holds it (UTF-8).
std::vector<std::string> UnitLabels(int system) {
  UnitTable u;
  SetUnitTable(system, u);
  std::vector<std::string> out;
  for (const UnitLabel* l :
       {&u.LengthLabel, &u.PileDimensionLabel, &u.ForceLabel, &u.LineLoadLabel, &u.MomentLabel,
        &u.RotationalStiffnessLabel, &u.BendingStiffnessLabel, &u.BendingStiffnessCaretLabel,
        &u.SpringModulusLabel, &u.AreaLabel, &u.SecondMomentLabel, &u.StressLabel,
        &u.StressGradientLabel, &u.UnitWeightLabel, &u.UnitWeightGradientLabel,
        &u.ConeResistanceLabel, &u.SleeveFrictionLabel, &u.PorePressureLabel, &u.CptModulusLabel})
    out.push_back(l->Trimmed());
  return out;
}

class UnitLabelTextsTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    SetKitResourceFolder(QUELMAR_SOURCE_DIR "/tests/kit/gui/data");
    dir_ = fs::temp_directory_path() / ("unitlabels_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    KitGuiTest::TearDown();
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_F(UnitLabelTextsTest, EveryUnitLabelComesBackFromEveryKitTextPath) {
  std::vector<std::string> labels = UnitLabels(kUnitsSI);
  for (const std::string& l : UnitLabels(kUnitsEnglish)) labels.push_back(l);
  labels.push_back("\xC2\xB0");   // degrees
  labels.push_back("\xC2\xB5m");  // micrometres
  labels.push_back("kN/m\xC2\xB3 \xC2\xB0 \xC2\xB5");
  const fs::path report = dir_ / "report.txt";
  const fs::path svg = dir_ / "page.svg";

  for (const std::string& label : labels) {
    SCOPED_TRACE(label);
    // The program's texts join a label in the kit's encoding; a label put
    // as the model holds it reads the same.
    for (const std::string& text :
         {Utf8ToKitText("Weight (" + label + ")"), std::string("Weight (" + label + ")")}) {
      const std::string expected = "Weight (" + label + ")";
      WDialogLoad(901);
      WDialogPutString(1001, text);  // label
      WDialogPutString(1002, text);  // field
      EXPECT_EQ(KitTextToUtf8(KitTest::FieldText(901, 1001)), expected);
      EXPECT_EQ(KitTextToUtf8(KitTest::FieldText(901, 1002)), expected);
      std::string read;
      WDialogGetString(1002, read);
      EXPECT_EQ(KitTextToUtf8(read), expected);

      WDialogLoad(904);
      WGridRows(1201, 3);
      WGridPutCellString(1201, 1, 2, text);
      EXPECT_EQ(KitTextToUtf8(KitTest::CellText(904, 1201, 1, 2)), expected);

      EXPECT_EQ(KitTextToUtf8(KitTest::ShownMessageBoxText(text, "Units")), expected);

      WDialogLoad(903);
      IGrSelect(kTargetPicture, 1102);
      IGrAreaClear();
      IGrText(0.5, 0.5, text);
      bool drawn = false;
      for (const auto& r : CurrentDisplayList().items)
        if (!r.text.empty())
          drawn = drawn || QStringFromKitText(r.text) == QString::fromStdString(expected);
      EXPECT_TRUE(drawn);

      std::filesystem::remove(svg);  // the last text's page: no question to replace it
      KitTest::AnswerHardcopyOptions(kDriverSvg, svg.string());
      ASSERT_EQ(WHardcopyOptions(), 1);
      IGrInit("HP");
      IGrHardcopy("Units");
      IGrText(0.5, 0.5, text);
      IGrEndPage();
      IGrHardcopy("S");
      IGrInit("P");
      std::ifstream in(svg, std::ios::binary);
      std::stringstream page;
      page << in.rdbuf();
      EXPECT_NE(page.str().find(expected), std::string::npos);

      const int h = IFileOpenPath(report, kFileAccessWrite);
      ASSERT_GE(h, 0);
      ASSERT_TRUE(IFileWriteChar(h, text, static_cast<int>(text.size())));
      ASSERT_TRUE(IFileClose(h));
      std::ifstream back(report, std::ios::binary);
      std::string line;
      std::getline(back, line);
      EXPECT_EQ(KitTextToUtf8(line), expected);
    }
  }
}

}  // namespace
}  // namespace quelmar
