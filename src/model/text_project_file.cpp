/*
 * Turns the model into a text project file in three stages: the items are copied out of the model,
 * formatted into one string, and saved through a temporary file. The plain data structure between
 * the first two stages keeps range checks on counts and row numbers apart from checks on field
 * widths. Either stage can refuse with a reason, and the disk is not written to until both have
 * succeeded. The order of the writer calls is the file layout, so moving one changes the format.
 */
#include "model/text_project_file.h"

#include <filesystem>
#include <span>
#include <system_error>
#include <utility>

#include "kit/base/binary_file.h"
#include "kit/base/cp1252.h"
#include "kit/base/edit_descriptor.h"
#include "kit/base/safe_save.h"
#include "kit/base/trim_text.h"

namespace quelmar {

namespace {

// Returns false in every case, so a check can refuse and leave in one statement. A layer count of
// 51 gives "soil layer count outside 0..50: 51".
bool Refuse(std::string& reason, std::string what, long long value) {
  reason = std::move(what) + ": " + std::to_string(value);
  return false;
}

// Builds the records of the file, each ended by CR LF. The first value that
// does not fit its field is kept as the reason and ends the writing.
class RecordWriter {
 public:
  // Keeps a reference, so the string must outlive the writer. Records are appended to whatever it
  // already holds.
  explicit RecordWriter(std::string& text) : text_(text) {}

  // One test after the last record is enough, because every writing method does nothing once a
  // value has failed.
  bool Ok() const { return ok_; }
  const std::string& Reason() const { return reason_; }

  void Literal(std::string_view s) {
    if (!ok_) return;
    text_ += s;
    EndRecord();
  }
  // (A) at the field's full length, trailing blanks included.
  void Text(std::string_view s, int length) {
    if (!ok_) return;
    const auto n = static_cast<std::size_t>(length);
    // A longer text is cut to the field without an error, unlike a number that does not fit. A
    // shorter one is filled with blanks, so the record has the same length either way.
    const std::size_t used = s.size() < n ? s.size() : n;
    text_.append(s.substr(0, used));
    text_.append(n - used, ' ');
    EndRecord();
  }
  // One record of integers side by side.
  void Integers(std::span<const int> values, int width, std::string_view what) {
    if (!ok_) return;
    for (int v : values) PutInteger(v, width, what);
    // After a failure the record stays unfinished and its earlier fields remain in the text, so
    // the caller must discard the whole string.
    if (ok_) EndRecord();
  }
  void Integer(int value, int width, std::string_view what) {
    Integers(std::span<const int>(&value, 1), width, what);
  }
  // One record of reals side by side, ES24.14 each.
  void Reals(std::span<const double> values, std::string_view what) {
    // An empty span would still end a record and leave a blank line in the file. Callers that may
    // have no values must test for that first.
    if (!ok_) return;
    for (double v : values) PutReal(v, what);
    if (ok_) EndRecord();
  }
  void Real(double value, std::string_view what) {
    Reals(std::span<const double>(&value, 1), what);
  }
  // (I4,3ES24.14)
  void IntegerAndReals(int value, int width, std::span<const double> values,
                       std::string_view what) {
    if (!ok_) return;
    PutInteger(value, width, what);
    for (double v : values) PutReal(v, what);
    if (ok_) EndRecord();
  }

 private:
  void EndRecord() { text_ += "\r\n"; }

  void PutInteger(int value, int width, std::string_view what) {
    if (!ok_) return;
    EditDescriptor d;
    d.kind = EditKind::kInteger;
    d.width = width;
    // The formatted field goes to the scratch string first and is appended after success, so a
    // field that does not fit never reaches the text.
    if (!FormatInteger(value, d, field_)) {
      Fail(what, "does not fit I" + std::to_string(width), std::to_string(value));
      return;
    }
    text_ += field_;
  }
  void PutReal(double value, std::string_view what) {
    if (!ok_) return;
    EditDescriptor d;
    d.kind = EditKind::kScientific;
    d.width = kWidthReal;
    d.digits = kRealDecimals;
    if (!FormatReal(value, d, field_)) {
      Fail(what, "does not fit ES24.14", FormatDefaultReal(value));
      return;
    }
    text_ += field_;
  }
  // Both callers test ok_ before formatting, so this runs at most once and the first reason is
  // kept. At width 4, a loading type of 12345 reads "loading type 12345 does not fit I4".
  void Fail(std::string_view what, const std::string& why, const std::string& value) {
    ok_ = false;
    reason_ = std::string(what) + " " + value + " " + why;
  }

