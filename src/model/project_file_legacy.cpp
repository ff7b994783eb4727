// Reader of the version-2.0 project file: one pile section, one material
// set per soil layer, one load case, and model codes of its own.
//
// A file in English units holds some values inch-based; the format's own
// factors make them foot-based, and the factors of the whole-model unit
// conversion then make every value read SI, since the store holds SI only.
// Values the file does not supply keep their (SI) new-project values.
#include <cstdint>
#include <string_view>

#include "model/code_tables.h"
#include "model/project_file_layout.h"
#include "model/project_file_readers.h"
#include "model/section_properties.h"
#include "model/unit_conversion.h"

namespace quelmar {

namespace {

using K = UnitConversionConstants;

// Inch-based English values to foot-based ones.
constexpr double kInchToFoot = 0.08333333333333333;
constexpr double kSquareInchToSquareFoot = 0.006944444444444444;
constexpr double kFourthInchToFourthFoot = 4.8225308641975306e-05;
// Per square inch to per square foot, per cubic inch to per cubic foot.
constexpr double kPerSquareInch = 144.0;
constexpr double kPerCubicInch = 1728.0;
// Rock strengths of an SI file are in MPa.
constexpr double kMegaToKilo = 1000.0;

// The maximum deflection that replaces the file's: 5 m, or its value in feet.
constexpr double kMaxDeflectionSi = 5.0;
constexpr double kMaxDeflectionFeet = 16.404199475065617;

// Tag lengths of the six sections; the tags are known only by their length
// (and go by the names of the text project file's sections), so a reader
// checks that printable characters stand there.
constexpr std::size_t kTitleTag = 5;
constexpr std::size_t kOptionTag = 6;
constexpr std::size_t kPileTag = 4;
constexpr std::size_t kSoilTag = 4;
constexpr std::size_t kLoadTag = 4;
constexpr std::size_t kGuiTag = 3;

// Values of the file, SI as they come from an SI file, converted when the
// file is in English units.
class Units {
 public:
  explicit Units(bool english) : english_(english) {}
  bool English() const { return english_; }
  // A foot-based English value with its factor to SI.
  double Si(double value, double factor) const { return english_ ? value * factor : value; }
  // An inch-based English length.
  double InchLength(double value) const {
    return english_ ? (value * kInchToFoot) * K::Foot : value;
  }

