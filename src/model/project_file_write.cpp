// Writing the current version 2.6.3 of the project file: built in memory
// item by item, then saved through a temporary file beside the target.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "kit/base/binary_file.h"
#include "kit/base/cp1252.h"
#include "kit/base/safe_save.h"
#include "kit/base/trim_text.h"
#include "model/project_file.h"
#include "model/project_file_bytes.h"
#include "model/model_value_check.h"
#include "model/node_load_remesh.h"
#include "model/pile_mesh.h"
#include "model/project_file_layout.h"
#include "model/unit_conversion.h"

namespace quelmar {

namespace {

namespace tags = project_tags;

// The byte writer with a watch on its numbers: the reader refuses a number
// that is not finite, so the first one met is kept with the item it belongs
// to, and a save that meets one writes nothing. Items are named by the row
// being written; the message is composed only when one is found.
class ProjectItemWriter {
 public:
  explicit ProjectItemWriter(std::vector<unsigned char>& out) : w_(out) {}

  void Tag(std::string_view tag) {
    w_.Tag(tag);
    section_ = tag;
    Item("");
  }
  // What the following numbers belong to: "<what> <row>", "<what> <row> of
  // <of> <ofRow>", or `what` alone when row is 0.
  void Item(const char* what, int row = 0, const char* of = nullptr, int ofRow = 0) {
    what_ = what;
    row_ = row;
    of_ = of;
    ofRow_ = ofRow;
    number_ = 0;
  }
  void Int(std::int32_t value) { w_.Int(value); }
  void Real(double value) {
    ++number_;
    if (!std::isfinite(value) && problem_.empty()) problem_ = Describe(value);
    w_.Real(value);
  }
  void Text(std::string_view text, int n) { w_.Text(text, n); }
  template <int N>
  void Text(const FixedText<N>& text) {
    w_.Text(text);
  }
  const std::string& Problem() const { return problem_; }

 private:
  std::string Describe(double value) const {
    std::string item = what_;
    if (row_ > 0) item += " " + std::to_string(row_);
    if (of_ != nullptr) item += std::string(" of ") + of_ + " " + std::to_string(ofRow_);
    if (item.empty()) item = "number " + std::to_string(number_);
    const std::string section = section_.empty() ? std::string("the file's header")
                                                 : "the section \"" + std::string(section_) + "\"";
    return item + " (" + section + ") holds a number that is not finite (" + ModelValueText(value) +
           ")";
  }

  ProjectByteWriter w_;
  std::string_view section_;
  const char* what_ = "";
  int row_ = 0;
  const char* of_ = nullptr;
  int ofRow_ = 0;
  int number_ = 0;
  std::string problem_;
};

// Every count is written as it will be read back: held to its table, so a
// loop never runs past the table and the reader never refuses the file.
int RowsToWrite(int count, int capacity) {
  if (count < 0) return 0;
  return count > capacity ? capacity : count;
}

void WriteTitle(ProjectItemWriter& w, const ProjectTitleBlock& t) {
  w.Tag(tags::kTitle);
  w.Text(t.Title);
  w.Text(t.JobNumber);
  w.Text(t.DesignEngineer);
  w.Text(t.Client);
  w.Text(t.Date);
  w.Text(t.Description);
}

// The mesh the file numbers its nodes on (FindFileMeshNodes): the store's
// own, or one with more nodes, each element of it shorter than the merging
// tolerance of the store's mesh being one node of the store's. Its element
// count, node rows and result profiles go into the file together, so that
// every reader of the file meets one mesh.
struct FileMesh {
  bool Mapped = false;
  FileMeshNodes Nodes;
  int Elements = 0;