  std::string& text_;
  std::string field_;
  bool ok_ = true;
  std::string reason_;
};

}  // namespace

// Every count or row number is checked before it is used as an index, since the model's tables are
// read from 1 up to it. On a refusal the data is left partly filled and must not be used.
bool ExtractTextProjectData(const ModelStore& s, TextProjectData& d, std::string& reason) {
  // Starts from defaults because the lists below are appended to: a reused structure would
  // otherwise keep its old segments, layers and nodes.
  d = TextProjectData{};
  const ProjectTitleBlock& title = s.TitleBlock;
  d.Title = std::string(title.Title.View());
  d.JobNumber = std::string(title.JobNumber.View());
  d.DesignEngineer = std::string(title.DesignEngineer.View());
  d.Client = std::string(title.Client.View());
  d.Date = std::string(title.Date.View());
  d.Description = std::string(title.Description.View());

  const AnalysisOptions& o = s.Options;
  d.MaxLoadSteps = o.MaxLoadSteps;
  d.MaxIterationsPerStep = o.MaxIterationsPerStep;
  d.MaxDeflection = o.MaxDeflection;
  d.ConvergenceTolerance = o.ConvergenceTolerance;
  d.InitialLoadStep = o.InitialLoadStep;
  d.PileElementCount = o.PileElementCount;
  d.UnitSystem = o.UnitSystem;

  const NewPileSectionDefaults& section = s.NewSection;
  d.PileType = s.PileType;
  d.SectionKind = section.Kind;
  const int dimensions = TextProjectDimensionCount(section.Kind);
  // Mind the order of the four numbers: first dimension, perimeter, gross area, second moment.
  // ComputeSectionProperties takes the user-defined values in another order, so the two lists
  // cannot be swapped.
  if (section.Kind == 6) {
    // The user-defined section of this form carries its own properties.
    d.Dimensions = {section.Dimensions(1), section.Perimeter, section.GrossArea,
                    section.SecondMomentOfArea};
  } else {
    for (int k = 1; k <= dimensions; ++k) d.Dimensions.push_back(section.Dimensions(k));
  }
  d.ElasticModulus = section.ElasticModulus;
  d.SecondMomentOfArea = section.SecondMomentOfArea;
  d.PileLength = s.PileLength;
  d.GroundSlope = s.Site.GroundSlope;
  d.PileBatter = s.Site.PileBatter;
  d.PileTopLevel = s.Site.PileTopLevel;

  const LegacyModelData& legacy = s.Legacy;
  d.PlasticFlag = legacy.PlasticPileSectionFlag;
  d.SegmentOption = legacy.BendingStiffnessSegmentOption;
  d.SegmentCount = legacy.BendingStiffnessSegmentCount;
  // Under any other option no segments are collected, and the count is carried over without a
  // range check.
  if (d.SegmentOption == 1 || d.SegmentOption == 2) {
    if (d.SegmentCount < 0 || d.SegmentCount > kMaxSections)
      return Refuse(reason, "bending-stiffness segment count outside 0..100", d.SegmentCount);
    for (int i = 1; i <= d.SegmentCount; ++i) {
      // A segment is put together from two tables under the same index: the length from the legacy
      // data, the plastic moment and curve from the section row.
      const PileSection& row = s.Sections(i);
      TextProjectSegment segment;
      segment.Length = legacy.BendingStiffnessSegmentLength(i);
      segment.PlasticMoment = row.PlasticMoment;
      // Option 1 needs just the length and plastic moment; the point count and the curve lists
      // then keep their defaults.
      if (d.SegmentOption == 2) {
        const int points = row.MomentCurvaturePairCount;
        if (points < 0 || points > kMaxMomentCurvaturePairs)
          return Refuse(reason, "moment-curvature point count outside 0..150", points);
        segment.PointCount = points;
        // Both lists grow together. The formatter runs over the curvatures and reads the moment at
        // the same index, so their lengths must stay equal.
        for (int j = 1; j <= points; ++j) {
          segment.Curvature.push_back(row.MomentCurvatureCurvature(j));
          segment.Moment.push_back(row.MomentCurvatureMoment(j));
        }
      }
      d.Segments.push_back(std::move(segment));
    }
  }
  d.HeadCondition = legacy.CurrentPileHeadCondition;
  d.RotationalSpring = legacy.CurrentRotationalSpring;

  const int layers = s.Layers.Count;
  if (layers < 0 || layers > kMaxLayers)
    return Refuse(reason, "soil layer count outside 0..50", layers);
  for (int i = 1; i <= layers; ++i) {
    const SoilLayer& layer = s.Layers(i);
    // The layer holds a row number counted from 1, so 0, as well as 51, is refused before the
    // table is read.
    if (layer.MaterialSet < 1 || layer.MaterialSet > kMaxMaterialSets)
      return Refuse(reason, "material set of soil layer " + std::to_string(i) + " outside 1..50",
                    layer.MaterialSet);
    // Layers that share a material set each get their own copy of its name, category, parameters
    // and colour. Thickness, water flag and p-multiplier come from the layer itself.
    const PyMaterialSet& set = s.MaterialSets(layer.MaterialSet);
    TextProjectLayer out;
    out.Name = std::string(set.Name.View());
    out.UnderWater = layer.BelowWaterTable;
    out.Thickness = layer.Thickness;
    out.Category = set.SoilCategory;
    out.Parameters = set.Parameters;
    out.PMultiplier = layer.PMultiplier;
    out.Colour = set.Colour;
    for (int k = 1; k <= 3; ++k)
      out.Switches[static_cast<std::size_t>(k - 1)] = legacy.SoilLayerPaneSwitches(k, i);
    d.Layers.push_back(std::move(out));
  }

  d.LoadingType = s.ModelLoadType;
  d.CycleCount = s.ModelLoadCycleCount;
  d.HeadLoads = {s.NewLoadCase.AxialLoad, s.NewLoadCase.ShearForce, s.NewLoadCase.Moment};
  d.DistributedOption = legacy.DistributedLoadOption;
  // Option 1 writes no rows, so a row count left in the model is neither checked nor used then.
  if (d.DistributedOption != 1) {
    const int rows = legacy.DistributedLoadRowCount;
    if (rows < 0 || rows > kMaxNodeLoadRows)
      return Refuse(reason, "distributed-load row count outside 0..301", rows);
    for (int i = 1; i <= rows; ++i) {
      // The row gives a node, and the three load tables are read by that node, not by the row: if
      // row 2 names node 7, entry 7 is taken.
      const int node = legacy.DistributedLoadNode(i);
      if (node < 1 || node > kMaxNodes)
        return Refuse(reason, "node of a distributed load outside 1..301", node);
      d.DistributedRows.push_back(
          TextProjectLoadRow{node,
                             {legacy.DistributedLateralLoad(node), legacy.DistributedMoment(node),
                              legacy.DistributedDisplacement(node)}});
    }
  }
  d.GroupEffectFlag = s.Site.GroupEffectOption;

  const PyCurveOutputSelection& output = s.PyOutputNodes;
  // A count of 0 is valid and leaves the list empty; the file then holds the count alone.
  if (output.Count < 0 || output.Count > kMaxNodes)
    return Refuse(reason, "p-y output node count outside 0..301", output.Count);
  for (int i = 1; i <= output.Count; ++i) {
    const int node = output.Nodes(i);
    if (node < 1 || node > kMaxNodes) return Refuse(reason, "p-y output node outside 1..301", node);
    d.OutputNodes.push_back(node);
  }
  return true;
}

// The text is cleared at the start and again on failure, so the caller gets either a complete file
// or an empty string.
bool FormatTextProjectFile(const TextProjectData& d, std::string& text, std::string& reason) {
  text.clear();
  RecordWriter w(text);
  w.Literal(kTextProjectHeader);
  w.Literal("Title");
  w.Text(d.Title, kTextTitleLength);
  w.Text(d.JobNumber, kTextTitleFieldLength);
  w.Text(d.DesignEngineer, kTextTitleFieldLength);
  w.Text(d.Client, kTextTitleFieldLength);
  w.Text(d.Date, kTextTitleFieldLength);
  w.Text(d.Description, kTextDescriptionLength);

  w.Literal("Option");
  w.Integer(d.MaxLoadSteps, kWidthMaxLoadSteps, "maximum load steps");
  w.Integer(d.MaxIterationsPerStep, kWidthIterations, "maximum iterations per step");
  w.Real(d.MaxDeflection, "maximum deflection");
  w.Real(d.ConvergenceTolerance, "convergence tolerance");
  w.Real(d.InitialLoadStep, "initial load step");
  w.Integer(d.PileElementCount, kWidthElementCount, "pile element count");
  w.Integer(d.UnitSystem, kWidthUnitSystem, "unit system");

  w.Literal("Pile");
  w.Integer(d.PileType, kWidthPileType, "pile type");
  w.Integer(d.SectionKind, kWidthSectionKind, "section kind");
  // Without this test an empty list would write a blank record and shift every item after it by
  // one line.
  if (!d.Dimensions.empty()) w.Reals(d.Dimensions, "section dimension");
  w.Real(d.ElasticModulus, "elastic modulus");
  w.Real(d.SecondMomentOfArea, "second moment of area");
  w.Real(d.PileLength, "pile length");
  w.Real(d.GroundSlope, "ground surface slope");
  w.Real(d.PileBatter, "pile batter");
  w.Real(d.PileTopLevel, "pile top level");
  w.Integer(d.PlasticFlag, kWidthSegmentItem, "plastic flag");
  w.Integer(d.SegmentOption, kWidthSegmentItem, "segment option");
  w.Integer(d.SegmentCount, kWidthSegmentItem, "segment count");
  // The point counts of all segments come before the first segment. With 2 and 3 points the
  // records are 2, 3, segment, two points, segment, three points.
  if (d.SegmentOption == 2) {
    for (const TextProjectSegment& segment : d.Segments)
      w.Integer(segment.PointCount, kWidthSegmentItem, "moment-curvature point count");
  }
  for (const TextProjectSegment& segment : d.Segments) {
    const double values[2] = {segment.Length, segment.PlasticMoment};
    w.Reals(values, "segment length and plastic moment");
    if (d.SegmentOption != 2) continue;
    for (std::size_t j = 0; j < segment.Curvature.size(); ++j) {
      const double point[2] = {segment.Curvature[j], segment.Moment[j]};
      w.Reals(point, "moment-curvature point");
    }
  }
  w.Integer(d.HeadCondition, kWidthHeadCondition, "pile-head condition");
  // The spring record exists for condition 2 alone, so whatever reads the file must know the
  // condition before it can tell what the next line is.
  if (d.HeadCondition == 2) w.Real(d.RotationalSpring, "rotational spring");

  w.Literal("Soil");
  // Counted from the list itself, so the count and the layer records that follow cannot disagree.
  w.Integer(static_cast<int>(d.Layers.size()), kWidthLayerCount, "soil layer count");
  for (const TextProjectLayer& layer : d.Layers) {
    w.Text(layer.Name, kTextNameLength);
    w.Integer(layer.UnderWater, kWidthLayerInteger, "under-water flag");
    w.Real(layer.Thickness, "layer thickness");
    w.Integer(layer.Category, kWidthLayerInteger, "soil category");
    w.Reals(layer.Parameters, "material parameter");
  }

  w.Literal("Load");
  w.Integer(d.LoadingType, kWidthLoadingType, "loading type");
  // The cycle count is left out for loading type 1, even though the data carries one.
  if (d.LoadingType != 1) w.Integer(d.CycleCount, kWidthCycleCount, "number of load cycles");
  w.Reals(d.HeadLoads, "pile-head load");
  w.Integer(d.DistributedOption, kWidthLoadOption, "distributed-load option");
  if (d.DistributedOption != 1) {
    w.Integer(static_cast<int>(d.DistributedRows.size()), kWidthRowCount,
              "distributed-load row count");
    for (const TextProjectLoadRow& row : d.DistributedRows)
      w.IntegerAndReals(row.Node, kWidthRowNode, row.Values, "distributed load");
  }
  w.Integer(d.GroupEffectFlag, kWidthLoadOption, "group-effect flag");
  if (d.GroupEffectFlag != 1) {
    // No count is written here: there is one multiplier per layer, in the order of the soil
    // records, so the soil layer count tells how many follow.
    for (const TextProjectLayer& layer : d.Layers) w.Real(layer.PMultiplier, "p-multiplier");
  }

  w.Literal("GUI");
  // Again one group per layer in soil order: a colour record, then one record with the pane
  // switches side by side.
  for (const TextProjectLayer& layer : d.Layers) {
    w.Integer(layer.Colour, kWidthColour, "colour");
    w.Integers(layer.Switches, kWidthSwitch, "pane switch");
  }
  w.Integer(static_cast<int>(d.OutputNodes.size()), kWidthOutputNode, "p-y output node count");
  for (int node : d.OutputNodes) w.Integer(node, kWidthOutputNode, "p-y output node");

  // The one place where a failed field is noticed; records requested after it were skipped.
  if (!w.Ok()) {
    reason = w.Reason();
    text.clear();
    return false;
  }
  return true;
}

TextProjectWriteResult WriteProjectFileText(const std::filesystem::path& target,
                                            const ModelStore& store,
                                            const std::filesystem::path& projectFile) {
  TextProjectWriteResult result;
  if (target.empty()) {
    result.Status = TextProjectWriteStatus::kCannotCreate;
    result.Reason = "no path";
    return result;
  }
  // Tested before any work on the model, and on the file itself rather than the spelling of the
  // path, so another way of writing the same location is refused too.
  if (SameFileOnDisk(target, projectFile)) {
    result.Status = TextProjectWriteStatus::kProjectFileTarget;
    result.Reason = "the path is the project file";
    return result;
  }

  TextProjectData data;
  std::string text;
  // Formatting runs only if the extraction succeeded, so it never sees partly filled data.
  // Whichever stage refuses has put its reason in the result.
  if (!ExtractTextProjectData(store, data, result.Reason) ||
      !FormatTextProjectFile(data, text, result.Reason)) {
    result.Status = TextProjectWriteStatus::kModelNotWritable;
    return result;
  }

  // Created after the text is complete, so a model that cannot be written leaves the target
  // untouched.
  SafeSave save(target);
  const int handle = save.Open();
  if (handle == -1) {
    result.Status = TextProjectWriteStatus::kCannotCreate;
    result.Reason = "cannot create a file beside the target";
    return result;
  }
  // Commit is reached only after the whole text was written. If either step fails, the temporary
  // file is abandoned instead of taking the target's place.
  if (!IFileWriteChar(handle, text, static_cast<int>(text.size())) || !save.Commit()) {
    save.Abandon();
    result.Status = TextProjectWriteStatus::kWriteFailed;
    result.Reason = "writing or replacing the file failed";
  }
  // On success the status is still the kDone it was created with, and the reason is empty.
  return result;
}

}  // namespace quelmar
