#pragma once
// Test fixtures of the project file, built item by item from the published
// layout (never by the program's own writer): a little-endian byte builder,
// one rich model that uses every conditional item, and builders of that
// model's file in every version from 2.3 to 2.6.3 and of a version-2.0 file.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quelmar::kvx {

class Bytes {
 public:
  Bytes& Int(std::int32_t v);
  Bytes& Real(double v);
  Bytes& Text(std::string_view text, int n);  // blank-padded to n
  Bytes& Tag(std::string_view tag);           // bare characters
  Bytes& Header(std::string_view versionText) { return Text(versionText, 256); }
  std::size_t Size() const { return data.size(); }
  std::int32_t IntAt(std::size_t offset) const;
  double RealAt(std::size_t offset) const;
  std::string TextAt(std::size_t offset, std::size_t n) const;
  void PatchInt(std::size_t offset, std::int32_t v);
  // Names the offset of the next item, so a test can find and damage it.
  Bytes& Mark(std::string name);
  // Offset of the n-th (from 0) item marked `name`; fails the test if none.
  std::size_t At(std::string_view name, int n = 0) const;

  std::vector<unsigned char> data;
  std::vector<std::pair<std::string, std::size_t>> marks;
};

// File versions by their header text.
inline constexpr std::string_view kV20 = "Nuvex Version 2.0";
inline constexpr std::string_view kV23 = "Nuvex Version 2.3";
inline constexpr std::string_view kV231 = "Nuvex Version 2.3.1";
inline constexpr std::string_view kV232 = "Nuvex Version 2.3.2";
inline constexpr std::string_view kV24 = "Nuvex Version 2.4";
inline constexpr std::string_view kV25 = "Nuvex Version 2.5";
inline constexpr std::string_view kV251 = "Nuvex Version 2.5.1";
inline constexpr std::string_view kV252 = "Nuvex Version 2.5.2";
inline constexpr std::string_view kV253 = "Nuvex Version 2.5.3";
inline constexpr std::string_view kV26 = "Nuvex Version 2.6";
inline constexpr std::string_view kV261 = "Nuvex Version 2.6.1";
inline constexpr std::string_view kV263 = "Nuvex Version 2.6.3";

// Position of a later version in the order 2.3 (0) .. 2.6.3 (10).
int LaterVersionRank(std::string_view version);

// ------------------------------------------------------------ the rich model

struct Section {
  int kind;
  double modulus;
  std::array<double, 4> dims;
  double length;
  double poisson;
  int option;
  double plastic;
  std::vector<std::pair<double, double>> pairs;  // option 3
  int line;
  int colour;
};

struct MaterialSet {
  std::string name;
  std::array<double, 8> p;
  double top, rate;                               // user-defined curve (id 22)
  std::vector<std::pair<double, double>> points;  // user-defined curve (id 22)
  int colour;
};

struct Layer {
  double thickness;
  int set;
  double shaft, endBearing, surcharge, pMultiplier;
};

struct Sounding {
  std::string file;
  std::vector<std::array<double, 4>> readings;  // depth, qc, fs, u2
  double soilUnitWeight, waterUnitWeight, atmospheric, nkt;
  int averaging, plotLevels;
  double drillOut;
};

struct LoadCase {
  int condition;
  std::vector<double> values;  // as many as the condition uses
  int cycles, point, line, displacement;
};

struct NodeRow {
  int node;
  double a, b;  // b unused for one-value rows
};