  explicit FileMesh(const ModelStore& s) {
    Mapped = FindFileMeshNodes(s, Nodes);
    Elements = Mapped ? Nodes.ElementCount : RowsToWrite(s.Options.PileElementCount, kMaxElements);
  }
  // The store's node of file node i (0 at the head).
  int Node(int i) const { return Mapped ? Nodes.Node(i) : i; }
};

void WriteOptions(ProjectItemWriter& w, const AnalysisOptions& o, const FileMesh& mesh) {
  w.Tag(tags::kOption);
  w.Item("the analysis options");
  w.Int(o.SoilDataSource);
  // The history written with results holds at most 1500 steps: the count
  // states no more than that.
  w.Int(o.MaxLoadSteps > kMaxLoadSteps ? kMaxLoadSteps : o.MaxLoadSteps);
  w.Int(o.MaxIterationsPerStep);
  w.Real(o.MaxDeflection);
  w.Real(o.ConvergenceTolerance);
  w.Real(o.InitialLoadStep);
  w.Int(o.MeshGenerationMode);
  w.Int(o.MeshDensity);
  w.Int(mesh.Elements);
  w.Int(o.UnitSystem);
}

void WritePile(ProjectItemWriter& w, const ModelStore& s) {
  w.Tag(tags::kPile);
  const int count = RowsToWrite(s.Sections.Count, kMaxSections);
  w.Int(count);
  w.Int(s.PileType);
  for (int i = 1; i <= count; ++i) {
    const PileSection& p = s.Sections(i);
    w.Item("pile section", i);
    w.Int(p.Kind);
    w.Real(p.ElasticModulus);
    for (int d = 1; d <= 4; ++d) w.Real(p.Dimensions(d));
    w.Real(p.Length);
    w.Real(p.PoissonsRatio);
    w.Int(p.BendingStiffnessOption);
    if (p.BendingStiffnessOption == kBendingPlasticMoment) w.Real(p.PlasticMoment);
    if (p.BendingStiffnessOption == kBendingMomentCurvature) {
      const int pairs = RowsToWrite(p.MomentCurvaturePairCount, kMaxMomentCurvaturePairs);
      w.Int(pairs);
      for (int k = 1; k <= pairs; ++k) {
        w.Real(p.MomentCurvatureCurvature(k));
        w.Real(p.MomentCurvatureMoment(k));
      }
    }
    w.Int(p.LineThickness);
    w.Int(p.Colour);
  }
}

void WriteSoil(ProjectItemWriter& w, const ModelStore& s) {
  w.Tag(tags::kSoil);
  const int sets = RowsToWrite(s.MaterialSets.Count, kMaxMaterialSets);
  w.Int(sets);
  for (int i = 1; i <= sets; ++i) {
    const PyMaterialSet& m = s.MaterialSets(i);
    w.Item("material set", i);
    w.Text(m.Name);
    for (double p : m.Parameters) w.Real(p);
    if (PyModelIdOf(m.Parameters) == tags::kUserDefinedPyModel) {
      const int points = RowsToWrite(m.UserPointCount, kMaxUserPyPoints);
      w.Int(points);
      w.Real(m.UserUltimateResistanceTop);
      w.Real(m.UserUltimateResistanceRate);
      for (int k = 1; k <= points; ++k) {
        w.Real(m.UserDeflection(k));
        w.Real(m.UserResistance(k));
      }
    }
    w.Int(m.Colour);
  }

  const int layers = RowsToWrite(s.Layers.Count, kMaxLayers);
  w.Int(layers);
  for (int i = 1; i <= layers; ++i) {
    const SoilLayer& l = s.Layers(i);
    w.Item("soil layer", i);
    w.Real(l.Thickness);
    w.Int(l.MaterialSet);
    w.Real(l.UltimateShaftResistance);
    w.Real(l.UltimateEndBearingResistance);
  }
  w.Item("the site and settlement values");
  w.Real(s.Site.WaterTableDepth);
  w.Real(s.Site.PileHeadElevation);
  w.Int(s.Site.SoilLayeringCorrection);
  w.Real(s.Settlement.FlexibilityFactorMs);
  w.Real(s.Settlement.EffectiveLengthCoefficientKe);
  w.Real(s.Settlement.BaseStiffnessEb);

  w.Tag(tags::kSurcharge);
  for (int i = 1; i <= layers; ++i) {
    w.Item("the surcharge of soil layer", i);
    w.Real(s.Layers(i).Surcharge);
  }

  w.Tag(tags::kGroupEffect);
  w.Int(s.Site.GroupEffectOption);
  for (int i = 1; i <= layers; ++i) {
    w.Item("the p-multiplier of soil layer", i);
    w.Real(s.Layers(i).PMultiplier);
  }
  w.Item("the pile top level, batter and ground slope");
  w.Real(s.Site.PileTopLevel);
  w.Real(s.Site.PileBatter);
  w.Real(s.Site.GroundSlope);
}

void WriteCpt(ProjectItemWriter& w, const ModelStore& s) {
  w.Tag(tags::kCpt);
  const int count = RowsToWrite(s.CptSoundings.Count, kMaxCptSoundings);
  w.Int(count);
  if (count == 0) return;  // the count alone
  for (int i = 1; i <= count; ++i) {
    const CptSounding& c = s.CptSoundings(i);
    w.Text(c.FileName);
    const int readings = RowsToWrite(c.ReadingCount, kMaxCptReadings);
    w.Int(readings);
    for (int k = 1; k <= readings; ++k) {
      w.Item("reading", k, "CPT sounding", i);
      w.Real(c.Depth(k));
      w.Real(c.Qc(k));
      w.Real(c.Fs(k));
      w.Real(c.U2(k));
    }
    const CptSoundingSetting& set = s.CptSettings(i);
    w.Item("the settings of CPT sounding", i);
    w.Real(set.SoilUnitWeight);
    w.Real(set.WaterUnitWeight);
    w.Real(set.AtmosphericPressure);
    w.Real(set.Nkt);
    w.Int(set.Averaging);
    w.Int(set.PlotLevels);
    w.Real(set.DrillOutDepth);
  }
  w.Item("the CPT analysis profile");
  w.Int(s.CptProfile.Selection);
  w.Real(s.CptProfile.TopDepth);
}

// The node rows are written numbered on the mesh every version of the file
// numbers them on (FileRowsOfMesh).
void WriteNodeLoads(ProjectItemWriter& w, const ModelStore& s) {
  const NodeLoadTables rows = FileRowsOfMesh(s);
  w.Tag(tags::kPileRestraints);
  const int restraints = RowsToWrite(rows.Restraints.Count, kMaxNodeLoadRows);
  w.Int(restraints);
  for (int i = 1; i <= restraints; ++i) {
    const PileRestraint& row = rows.Restraints(i);
    w.Item("restraint", i);
    w.Int(row.Node);
    w.Real(row.StrutStiffness);
    w.Real(row.RotationalStiffness);
  }

  w.Tag(tags::kPileHeadLoad);
  const int cases = RowsToWrite(s.LoadCases.Count, kMaxLoadCases);
  w.Int(cases);
  for (int i = 1; i <= cases; ++i) {
    const LoadCase& lc = s.LoadCases(i);
    w.Item("load case", i);
    w.Int(lc.Condition);
    switch (lc.Condition) {
      case kHeadFree:
      case kHeadDeflectionAndMoment:
      case kHeadDeflectionAndRotation:
        w.Real(lc.AxialLoad);
        w.Real(lc.ShearOrDeflection);
        w.Real(lc.MomentOrRotation);
        break;
      case kHeadRotationFixed:
        w.Real(lc.AxialLoad);
        w.Real(lc.ShearOrDeflection);
        break;
      case kHeadRotationalSpring:
        w.Real(lc.AxialLoad);
        w.Real(lc.ShearOrDeflection);
        w.Real(lc.MomentOrRotation);
        w.Real(lc.RotationalSpring);
        break;
      default: break;
    }
    w.Int(lc.LoadCycleNumber);
    w.Int(lc.PointLoadIncluded);
    w.Int(lc.LineLoadIncluded);
    w.Int(lc.DisplacementLoadIncluded);
  }

  w.Tag(tags::kPilePointLoad);
  const int points = RowsToWrite(rows.PointLoads.Count, kMaxNodeLoadRows);
  w.Int(points);
  for (int i = 1; i <= points; ++i) {
    w.Item("point load", i);
    w.Int(rows.PointLoads(i).Node);
    w.Real(rows.PointLoads(i).Force);
    w.Real(rows.PointLoads(i).Moment);
  }

  w.Tag(tags::kPileDisplacementLoad);
  const int displacements = RowsToWrite(rows.DisplacementLoads.Count, kMaxNodeLoadRows);
  w.Int(displacements);
  for (int i = 1; i <= displacements; ++i) {
    w.Item("displacement load", i);
    w.Int(rows.DisplacementLoads(i).Node);
    w.Real(rows.DisplacementLoads(i).Displacement);
  }

  w.Tag(tags::kPileLineLoad);
  const int lines = RowsToWrite(rows.LineLoads.Count, kMaxNodeLoadRows);
  w.Int(lines);
  for (int i = 1; i <= lines; ++i) {
    w.Item("line load", i);
    w.Int(rows.LineLoads(i).Node);
    w.Real(rows.LineLoads(i).Intensity);
  }
}

// The results on the file's mesh: both nodes of an element the store's mesh
// made one node carry that node's results and depth, and each element the
// stiffness of the store's element it lies in.
void WriteRunResults(ProjectItemWriter& w, const ModelStore& s, const FileMesh& mesh) {
  const int cases = RowsToWrite(s.LoadCases.Count, kMaxLoadCases);
  const int elements = mesh.Elements;
  const ResultStore& res = s.Results;
  const auto element = [&](int j) {
    return mesh.Mapped ? StoreElementOfFileElement(mesh.Nodes, s, j) : j;
  };
  for (int c = 1; c <= cases; ++c) {
    w.Item("the results of load case", c);
    for (int i = 0; i <= elements; ++i) {
      const int k = mesh.Node(i);
      w.Real(res.Deflection(c)(k));
      w.Real(res.Rotation(c)(k));
      w.Real(res.SoilReaction(c)(k));
      w.Real(res.SpringStiffness(c)(k));
      w.Real(res.UltimateResistance(c)(k));
      w.Real(s.NodeDepths(k));
    }
    for (int j = 1; j <= elements; ++j) w.Real(res.BendingStiffness(c)(element(j) - 1));
    for (int i = 0; i <= elements; ++i) {
      const int k = mesh.Node(i);
      w.Real(res.BendingMoment(c)(k));
      w.Real(res.ShearForce(c)(k));
    }
  }

  // Each load-step count fills an 8-byte field whose second half readers
  // discard; it has always carried the count held for the next load case,
  // and after the last table row the results switch (1 here).
  for (int c = 1; c <= cases; ++c) {
    w.Int(s.StepHistory.StepsUsed(c));
    w.Int(c < kMaxLoadCases ? s.StepHistory.StepsUsed(c + 1) : s.ResultsAvailable);
  }
  const int steps = BoundedMaxLoadSteps(s.Options);
  w.Item("the load-step history");
  for (int step = 1; step <= steps; ++step) {
    for (int c = 1; c <= cases; ++c) {
      for (int j = 1; j <= 3; ++j) w.Real(s.StepHistory.StepValues(c)(step, j));
    }
  }

  const LoadSettlementCurve& curve = s.SettlementCurve;
  const int points = RowsToWrite(curve.PointCount, kMaxSettlementPoints);
  w.Item("the load-settlement curve");
  w.Int(points);
  for (int k = 1; k <= points; ++k) {
    w.Real(curve.Load(k));
    w.Real(curve.Settlement(k));
  }
  w.Real(curve.UltimateEndBearingResistance);
  w.Real(curve.UltimateShaftResistance);

  w.Item("the vertical stresses of the results");
  for (int i = 0; i <= elements; ++i) {
    const int k = mesh.Node(i);
    w.Real(res.TotalVerticalStress(k));
    w.Real(res.EffectiveVerticalStress(k));
    w.Real(res.PorePressure(k));
    w.Real(res.AverageUnitWeight(k));
  }
}

void WriteSpecialAnalyses(ProjectItemWriter& w, const ModelStore& s) {
  const SpecialAnalysisSettings& sp = s.Special;
  const SpecialAnalysisResults& sr = s.SpecialResults;
  w.Int(sp.RunStrengthReduction);
  w.Int(sp.RunPushover);
  w.Int(sp.RunLengthVariation);
  w.Int(sp.RunPileHeadStiffness);

  if (sp.RunStrengthReduction == 1) {
    w.Item("the strength reduction analysis");
    const int steps = RowsToWrite(sp.StrengthReductionSteps, kMaxSpecialSteps);
    w.Int(steps);
    w.Real(sp.StrengthReductionMinimum);
    w.Real(sp.StrengthReductionMaximum);
    for (int k = 1; k <= steps; ++k) {
      w.Int(sr.StrengthReduction.Status(k));
      w.Real(sr.StrengthReduction.Factor(k));
      w.Real(sr.StrengthReduction.MaxUx(k));
    }
  }
  if (sp.RunPushover == 1) {
    w.Item("the pushover analysis");
    const int steps = RowsToWrite(sp.PushoverSteps, kMaxSpecialSteps);
    w.Int(steps);
    w.Real(sp.PushoverMinimum);
    w.Real(sp.PushoverMaximum);
    for (int k = 1; k <= steps; ++k) {
      w.Int(sr.Pushover.Status(k));
      w.Real(sr.Pushover.Multiplier(k));
      w.Real(sr.Pushover.TopUx(k));
      w.Real(sr.Pushover.MaxBM(k));
      w.Real(sr.Pushover.MaxSF(k));
    }
  }
  if (sp.RunLengthVariation == 1) {
    w.Item("the pile length variation");
    const int steps = RowsToWrite(sp.LengthVariationSteps, kMaxSpecialSteps);
    w.Int(steps);
    w.Real(sp.LengthVariationMinimum);
    w.Real(sp.LengthVariationMaximum);
    for (int k = 1; k <= steps; ++k) {
      w.Int(sr.LengthVariation.Status(k));
      w.Real(sr.LengthVariation.Length(k));
      w.Real(sr.LengthVariation.MaxUx(k));
    }
  }
  // Unlike the other results, the file holds this table in display units,
  // with the same factors whatever the pile-head condition.
  const int steps = RowsToWrite(sp.PileHeadStiffnessSteps, kMaxSpecialSteps);
  const PileHeadStiffnessResults& t = sr.PileHeadStiffness;
  w.Item("the pile-head stiffness analysis");
  w.Int(steps);
  for (int k = 1; k <= steps; ++k) {
    const PileHeadStepValues held = PileHeadStepToFile(
        {t.HeadShear(k), t.HeadMoment(k), t.HeadRotation(k), t.HeadDeflection(k)},
        s.Options.UnitSystem);
    w.Int(t.Status(k));
    w.Real(held.HeadShear);
    w.Real(held.HeadMoment);
    w.Real(held.HeadRotation);
    w.Real(held.HeadDeflection);
  }
}

void WriteAxisLevels(ProjectItemWriter& w, const ResultAxisLevels& levels) {
  for (int q = 1; q <= kResultQuantityCount; ++q) {
    for (int l = 1; l <= kAxisLevelCount; ++l) w.Real(levels(q, l));
  }
}

void WriteResults(ProjectItemWriter& w, const ModelStore& s, const FileMesh& mesh) {
  w.Tag(tags::kResults);
  w.Int(s.ResultsAvailable);
  if (s.ResultsAvailable == 1) WriteRunResults(w, s, mesh);
  WriteSpecialAnalyses(w, s);

  const int cases = RowsToWrite(s.LoadCases.Count, kMaxLoadCases);
  w.Int(s.DesignApproaches.DesignApproachEnabled);
  for (int c = 1; c <= cases; ++c) {
    const DesignApproach& a = s.DesignApproaches(c);
    w.Item("the design approach of load case", c);
    for (int k = 1; k <= 4; ++k) w.Real(a.LoadFactors(k));
    for (int k = 1; k <= 5; ++k) w.Real(a.MaterialFactors(k));
    w.Text(a.ApproachName);
    w.Int(a.LoadType);
  }

  for (int c = 1; c <= cases; ++c) {
    w.Item("the axis levels of load case", c);
    WriteAxisLevels(w, s.AxisLevels(c));
  }
  w.Item("the axis levels of the results");
  WriteAxisLevels(w, s.AxisLevels(0));

  const int layers = RowsToWrite(s.Layers.Count, kMaxLayers);
  for (int layer = 1; layer <= layers; ++layer) {
    for (int c = 1; c <= cases; ++c) {
      const EquivalentDepthEntry& e = s.EquivalentDepths(c, layer);
      w.Item("the equivalent depths of soil layer", layer, "load case", c);
      w.Real(e.PositiveDepth);
      w.Real(e.NegativeDepth);
      w.Int(e.CorrectionFlag);
    }
  }
}

}  // namespace

std::string FormatSaveDate(const LocalDateTime& today) {
  char text[48];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", today.Day, today.Month, today.Year);
  return text;
}

std::vector<unsigned char> EncodeProjectFile(const ModelStore& store) {
  return EncodeProjectFile(store, nullptr);
}

std::vector<unsigned char> EncodeProjectFile(const ModelStore& store, std::string* notFinite) {
  std::vector<unsigned char> bytes;
  ProjectItemWriter w(bytes);
  w.Text(kProjectFileVersionText, kProjectFileHeaderLength);
  WriteTitle(w, store.TitleBlock);
  const FileMesh mesh(store);
  WriteOptions(w, store.Options, mesh);
  WritePile(w, store);
  WriteSoil(w, store);
  WriteCpt(w, store);
  WriteNodeLoads(w, store);
  WriteResults(w, store, mesh);
  if (notFinite != nullptr) *notFinite = w.Problem();
  return bytes;
}

ProjectWriteStatus WriteProjectFile(const std::filesystem::path& path, ModelStore& store,
                                    const LocalDateTime& today, std::string* reason) {
  store.TitleBlock.Date = FormatSaveDate(today);
  auto fail = [&](ProjectWriteStatus status, const std::string& why) {
    if (reason != nullptr) *reason = why;
    return status;
  };
  if (path.empty()) return fail(ProjectWriteStatus::kCannotCreate, "No file name");

  // A folder, FIFO or device at the path is never replaced by a file.
  if (const std::string kind = NonRegularFileKind(path); !kind.empty())
    return fail(ProjectWriteStatus::kNotAFile, "the path names " + kind + ", not a file");

  // A number the reader refuses would make the file unopenable: nothing is
  // written and the file there stays as it is.
  std::string notFinite;
  const std::vector<unsigned char> bytes = EncodeProjectFile(store, &notFinite);
  if (!notFinite.empty()) return fail(ProjectWriteStatus::kNotFinite, notFinite);
  // Nor is a file written that Open would refuse (a set the reader cannot
  // take, results of another mesh): the file there stays as it is.
  if (std::string refusal = ProjectFileRefusal(bytes); !refusal.empty())
    return fail(ProjectWriteStatus::kWouldNotOpen, refusal);
  SafeSave save(path);
  const int handle = save.Open();
  if (handle == -1) return fail(ProjectWriteStatus::kCannotCreate, save.FailureReason());
  // The kit takes an int count per call; write in pieces well below it.
  constexpr std::size_t kPiece = std::size_t{1} << 20;
  for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
    const std::size_t n = std::min(kPiece, bytes.size() - at);
    const std::string_view piece(reinterpret_cast<const char*>(bytes.data() + at), n);
    // The close that Commit makes reports the first failed write with the
    // system's reason (a full disk, a quota), and then nothing is replaced.
    if (!IFileWriteChar(handle, piece, static_cast<int>(n))) break;
  }
  if (save.Commit()) return ProjectWriteStatus::kDone;
  return fail(ProjectWriteStatus::kWriteFailed, save.FailureReason());
}

ProjectWriteStatus WriteProjectFile(const std::filesystem::path& path, ModelStore& store,
                                    std::string* reason) {
  return WriteProjectFile(path, store, ReadLocalClock(), reason);
}

}  // namespace quelmar