 private:
  bool english_;
};

void ReadTitle(ProjectByteReader& r, ProjectTitleBlock& t) {
  r.SeekTo(project_tags::kFirstTitleItem - kTitleTag);
  r.TagOfLength(kTitleTag, "Title");
  // Title and description are 64 characters here; the rest stays blank.
  char text[64];
  r.Text(text, 64, "title");
  t.Title.Assign(std::string_view(text, 64));
  r.Text(t.JobNumber, "job number");
  r.Text(t.DesignEngineer, "design engineer");
  r.Text(t.Client, "client");
  r.Text(t.Date, "date");
  r.Text(text, 64, "description");
  t.Description.Assign(std::string_view(text, 64));
}

void ReadOptions(ProjectByteReader& r, AnalysisOptions& o) {
  r.TagOfLength(kOptionTag, "Option");
  o.MaxLoadSteps = r.Int("maximum number of load steps");
  o.MaxIterationsPerStep = r.Int("maximum iterations per step");
  o.MaxDeflection = r.Real("maximum deflection");
  o.ConvergenceTolerance = r.Real("convergence tolerance");
  o.InitialLoadStep = r.Real("initial load step");
  o.PileElementCount = r.Int("version 2.0 element count");
  // That version took any value but 1 for English units; the model keeps
  // the code the program writes for them.
  o.UnitSystem = r.Int("version 2.0 unit system") == kUnitsSI ? kUnitsSI : kUnitsEnglish;
  o.SoilDataSource = kSoilDataFromLayers;
  o.MeshDensity = kMeshVeryCoarse;
  o.MeshGenerationMode = kMeshManual;
  o.PileElementCount = 100;
  o.MaxLoadSteps = 1200;
  o.MaxDeflection = o.UnitSystem == kUnitsSI ? kMaxDeflectionSi : kMaxDeflectionFeet * K::Foot;
}

// The dimensions of a section code into the section being built; the kind
// of a code, or 0 for a code outside the table (nothing read).
int ReadSectionDimensions(ProjectByteReader& r, int code, const Units& u, Table1<double, 4>& d) {
  switch (code) {
    case 1: d(1) = u.InchLength(r.Real("dimension of a pile section")); return kSectionCircular;
    case 2:
      d(1) = u.InchLength(r.Real("dimension of a pile section"));
      d(2) = u.InchLength(r.Real("dimension of a pile section"));
      return kSectionRectangular;
    case 3: d(1) = u.InchLength(r.Real("dimension of a pile section")); return kSectionOctagonal;
    case 4:
      for (int k = 1; k <= 4; ++k) d(k) = u.InchLength(r.Real("dimension of a pile section"));
      return kSectionHStrongAxis;
    case 5:
      d(1) = u.InchLength(r.Real("dimension of a pile section"));
      d(2) = u.InchLength(r.Real("dimension of a pile section"));
      return kSectionPipe;
    case 6: {
      const double width = u.InchLength(r.Real("dimension of a pile section"));
      const double perimeter = u.InchLength(r.Real("dimension of a pile section"));
      const double area = r.Real("dimension of a pile section");
      const double second = r.Real("dimension of a pile section");
      d(1) = width;
      d(2) = u.English() ? (second * kFourthInchToFourthFoot) * K::FourthPowerFoot : second;
      d(3) = u.English() ? (area * kSquareInchToSquareFoot) * K::SquareFoot : area;
      d(4) = perimeter;
      return kSectionUserDefined;
    }
    default: return 0;
  }
}

// Plastic moments and moment-curvature curves of the pile's segments, kept
// in pile sections 1 to S. The file's one section is elastic, so they play
// no part until the user changes its option.
void ReadSegments(ProjectByteReader& r, ModelStore& s, const Units& u) {
  r.Int("version 2.0 bending option");  // not kept
  const int mode = r.Int("version 2.0 segment mode");
  const int segments = r.Count(kMaxSections, "pile segment count");
  if (mode == 2) {
    for (int k = 1; k <= segments; ++k) {
      s.Sections(k).MomentCurvaturePairCount =
          r.Count(kMaxMomentCurvaturePairs, "moment-curvature pair count");
    }
    for (int k = 1; k <= segments; ++k) {
      PileSection& p = s.Sections(k);
      r.Real("version 2.0 segment length");  // not kept
      p.PlasticMoment = u.Si(r.Real("plastic moment of a pile section"), K::PoundForceFoot);
      for (int j = 1; j <= p.MomentCurvaturePairCount; ++j) {
        p.MomentCurvatureCurvature(j) =
            u.Si(r.Real("curvature of a moment-curvature pair"), K::PerFoot);
        p.MomentCurvatureMoment(j) = u.Si(r.Real("moment of a moment-curvature pair"), K::KipFoot);
      }
    }
  } else if (mode == 1) {
    for (int k = 1; k <= segments; ++k) {
      r.Real("version 2.0 segment length");  // not kept
      s.Sections(k).PlasticMoment =
          u.Si(r.Real("plastic moment of a pile section"), K::PoundForceFoot);
    }
  }
}

void ReadPile(ProjectByteReader& r, ModelStore& s, const Units& u) {
  r.TagOfLength(kPileTag, "Pile");
  s.PileType = r.Code(code_tables::kPileTypes, "pile type");
  const int code = r.Int("version 2.0 section code");
  s.Sections.Count = 1;
  PileSection& section = s.Sections(1);
  NewPileSectionDefaults& working = s.NewSection;
  const int kind = ReadSectionDimensions(r, code, u, working.Dimensions);
  if (kind != 0) working.Kind = kind;
  section.Kind = working.Kind;
  section.Dimensions = working.Dimensions;

  const double modulus = r.Real("elastic modulus of a pile section");
  section.ElasticModulus = u.English() ? (modulus * kPerSquareInch) * K::KipPerSquareFoot : modulus;
  working.ElasticModulus = section.ElasticModulus;
  const double second = r.Real("version 2.0 second moment of area");
  working.SecondMomentOfArea =
      u.English() ? (second * kFourthInchToFourthFoot) * K::FourthPowerFoot : second;
  const double length = u.Si(r.Real("length of a pile section"), K::Foot);
  section.Length = length;
  s.PileLength = length;
  s.Site.GroundSlope = r.Real("ground slope");
  s.Site.PileBatter = r.Real("pile batter");
  s.Site.PileTopLevel = u.Si(r.Real("pile top level"), K::Foot);

  section.BendingStiffnessOption = kBendingElastic;
  ReadSegments(r, s, u);

  // Head condition codes run from 0; the conditions from 1.
  const std::int32_t headCode =
      r.Code(code_tables::kVersion20HeadConditions, "version 2.0 pile-head condition");
  s.LoadCases(1).Condition = static_cast<std::int32_t>(static_cast<std::uint32_t>(headCode) + 1u);
  if (headCode == 2)
    s.LoadCases(1).RotationalSpring = u.Si(r.Real("rotational spring of a load case"), K::KipFoot);
}

// The PyModelId of a category and model code of that version; 0 when the
// pair is not in its table.
int ModelIdOf(int category, int code) {
  switch (category) {
    case 2:
      switch (code) {
        case 21: return 2;
        case 22: return 3;
        case 23: return 4;
        case 24: return 5;
        case 25: return 6;
        case 51: return 7;
        case 52: return 21;
        default: return 0;
      }
    case 3:
      switch (code) {
        case 31: return 8;
        case 32: return 9;
        case 33: return 10;
        case 34: return 12;
        case 51: return 11;
        case 52: return 21;
        default: return 0;
      }
    case 4:
      switch (code) {
        case 41: return 14;
        case 42: return 15;
        case 43: return 16;
        case 44: return 17;
        case 51: return 19;
        case 52: return 21;
        default: return 0;
      }
    default: return 0;
  }
}

// The slots of an English set (after the format's factors) to SI, by the
// units the whole-model conversion gives each p-y model's slots. Only the
// models that version-2.0 codes reach are listed.
void ParametersToSi(PyMaterialParameters& q, int id) {
  constexpr double pcf = K::PoundForcePerCubicFoot;
  constexpr double psf = K::PoundForcePerSquareFoot;
  switch (id) {
    case 2:
    case 3:
    case 4:
    case 12:
    case 15:
      q[0] *= pcf;
      q[1] *= psf;
      q[6] *= pcf;
      break;
    case 5:
    case 6:
      q[0] *= pcf;
      q[1] *= psf;
      q[4] *= pcf;
      q[6] *= pcf;
      break;
    case 7:
    case 19:
    case 14:
    case 16:
    case 17:
      q[0] *= pcf;
      q[1] *= psf;
      q[3] *= psf;
      q[6] *= pcf;
      q[7] *= pcf;
      break;
    case 8:
    case 9:
      q[0] *= pcf;
      q[4] *= pcf;
      break;
    case 10: q[0] *= pcf; break;
    case 11:
      q[0] *= pcf;
      q[3] *= psf;
      q[7] *= pcf;
      break;
    case 21:
      q[0] *= pcf;
      q[3] *= pcf;
      q[7] *= K::PoundForcePerFourthPowerFoot;
      break;
    default: break;
  }
}

// p1..p8 of a layer into its material set by the model-code table.
void SetParameters(PyMaterialSet& set, int category, int code, const double (&p)[8],
                   const Units& u) {
  PyMaterialParameters& q = set.Parameters;
  if (category == kSoilNull) {
    q[kParamPyModelId] = 1.0;  // the other slots keep their values
    return;
  }
  const int id = ModelIdOf(category, code);
  if (id == 0) {
    // Not in the table: the set keeps its parameters, except that a rock
    // layer's strength and its rate are taken all the same.
    if (category == kSoilRock) {
      const double factor = u.English() ? kPerSquareInch : kMegaToKilo;
      q[1] = u.Si(p[1] * factor, K::PoundForcePerSquareFoot);
      q[6] = u.Si(p[6] * factor, K::PoundForcePerCubicFoot);
    }
    return;
  }
  double v[8];
  for (int k = 0; k < 8; ++k) v[k] = p[k];
  if (category == kSoilRock) {
    if (u.English()) {
      v[1] *= kPerSquareInch;
      v[6] *= kPerSquareInch;
      v[3] *= kPerSquareInch;
      v[7] *= kPerSquareInch;
    } else {
      v[1] *= kMegaToKilo;
      v[6] *= kMegaToKilo;
    }
  } else if (u.English()) {
    if (id == 5 || id == 6 || id == 8 || id == 9) v[4] *= kPerCubicInch;
    if (id == 7 || id == 11 || id == 21) {
      v[3] *= kPerSquareInch;
      v[7] *= kPerSquareInch;
    }
  }
  q = {v[0], v[1], v[2], v[3], v[4], static_cast<double>(id), v[6], v[7]};
  if (u.English()) ParametersToSi(q, id);
}

// The model code of that version is p6, a real; read as an integer by
// truncation (a value no int holds gives 0, which no table has).
int ModelCodeOf(double p6) {
  if (!(p6 > -2147483648.0 && p6 < 2147483648.0)) return 0;
  return static_cast<int>(p6);
}

void ReadSoil(ProjectByteReader& r, ModelStore& s, const Units& u) {
  r.TagOfLength(kSoilTag, "Soil");
  // One material set per layer, set i belonging to layer i.
  const int layers = r.Count(kMaxLayers, "soil layer count");
  s.MaterialSets.Count = layers;
  s.Layers.Count = layers;
  for (int i = 1; i <= layers; ++i) {
    PyMaterialSet& set = s.MaterialSets(i);
    SoilLayer& layer = s.Layers(i);
    r.Text(set.Name, "name of a material set");
    r.Int("version 2.0 layer code");  // not kept
    layer.Thickness = u.Si(r.Real("thickness of a soil layer"), K::Foot);
    const int category = r.Int("version 2.0 soil category");
    double p[8];
    for (double& value : p) value = r.Real("p-y parameter of a material set");
    SetParameters(set, category, ModelCodeOf(p[5]), p, u);
    set.SoilCategory = GetSoilCategoryOfPyModel(PyModelIdOf(set.Parameters));
    layer.MaterialSet = i;
  }

  s.Site.WaterTableDepth = 0.0;
  s.Site.PileHeadElevation = 0.0;
  s.Site.SoilLayeringCorrection = kLayeringCorrectionAll;
  RecomputeLayerLevels(s);
  for (int i = 1; i <= kMaxLayers; ++i) s.Layers(i).Surcharge = 0.0;
  s.CptSoundings.Count = 0;
  for (int i = 1; i <= kMaxNodeLoadRows; ++i) {
    PileRestraint& row = s.Restraints(i);
    row.Node = 1;
    row.StrutStiffness = 0.0;
    row.RotationalStiffness = 0.0;
  }
}

// The three pile-head values of load case 1 to SI by its condition, as the
// whole-model conversion treats a load case.
void LoadsToSi(int condition, double& axial, double& second, double& third) {
  switch (condition) {
    case kHeadFree:
    case kHeadRotationalSpring:
      axial *= K::Kip;
      second *= K::Kip;
      third *= K::KipFoot;
      break;
    case kHeadRotationFixed:
      axial *= K::Kip;
      second *= K::Kip;
      break;
    case kHeadDeflectionAndMoment:
      axial *= K::Kip;
      second *= K::Foot;
      third *= K::KipFoot;
      break;
    case kHeadDeflectionAndRotation:
      axial *= K::Kip;
      second *= K::Foot;
      break;
    default: break;
  }
}

void ReadLoad(ProjectByteReader& r, ModelStore& s, const Units& u) {
  r.TagOfLength(kLoadTag, "Load");
  s.LoadCases.Count = 1;
  LoadCase& lc = s.LoadCases(1);
  const int staticLoad = r.Int("version 2.0 static-load flag");
  s.ResultsViewLoadType = staticLoad;
  if (staticLoad != 1) lc.LoadCycleNumber = r.Int("number of load cycles of a load case");
  double axial = r.Real("axial load of a load case");
  double second = r.Real("shear or deflection of a load case");
  double third = r.Real("moment or rotation of a load case");
  if (u.English()) LoadsToSi(lc.Condition, axial, second, third);
  lc.AxialLoad = axial;
  lc.ShearOrDeflection = second;
  lc.MomentOrRotation = third;
  s.NewLoadCase.AxialLoad = axial;
  s.NewLoadCase.ShearForce = second;
  s.NewLoadCase.Moment = third;

  const int distributed = r.Int("version 2.0 distributed-load switch");
  if (distributed != 1) {
    // The distributed loading of that version has no place in the model.
    const int rows = r.Count(kMaxNodeLoadRows, "distributed load row count");
    for (int k = 1; k <= rows; ++k) {
      r.Int("version 2.0 distributed-load node");
      for (int v = 1; v <= 3; ++v) r.Real("version 2.0 distributed-load value");
    }
  }

  // That version read multipliers for any switch but 1; the model keeps the
  // code the program writes for user multipliers.
  const int group = r.Int("version 2.0 group-effect switch");
  s.Site.GroupEffectOption = group == 1 ? 1 : 0;
  if (group == 1) {
    for (int i = 1; i <= kMaxLayers; ++i) s.Layers(i).PMultiplier = 1.0;
  } else {
    for (int i = 1; i <= s.Layers.Count; ++i)
      s.Layers(i).PMultiplier = r.Real("p-multiplier of a soil layer");
  }
  lc.PointLoadIncluded = 0;
  lc.LineLoadIncluded = 0;
  lc.DisplacementLoadIncluded = 0;
}

void ReadGui(ProjectByteReader& r, ModelStore& s) {
  r.TagOfLength(kGuiTag, "GUI");
  for (int i = 1; i <= s.Layers.Count; ++i) {
    s.MaterialSets(i).Colour = r.Int("colour of a material set");
    // Three display values of the layer in that version; not kept.
    for (int v = 1; v <= 3; ++v) r.Int("version 2.0 layer display value");
  }
  // The nodes chosen for the p-y curve output follow; they are not read.
}

}  // namespace

void ReadProjectFileV20(ProjectByteReader& r, ModelStore& s) {
  ReadTitle(r, s.TitleBlock);
  ReadOptions(r, s.Options);
  const Units units(s.Options.UnitSystem != kUnitsSI);
  ReadPile(r, s, units);
  ReadSoil(r, s, units);
  ReadLoad(r, s, units);
  ReadGui(r, s);
  s.ResultsAvailable = 0;
}

}  // namespace quelmar