struct Model {
  std::string title, job, engineer, client, date, description;
  int soilSource, maxLoadSteps, maxIterations;
  double maxDeflection, tolerance, initialStep;
  int meshMode, meshDensity, elements, unitSystem;
  int pileType;
  std::vector<Section> sections;
  std::vector<MaterialSet> sets;
  std::vector<Layer> layers;
  double waterTable, headElevation;
  int layeringCorrection;
  double ms, ke, eb;
  int groupSwitch;
  double topLevel, batter, slope;
  std::vector<Sounding> soundings;
  int selection;
  double cptTop;
  std::vector<NodeRow> restraints;
  std::vector<LoadCase> cases;
  std::vector<NodeRow> points, displacements, lines;
  int results;
  std::vector<int> stepsUsed;  // per load case
  std::vector<std::pair<double, double>> settlement;
  double endBearing, shaft;
  std::array<int, 4> run;  // strength reduction, pushover, length variation, pile-head stiffness
  int sraSteps, pushoverSteps, lengthSteps, stiffnessSteps;
  double sraMin, sraMax, pushoverMin, pushoverMax, lengthMin, lengthMax;
  int designSwitch;
};

// A model with every conditional item: bending options 1, 2 and 3, a
// user-defined p-y set (and one at 21.9 that is not), load cases of every
// head condition and one of an unknown condition, two CPT soundings with a
// selection, results with three nodes, every special analysis switched on.
Model RichModel();

// Values of the results, by formula so that every value differs.
// Node quantities q: 0 deflection, 1 rotation, 2 soil reaction, 3 spring
// stiffness, 4 ultimate resistance, 5 bending moment, 6 shear force,
// 7..10 total and effective vertical stress, pore pressure, unit weight.
double NodeValue(int q, int loadCase, int node);
double NodeDepth(int node);
double BendingStiffness(int loadCase, int element);
double EndMoment(int loadCase, int end);  // versions up to 2.5.1
double EndShear(int loadCase, int end);
double StepValue(int loadCase, int step, int j);
// Special-analysis steps: analysis a (0..3), step k, value j (0..3).
int SpecialStatus(int a, int k);
double SpecialValue(int a, int k, int j);
double LoadFactor(int loadCase, int k);
double MaterialFactor(int loadCase, int k);
std::string ApproachName(int loadCase);
int ApproachLoadType(int loadCase);
double AxisLevel(int loadCase, int q, int level);        // loadCase 0: the default entry
double EquivalentDepth(int layer, int loadCase, int j);  // j 0 positive, 1 negative
int EquivalentFlag(int layer, int loadCase);

// The file of `model` in a version from 2.3 to 2.6.3, with marks at its
// counts. The four bytes after each load-step count are those the writer
// puts there (the next load case's count, 0 after the last) unless
// `discarded` is given.
Bytes LaterFile(const Model& model, std::string_view version);
Bytes LaterFile(const Model& model, std::string_view version, std::int32_t discarded);

// ------------------------------------------------------------ version 2.0

struct V20Segment {
  double length, plastic;
  std::vector<std::pair<double, double>> pairs;  // segment mode 2
};

struct V20Layer {
  std::string name;
  int layerCode;
  double thickness;
  int category;
  std::array<double, 8> p;  // p6 is the model code
  int colour;
  std::array<int, 3> display;
};

struct V20DistributedRow {
  int node;
  double a, b, c;
};

struct V20Model {
  std::string title, job, engineer, client, date, description;
  int maxSteps, maxIterations;
  double maxDeflection, tolerance, initialStep;
  int elements, unitSystem;
  int pileType, sectionCode;
  std::vector<double> dims;  // as many as the section code reads
  double modulus, inertia, length, slope, batter, topLevel;
  int oldBendingOption, segmentMode;
  std::vector<V20Segment> segments;
  int headCode;
  double rotationalSpring;  // head code 2
  std::vector<V20Layer> layers;
  int staticFlag, cycles;
  double axial, shear, moment;
  int distributedFlag;
  std::vector<V20DistributedRow> distributed;
  int groupSwitch;
  std::vector<double> pMultipliers;
  std::vector<int> outputNodes;  // after the last section; never read
};

// An SI model: circular section, moment-curvature segments, a rotational
// spring head, clay, sand, rock and null layers, cyclic loading,
// distributed loads and p-multipliers.
V20Model SampleV20Model();
Bytes V20File(const V20Model& model);

}  // namespace quelmar::kvx
