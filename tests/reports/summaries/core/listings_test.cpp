// The two listings of the single-section model: the listing file and the
// editor listing (its text and its format ranges) against golden files for
// two small models, and the rules that hold line by line.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "model/model_defaults.h"
#include "reports/summaries/core/editor_listing.h"
#include "reports/summaries/core/listing_file.h"

namespace quelmar {
namespace {

// The golden files are read from the source tree. The trailing slash is needed because Golden
// appends the bare file name to this string.
const std::string kData = std::string(QUELMAR_SOURCE_DIR) + "/tests/reports/summaries/data/";

// Overwrites four fields of set k in place through the reference, so the other fields keep what
// the model already held. It leaves MaterialSets.Count alone, and the callers set that themselves.
void SetOf(ModelStore& s, int k, const char* name, int category, PyMaterialParameters p) {
  PyMaterialSet& set = s.MaterialSets(k);
  set.Name = name;
  set.SoilCategory = category;
  set.Parameters = p;
}

// One circular pile in one clay layer, SI.
std::unique_ptr<ModelStore> ClayModel() {
  auto s = std::make_unique<ModelStore>();
  // The defaults come first because the lines below only override them; a reset any later would
  // wipe the values set so far.
  ResetModelToDefaults(*s);
  s->TitleBlock.Title = "Quay wall pile";
  s->TitleBlock.JobNumber = "J-17";
  s->TitleBlock.DesignEngineer = "A. Engineer";
  s->TitleBlock.Client = "Harbour Board";
  s->TitleBlock.Date = "14/12/2026";
  // The line feed is deliberate: the editor listing has to turn it into CR LF, which
  // EditorHighlightsCoverTheirValues checks.
  s->TitleBlock.Description = "Single pile\nin soft clay";
  s->Options.UnitSystem = kUnitsSI;
  s->Options.PileElementCount = 4;
  s->Options.MaxLoadSteps = 10;
  s->Options.MaxIterationsPerStep = 100;
  s->Options.MaxDeflection = 0.5;
  s->Options.ConvergenceTolerance = 1.0e-5;
  s->Options.InitialLoadStep = 0.1;
  s->PileType = 1;
  s->NewSection.Kind = 1;
  s->NewSection.Dimensions(1) = 1.2;
  s->NewSection.ElasticModulus = 2.5e7;
  s->PileLength = 20.0;
  s->Site.GroundSlope = 0.0;
  s->Site.PileBatter = 0.0;
  s->Site.PileTopLevel = 1.5;
  s->Site.GroupEffectOption = 1;
  s->Legacy.PlasticPileSectionFlag = 0;
  s->Legacy.BendingStiffnessSegmentCount = 1;
  // The single segment runs the whole pile, 20.0 like PileLength.
  s->Legacy.BendingStiffnessSegmentLength(1) = 20.0;
  s->Sections(1).PlasticMoment = 1500.0;
  s->Legacy.CurrentPileHeadCondition = 0;
  s->MaterialSets.Count = 1;
  // The parameters are filled by position. The sixth is the soil model id held as a real number,
  // here 3.
  SetOf(*s, 1, "Soft grey clay", 3, {17.5, 25.0, 0.02, 0.5, 0.0, 3.0, 1.2, 0.0});
  s->Layers.Count = 1;
  // The layer is thicker than the pile is long, 25 against 20, so the pile ends inside it.
  s->Layers(1).Thickness = 25.0;
  s->Layers(1).MaterialSet = 1;
  s->Layers(1).BelowWaterTable = 1;
  s->ModelLoadType = 1;
  // The first value, 500, is the vertical force that EachLayerListsItsOwnMaterialSet looks for as
  // "500.00".
  s->NewLoadCase = {500.0, 120.0, 80.0, 0};
  s->Legacy.DistributedLoadOption = 1;
  // Four elements have five nodes, counted from 0: depths 0, 5, 10, 15 and 20, the last at the
  // pile tip.
  for (int i = 0; i <= 4; ++i) s->NodeDepths(i) = 5.0 * i;
  return s;
}

// A user-defined section in layers of many models (ids 7, 11, 19 and 21
// among them), distributed loads, group effect, cyclic loading; English
// display units, which the listings do not follow.
std::unique_ptr<ModelStore> MixedModel() {
  // Whatever is not overridden here comes from ClayModel, such as the title, the pile length of 20
  // and the load case. A change there therefore also changes the "mixed" golden files.
  auto s = ClayModel();
  s->Options.UnitSystem = 2;
  s->TitleBlock.Description = "Mixed profile";
  s->PileType = 2;
  s->NewSection.Kind = 6;
  s->NewSection.Dimensions(1) = 0.9;
  s->NewSection.Perimeter = 2.827;
  s->NewSection.GrossArea = 0.636;
  s->NewSection.SecondMomentOfArea = 0.0322;
  s->Legacy.PlasticPileSectionFlag = 1;
  s->Legacy.BendingStiffnessSegmentCount = 2;
  s->Legacy.BendingStiffnessSegmentLength(1) = 8.0;
  // The two segments add up to the pile length, 8 + 12 = 20.
  s->Legacy.BendingStiffnessSegmentLength(2) = 12.0;
  // Section 1 keeps the 1500 given by ClayModel, so the two segments have different plastic
  // moments.
  s->Sections(2).PlasticMoment = 2200.0;
  s->Legacy.CurrentPileHeadCondition = 2;
  s->Legacy.CurrentRotationalSpring = 5000.0;
  s->MaterialSets.Count = 8;
  SetOf(*s, 1, "Made ground", 1, {16.0, 0, 0, 0, 0, 1.0, 0, 0});
  // The two leading blanks are test data: the editor listing is expected to show this name as
  // "Stiff clay" followed by two blanks.
  SetOf(*s, 2, "  Stiff clay", 3, {19.0, 80.0, 0.0, 60000.0, 0.45, 7.0, 2.0, 10.0});
  SetOf(*s, 3, "Dense sand", 2, {20.0, 36.0, 0.0, 30000.0, 0.3, 11.0, 0.0, 500.0});
  SetOf(*s, 4, "Chalk", 4, {21.0, 5.0, 0.0, 2.0e5, 0.25, 19.0, 0.1, 1000.0});
  SetOf(*s, 5, "Elastic fill", 2, {18.0, 0.0, 0.0, 12000.0, 0.0, 21.0, 0.0, 150.0});
  SetOf(*s, 6, "Weak mudstone", 4, {22.0, 3.0, 0.0005, 1.0e6, 60.0, 14.0, 0.5, 0.0});
  SetOf(*s, 7, "Loose sand", 2, {18.5, 30.0, 0.0, 0.0, 10000.0, 9.0, 0.0, 0.0});
  SetOf(*s, 8, "Calcarenite", 4, {20.0, 1.0, 0.0, 0.0, 0.0, 12.0, 0.0, 0.0});
  s->Layers.Count = 8;
  for (int i = 1; i <= 8; ++i) {
    // Thicknesses rise from 2.5 to 20, so each layer can be told apart by its own value.
    s->Layers(i).Thickness = 2.5 * i;
    // Layer 1 takes set 8 and layer 8 takes set 1. As 9 - i never equals i for a whole number, a
    // listing that used the layer number as the set number would be wrong in every layer.
    s->Layers(i).MaterialSet = 9 - i;  // not the entry numbered like the layer
    // Layers 1 and 2 lie above the water table and layers 3 to 8 below it, so both answers appear
    // in the listings.
    s->Layers(i).BelowWaterTable = i > 2 ? 1 : 0;
    s->Layers(i).PMultiplier = 1.0 - 0.05 * i;
  }
  s->ModelLoadType = 2;
  s->ModelLoadCycleCount = 100;
  s->Legacy.DistributedLoadOption = 2;
  s->Legacy.DistributedLoadRowCount = 2;
  // The rows hold node numbers, and the load arrays below are indexed by those nodes and not by
  // the row: row 1 points to node 2 and row 2 to node 4.
  s->Legacy.DistributedLoadNode(1) = 2;
  s->Legacy.DistributedLoadNode(2) = 4;
  s->Legacy.DistributedLateralLoad(2) = 15.0;
  s->Legacy.DistributedMoment(2) = 2.5;
  s->Legacy.DistributedLateralLoad(4) = 7.5;
  s->Legacy.DistributedDisplacement(4) = 12.0;
  s->Site.GroupEffectOption = 0;
  return s;
}

// Writes one line of six numbers per range, in list order, so the golden comparison also catches
// ranges that are right but out of order.
std::string FormatsText(const std::vector<ListingFormat>& formats) {
  std::ostringstream out;
  for (const ListingFormat& f : formats)
    out << f.Start << ' ' << f.End << ' ' << f.Bold << ' ' << f.Underline << ' ' << f.Fg << ' '
        << f.Bg << '\n';
  return out.str();
}

// Returns the expected text. With QUELMAR_WRITE_GOLDEN set it first writes the actual text to the
// golden file and then reads it back, so such a run renews the files rather than testing against
// the old ones. A missing file reads as an empty string and so fails against any listing with
// text. Binary mode keeps CR LF unchanged both ways.
std::string Golden(const std::string& name, const std::string& actual) {
  if (std::getenv("QUELMAR_WRITE_GOLDEN") != nullptr)
    std::ofstream(kData + name, std::ios::binary) << actual;
  std::ifstream in(kData + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Listings, GoldenFilesOfTwoModels) {
  const struct {
    const char* name;
    std::unique_ptr<ModelStore> store;
  } models[] = {{"clay", ClayModel()}, {"mixed", MixedModel()}};
  // Taken by reference because the entries own their stores through unique_ptr and cannot be
  // copied.
  for (const auto& m : models) {
    SCOPED_TRACE(m.name);
    const std::string file = InputListingFileText(*m.store);
    EXPECT_EQ(file, Golden(std::string("listing_") + m.name + ".TXT", file));
    const EditorListing editor = InputModelEditorListing(*m.store);
    EXPECT_EQ(editor.Text(), Golden(std::string("editor_") + m.name + ".txt", editor.Text()));
    const std::string formats = FormatsText(editor.Formats());
    EXPECT_EQ(formats, Golden(std::string("editor_") + m.name + "_formats.txt", formats));
  }
}

TEST(Listings, NumberTexts) {
  const struct {
    double x;
    const char* fmt;
    const char* text;
  } reals[] = {
      {1.2, "(F5.2)", "1.20 "},         {0.00001, "(ES7.1)", "1.0E-05"},
      {100.0, "(F5.2)", "**********"},  {5000.0, "(F10.2)", "5000.00   "},
      {18.5, "(F7.2)", "18.50  "},      {2.5e7, "(ES11.3)", "2.500E+07  "},
      {1.0e7, "(F10.2)", "**********"}, {-0.5, "(F7.2)", "-0.50  "},
  };
  for (const auto& r : reals) EXPECT_EQ(FormatListingNumber(r.x, r.fmt), r.text) << r.fmt;
  EXPECT_EQ(FormatListingInteger(100, "(I7)"), "100    ");
  EXPECT_EQ(FormatListingInteger(3, "(I3)"), "3  ");
  EXPECT_EQ(FormatListingInteger(0, "(I2)"), "0 ");
}

TEST(Listings, ModelCodesOfTheModelIds) {
  // The index is the model id, 0 to 33, and 0 means that the id has no listing code. Codes are not
  // unique: ids 7, 11 and 19 all give 51.
  const int codes[34] = {0,  11, 21, 22, 23, 24, 25, 51, 31, 32, 33, 51, 0, 0, 41, 42, 43,
                         44, 0,  51, 0,  52, 0,  0,  0,  0,  0,  0,  0,  0, 0, 0,  0,  0};
  for (int id = 0; id <= 33; ++id) EXPECT_EQ(ListingModelCode(id), codes[id]) << id;
}

// The extension is replaced by .TXT, or .TXT is added where there is none. The second path has a
// dot in its folder name, which must not be taken for the start of an extension. An empty path
// stays empty.
TEST(Listings, FileNameBesideTheProject) {
  EXPECT_EQ(InputListingFilePath("/work/p/quay.kvx"), "/work/p/quay.TXT");
  EXPECT_EQ(InputListingFilePath("/work/p.v2/quay"), "/work/p.v2/quay.TXT");
  EXPECT_EQ(InputListingFilePath(""), "");
}

// Splits at CR LF and drops the line ends. Blank lines stay as empty strings, while text after the
// last CR LF is left out. A lone line feed does not split a line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  for (std::size_t e; (e = text.find("\r\n", at)) != std::string::npos; at = e + 2)
    out.push_back(text.substr(at, e - at));
  return out;
}

// Gives the first line that begins with the text, or null if none does. The pointer leads into the
// caller's vector, so that vector must outlive it.
const std::string* Find(const std::vector<std::string>& lines, const std::string& start) {
  for (const std::string& l : lines)
    if (l.compare(0, start.size(), start) == 0) return &l;
  return nullptr;
}

TEST(Listings, FileLinesPlaceLabelsAndValuesInTheirColumns) {
  auto s = ClayModel();
  s->TitleBlock.Title = "T";
  s->TitleBlock.Description = "One line";
  const std::vector<std::string> lines = Lines(InputListingFileText(*s));
  const std::string* title = Find(lines, std::string(59, ' ') + "Title =");
  ASSERT_NE(title, nullptr);
  // 59 blanks and the seven characters of "Title =" put the equals sign at index 65. Three blanks
  // follow, the value starts at index 69, and 69 + 256 = 325. The one-letter title shows that the
  // field is padded in full.
  EXPECT_EQ(title->size(), 325u);  // the whole 256-character field
  EXPECT_EQ(title->at(65), '=');
  EXPECT_EQ(title->substr(69, 1), "T");
  for (const char* label :
       {"Maximum displacement at the pile head (m)  =", "Pile Top Level (m)  ="}) {
    // Labels are set to the right so that each ends at column 66; the blanks in front are 66 less
    // the label's length.
    const std::string* l = Find(lines, std::string(66 - std::string(label).size(), ' ') + label);
    ASSERT_NE(l, nullptr) << label;
  }
  // Section kind outside the six: no section group, the stiffness line stays.
  s->NewSection.Kind = 7;
  // The text is built again because the lines above came from the model with section kind 1.
  const std::string text = InputListingFileText(*s);
  EXPECT_EQ(text.find("Section Type ="), std::string::npos);
  EXPECT_NE(text.find("Pile Material Stiffness (kPa) ="), std::string::npos);
  // Every line with text starts with a blank.
  for (const std::string& l : Lines(text))
    if (!l.empty()) EXPECT_EQ(l[0], ' ') << l;
}

TEST(Listings, EditorHighlightsCoverTheirValues) {
  auto s = ClayModel();
  const EditorListing e = InputModelEditorListing(*s);
  const std::string text = e.Text();
  // Format positions count from 1 over the whole text, line ends included, while string indices
  // count from 0; hence the minus one.
  auto at = [&](int pos) { return text.substr(static_cast<std::size_t>(pos - 1), 1); };
  int dateFormats = 0;
  for (const ListingLine& l : e.Lines) {
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix.
    if (l.Text.rfind("Date:", 0) == 0) {
      ASSERT_EQ(l.Formats.size(), 1u);
      // The label field is 75 characters wide, and the two tabs stand between it and the value.
      EXPECT_EQ(l.Text.substr(75, 2), "\t\t");
      EXPECT_EQ(text.substr(static_cast<std::size_t>(l.Formats[0].Start - 1), 10), "14/12/2026");
      ++dateFormats;
    }
    if (l.Text.rfind("Length for Pile Segment No ", 0) == 0) {
      ASSERT_EQ(l.Formats.size(), 2u);
      EXPECT_EQ(at(l.Formats[0].Start), "1");
      EXPECT_EQ(l.Formats[0].End - l.Formats[0].Start, 2);
      // The label text before the number is 27 characters long, so index 27 is where the segment
      // number starts.
      EXPECT_EQ(l.Text.substr(27, 7), "1  (m):");
    }
  }
  // Without this count the loop would pass even if no line began with "Date:".
  EXPECT_EQ(dateFormats, 1);
  // The description's line break is CR LF; the rule follows its last line.
  EXPECT_NE(text.find("Single pile\r\nin soft clay\r\n" + std::string(75, '-') + "\r\n"),
            std::string::npos);
  // The heading is bold blue over its text, then the plain format waits at
  // the start of the line after its blank line.
  const std::size_t heading = text.find("Option\r\n");
  const std::vector<ListingFormat> f = e.Formats();
  const auto h = std::find_if(f.begin(), f.end(), [&](const ListingFormat& x) {
    return x.Start == static_cast<int>(heading) + 1;
  });
  ASSERT_NE(h, f.end());
  EXPECT_EQ(*h, (ListingFormat{h->Start, h->Start + 6, 1, -1, kListingHeadingColour, -1}));
  // "Option" has 6 characters, and its own line end and that of the blank line add 4, so the plain
  // format starts 10 after the heading. It runs on for 5000 positions.
  EXPECT_EQ(*(h + 1), (ListingFormat{h->Start + 10, h->Start + 5010, 0, -1, 0, -1}));
}

TEST(Listings, EachLayerListsItsOwnMaterialSet) {
  auto s = MixedModel();
  const std::string editor = InputModelEditorListing(*s).Text();
  // Layer 1 uses set 8 (id 12, no listing code), layer 8 set 1 (air).
  const std::size_t layer1 = editor.find("Soil Layer No:");
  ASSERT_NE(layer1, std::string::npos);
  EXPECT_NE(editor.find("Calcarenite", layer1), std::string::npos);
  // Finds the line whose value is layer number 8, written in a field two characters wide. The
  // search starts at the first layer so that nothing in front of the layers can match.
  const std::size_t layer8 = editor.find("\t8 \r\n", layer1);
  ASSERT_NE(layer8, std::string::npos);
  EXPECT_NE(editor.find("Made ground", layer8), std::string::npos);
  EXPECT_NE(editor.find("\tAir", layer8), std::string::npos);
  // A leading blank of a name moves to its end.
  EXPECT_NE(editor.find("\tStiff clay  \r\n"), std::string::npos);
  // Sand is category 2, clay 3.
  EXPECT_NE(editor.find("\tSand Material"), std::string::npos);
  // Ids 7, 11 and 19 share code 51, so the code alone cannot tell them apart; the file must still
  // name the cohesive, granular and rock variants separately.
  const std::string file = InputListingFileText(*s);
  EXPECT_NE(file.find("Elastic-Plastic (Cohesive Soils)"), std::string::npos);
  EXPECT_NE(file.find("Elastic-Plastic (Granular Soils)"), std::string::npos);
  EXPECT_NE(file.find("Elastic-Plastic (Rocks)"), std::string::npos);
  EXPECT_NE(file.find("Elastic Soils or Rocks"), std::string::npos);
  // The head loads are the new load case's.
  EXPECT_NE(editor.find("Vertical force at pile head (kN):" + std::string(42, ' ') + "\t500.00"),
            std::string::npos);
}

}  // namespace
}  // namespace quelmar
