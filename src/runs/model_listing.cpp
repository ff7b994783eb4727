/*
 * Builds one text in a fixed order: options and mesh, title block, layers, sections, then node
 * depths with deflections. The formatter clamps the stored counts first, so the numbers it prints
 * agree with the loops that follow. Layer rows come from a scratch solver model filled from the
 * store, not from the material sets directly. The writer formats the whole text in memory before
 * the file write and returns the path with the outcome.
 */
#include "runs/model_listing.h"

#include <memory>
#include <string_view>

#include "kit/base/edit_descriptor.h"
#include "kit/base/trim_text.h"
#include "runs/interim_input_file.h"
#include "solver/solver_model.h"

namespace quelmar {

namespace {

// Keeps a stored count within the capacity its loop may index: with a bound of 50, -3 gives 0, 20
// stays 20 and 60 gives 50.
int Bounded(int count, int bound) {
  if (count < 0) return 0;
  return count > bound ? bound : count;
}

// The text with its leading blanks moved to the end, cut or padded to width.
std::string LeftAdjusted(std::string_view text, int width) {
  // Trimming comes before the cut, so leading blanks use up no width: two blanks and "abcd" at
  // width 3 give "abc".
  std::string field(TrimLeadingBlanks(text).substr(0, static_cast<std::size_t>(width)));
  field.resize(static_cast<std::size_t>(width), ' ');
  return field;
}

std::string IntegerField(long long value, std::string_view descriptor, int width) {
  return LeftAdjusted(FormatIntegerField(value, descriptor), width);
}

std::string RealField(double value, std::string_view descriptor) {
  return LeftAdjusted(FormatRealField(value, descriptor), 20);
}

class Lines {
 public:
  void Line(const std::string& line) {
    text_ += line;
    text_ += "\r\n";
  }
  std::string& Text() { return text_; }

 private:
  std::string text_;
};

}  // namespace

std::string FormatModelDeflectionListing(const ModelStore& store) {
  const AnalysisOptions& o = store.Options;
  const int E = Bounded(o.PileElementCount, kMaxElements);
  const int L = Bounded(store.Layers.Count, kMaxLayers);
  const int S = Bounded(store.Sections.Count, kMaxSections);
  Lines out;

  out.Line(IntegerField(11, "I4", 4));
  out.Line(IntegerField(o.SoilDataSource, "I4", 4));
  out.Line(IntegerField(o.MeshGenerationMode, "I4", 4));
  out.Line(IntegerField(o.MaxLoadSteps, "I4", 4));
  out.Line(IntegerField(o.MaxIterationsPerStep, "I4", 4));
  out.Line(RealField(o.MaxDeflection, "F10.3"));
  out.Line(RealField(o.ConvergenceTolerance, "ES10.3"));
  out.Line(RealField(o.InitialLoadStep, "F10.3"));
  out.Line(IntegerField(E, "I3", 3));
  out.Line(IntegerField(E + 1, "I3", 3));
  out.Line(RealField(store.MinElementLength, "F10.3"));
  out.Line(RealField(store.MaxElementLength, "F10.3"));

  const ProjectTitleBlock& t = store.TitleBlock;
  out.Line(LeftAdjusted(t.Title.View(), 64));
  out.Line(LeftAdjusted(t.JobNumber.View(), 64));
  out.Line(LeftAdjusted(t.Date.View(), 64));
  out.Line(LeftAdjusted(t.DesignEngineer.View(), 64));
  // The description is cut first, so leading blanks count against its 64.
  out.Line(LeftAdjusted(t.Description.View().substr(0, 64), 64));
  out.Line(LeftAdjusted(t.Client.View(), 64));

  out.Line(IntegerField(L, "I4", 4));
  // The layer records as the solver set-up copies them from the material sets.
  auto data = std::make_unique<SolverModelData>();
  ClearSolverModelData(*data);
  data->LayerCount = L;
  FillLayersAndSite(store, *data);
  for (int l = 1; l <= L; ++l) {
    std::string line;
    // The thickness follows the parameters as the last field of the row; fields are 20 characters
    // wide with no separator.
    for (const double v : data->LayerParameters(l)) line += RealField(v, "ES15.5");
    line += RealField(data->LayerThickness(l), "ES15.5");
    out.Line(line);
  }
  for (int l = 1; l <= L; ++l) {
    const int set = store.Layers(l).MaterialSet;
    // Set numbers start at 1; 0 or a number past the count gives a line of 20 blanks, so there is
    // still one name line per layer.
    const bool known = set >= 1 && set <= Bounded(store.MaterialSets.Count, kMaxMaterialSets);
    const std::string_view name = known ? store.MaterialSets(set).Name.View() : std::string_view();
    out.Line(LeftAdjusted(name.substr(0, 20), 20));
  }

  out.Line(IntegerField(S, "I4", 4));
  for (int s = 1; s <= S; ++s) {
    const PileSection& section = store.Sections(s);
    out.Line(IntegerField(section.Kind, "I4", 4));
    std::string line = RealField(section.ElasticModulus, "ES15.5");
    for (int d = 1; d <= 4; ++d) line += RealField(section.Dimensions(d), "ES15.5");
    line += RealField(section.Length, "ES15.5");
    out.Line(line);
  }

  // E elements have E + 1 nodes, stored from index 0: E = 2 writes nodes 0, 1 and 2, and E = 0
  // still writes one.
  for (int i = 1; i <= E + 1; ++i) {
    out.Line(RealField(store.NodeDepths(i - 1), "F20.5") +
             RealField(store.Results.Deflection(1)(i - 1), "F20.5"));
  }
  // Text() returns a reference, so without the move the whole listing would be copied.
  return std::move(out.Text());
}

ListingWrite WriteModelDeflectionListing(const ModelStore& store,
                                         const std::filesystem::path& projectFile) {
  ListingWrite result;
  result.Path = ProjectFileWithSuffix(projectFile, ".Out");
  result.Written = WriteTextFileSafely(result.Path, FormatModelDeflectionListing(store));
  return result;
}

}  // namespace quelmar
