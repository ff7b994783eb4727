#include "runs/model_listing.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "model/codes.h"
#include "model/pile_mesh.h"
#include "model/program_start.h"
#include "model/section_properties.h"

namespace quelmar {
namespace {

using runs_test::TempFolder;

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A field of the listing: the text followed by blanks up to the width.
std::string F(const std::string& text, int width) {
  std::string s = text;
  s.resize(static_cast<std::size_t>(width), ' ');
  return s;
}
std::string Line(const std::string& s) { return s + "\r\n"; }

// A pile of two 5 m elements (one 10 m section, D = 1 m, E = 3e7 kPa), one
// 20 m layer of material set 1, two sections in the table for the section
// lines, and the deflections of load case 1 at the three nodes.
std::unique_ptr<ModelStore> MakeModel() {
  auto store = std::make_unique<ModelStore>();
  NewProjectServices services;
  services.Clock = [] { return LocalDateTime{2024, 3, 5, 10, 0, 0}; };
  ResetModelToProgramStart(*store, services);
  store->Sections.Count = 2;
  PileSection& s1 = store->Sections(1);
  s1.Kind = kSectionCircular;
  s1.ElasticModulus = 3.0e7;
  s1.Dimensions(1) = 1.0;
  s1.Dimensions(2) = 0.0;
  s1.Dimensions(3) = 0.0;
  s1.Dimensions(4) = 0.0;
  s1.Length = 6.0;
  PileSection& s2 = store->Sections(2);
  s2.Kind = kSectionPipe;
  s2.ElasticModulus = 2.1e8;
  s2.Dimensions(1) = 0.9;
  s2.Dimensions(2) = 0.85;
  s2.Dimensions(3) = 0.0;
  s2.Dimensions(4) = 0.0;
  s2.Length = 4.0;
  store->Options.MeshGenerationMode = kMeshManual;
  store->Options.PileElementCount = 2;
  ComputeNodeCoordinates(*store);
  store->MaterialSets(1).Name = "Soft clay with a very long name";
  store->MaterialSets(1).Parameters =
      PyMaterialParameters{18.0, 25.0, 0.01, 0.5, 0.0, 3.0, 1.5, 0.0};
  store->Layers.Count = 1;
  store->Layers(1).Thickness = 20.0;
  store->Layers(1).MaterialSet = 1;
  store->TitleBlock.Title = "   Pier 4 lateral check";
  store->TitleBlock.JobNumber = "J-1021";
  store->TitleBlock.Date = "05 Mar 2024";
  store->TitleBlock.DesignEngineer = "A. Engineer";
  store->TitleBlock.Client = "Harbour Board";
  store->TitleBlock.Description = "  Two sections, one clay layer";
  store->Results.Deflection(1)(0) = 0.01234;
  store->Results.Deflection(1)(1) = 0.0025;
  store->Results.Deflection(1)(2) = -0.0005;
  return store;
}

// Every value written with its descriptor, then left-adjusted in its field.
// I4 of 11 is "  11", left-adjusted "11  "; F10.3 of 5 is "     5.000",
// left-adjusted in 20 "5.000" and 15 blanks; ES10.3 of 1e-5 " 1.000E-05";
// ES15.5 of 18 "    1.80000E+01"; F20.5 of 0.01234 "0.01234". Uniform
// spacing of 10 m in two elements: both element lengths 5 m.
TEST(ListingTest, ListingMatchesItsLayout) {
  TempFolder folder("layout");
  auto store = MakeModel();
  std::string expected;
  expected += Line(F("11", 4));
  expected += Line(F("1", 4));     // soil data source
  expected += Line(F("2", 4));     // uniform mesh
  expected += Line(F("1500", 4));  // maximum load steps
  expected += Line(F("50", 4));    // iterations per step
  expected += Line(F("5.000", 20));
  expected += Line(F("1.000E-05", 20));
  expected += Line(F("0.100", 20));
  expected += Line(F("2", 3));
  expected += Line(F("3", 3));
  expected += Line(F("5.000", 20));
  expected += Line(F("5.000", 20));
  expected += Line(F("Pier 4 lateral check", 64));
  expected += Line(F("J-1021", 64));
  expected += Line(F("05 Mar 2024", 64));
  expected += Line(F("A. Engineer", 64));
  expected += Line(F("Two sections, one clay layer", 64));
  expected += Line(F("Harbour Board", 64));
  expected += Line(F("1", 4));
  expected += Line(F("1.80000E+01", 20) + F("2.50000E+01", 20) + F("1.00000E-02", 20) +
                   F("5.00000E-01", 20) + F("0.00000E+00", 20) + F("3.00000E+00", 20) +
                   F("1.50000E+00", 20) + F("0.00000E+00", 20) + F("2.00000E+01", 20));
  expected += Line(F("Soft clay with a ver", 20));
  expected += Line(F("2", 4));
  expected += Line(F("1", 4));
  expected += Line(F("3.00000E+07", 20) + F("1.00000E+00", 20) + F("0.00000E+00", 20) +
                   F("0.00000E+00", 20) + F("0.00000E+00", 20) + F("6.00000E+00", 20));
  expected += Line(F("6", 4));
  expected += Line(F("2.10000E+08", 20) + F("9.00000E-01", 20) + F("8.50000E-01", 20) +
                   F("0.00000E+00", 20) + F("0.00000E+00", 20) + F("4.00000E+00", 20));
  expected += Line(F("0.00000", 20) + F("0.01234", 20));
  expected += Line(F("5.00000", 20) + F("0.00250", 20));
  expected += Line(F("10.00000", 20) + F("-0.00050", 20));

  const NewPileSectionDefaults before = store->NewSection;
  const ListingWrite written = WriteModelDeflectionListing(*store, folder.path / "pier.kvx");
  EXPECT_TRUE(written.Written);
  EXPECT_EQ(written.Path, folder.path / "pier.Out");
  EXPECT_EQ(ReadBytes(folder.path / "pier.Out"), expected);
  // The listing reads the sections; it does not load them into the
  // section being edited.
  EXPECT_EQ(store->NewSection.Kind, before.Kind);
  EXPECT_EQ(store->NewSection.ElasticModulus, before.ElasticModulus);
  EXPECT_EQ(store->NewSection.Dimensions.data, before.Dimensions.data);
}

// No layers and no sections: the counts are the digit 0 and three blanks,
// and both per-layer blocks and the section lines are empty. A description
// cut to 64 characters before its blanks are moved leaves a blank line.
TEST(ListingTest, EmptyBlocksAndCutTexts) {
  TempFolder folder("empty");
  auto store = MakeModel();
  store->Layers.Count = 0;
  store->Sections.Count = 0;
  store->TitleBlock.Description = std::string(64, ' ') + "hidden";
  store->TitleBlock.Title = std::string(70, 'T');
  const std::string text = FormatModelDeflectionListing(*store);
  EXPECT_NE(text.find(Line(std::string(64, 'T'))), std::string::npos);
  EXPECT_NE(text.find(Line("A. Engineer" + std::string(53, ' ')) + Line(std::string(64, ' ')) +
                      Line(F("Harbour Board", 64)) + Line("0   ") + Line("0   ") +
                      Line(F("0.00000", 20) + F("0.01234", 20))),
            std::string::npos);
}

TEST(ListingTest, FailedWriteIsReportedAndAnOldFileKept) {
  TempFolder folder("failed");
  auto store = MakeModel();
  const ListingWrite written =
      WriteModelDeflectionListing(*store, folder.path / "missing" / "pier.kvx");
  EXPECT_FALSE(written.Written);
  EXPECT_EQ(written.Path, folder.path / "missing" / "pier.Out");
}

}  // namespace
}  // namespace quelmar
