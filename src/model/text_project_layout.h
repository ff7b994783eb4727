#pragma once
// The layout of the text project file: the older single-section form of the
// model (one pile section with its bending-stiffness segments, one pile-head
// load, one material per soil layer) as formatted text records, one per
// line, ended by CR LF and headed "Quelmar 2". The version-2.0 binary project
// file holds the same items in the same order, so TextProjectData below
// stands for either file. The writer (text_project_file.h) and the reader
// (text_project_reader.h) both build on this layout; neither needs the other.
//
// Records, in order (descriptors in brackets; a condition refers to a value
// written earlier; L is the layer count):
//   "Quelmar 2", "Title", title (A256), job number, design engineer, client,
//   date (A64 each), description (A1280)
//   "Option", MaxLoadSteps (I4), MaxIterationsPerStep (I3), MaxDeflection,
//   ConvergenceTolerance, InitialLoadStep (ES24.14 each), PileElementCount
//   (I3), UnitSystem (I1)
//   "Pile", PileType (I1), section kind k (I1), the dimension record (k 1, 3:
//   one value; k 2, 5: two; k 4: four; k 6: dimension 1, perimeter, gross
//   area, second moment of area; no record for another k), elastic modulus,
//   second moment of area, pile length, ground slope, pile batter, pile top
//   level (ES24.14 each), plastic flag, segment option, segment count N (I2
//   each); option 2: N point counts (I2); option 1: N records (length,
//   plastic moment); option 2: per segment that record then its points
//   (curvature, moment); pile-head condition (I1); condition 2: rotational
//   spring (ES24.14)
//   "Soil", L (I2); per layer: material-set name (A256), under-water flag
//   (I2), thickness (ES24.14), soil category (I2), eight parameters
//   (8ES24.14)
//   "Load", loading type (I1); type not 1: cycle count (I5); vertical load,
//   horizontal load, moment (3ES24.14); distributed-load option (I2); option
//   not 1: row count R (I3) and R records of node n (I4) and the horizontal
//   load, moment and displacement at node n (3ES24.14); group-effect flag
//   (I2); flag not 1: L p-multipliers (ES24.14)
//   "GUI" (always); per layer: its material set's colour (I10), its three
//   pane switches (3I3); p-y output node count K (I3) and K node numbers (I3)
//
// MaxLoadSteps is written with I4: a new project holds 1500, which the I3 of
// the older layout turned into asterisks that no reader could take back.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/model_store.h"

namespace quelmar {

inline constexpr std::string_view kTextProjectHeader = "Quelmar 2";

// Field lengths of the texts.
inline constexpr int kTextTitleLength = 256;
inline constexpr int kTextTitleFieldLength = 64;  // job number, engineer, client, date
inline constexpr int kTextDescriptionLength = 1280;
inline constexpr int kTextNameLength = 256;
// The version-2.0 binary file holds every title-block text in 64 bytes.
inline constexpr int kBinaryTitleTextLength = 64;

// Integer field widths.
inline constexpr int kWidthMaxLoadSteps = 4;
inline constexpr int kWidthIterations = 3;
inline constexpr int kWidthElementCount = 3;
inline constexpr int kWidthUnitSystem = 1;
inline constexpr int kWidthPileType = 1;
inline constexpr int kWidthSectionKind = 1;
inline constexpr int kWidthSegmentItem = 2;  // plastic flag, option, count, point counts
inline constexpr int kWidthHeadCondition = 1;
inline constexpr int kWidthLayerCount = 2;
inline constexpr int kWidthLayerInteger = 2;  // under-water flag, soil category
inline constexpr int kWidthLoadingType = 1;
inline constexpr int kWidthCycleCount = 5;
inline constexpr int kWidthLoadOption = 2;  // distributed-load option, group-effect flag
inline constexpr int kWidthRowCount = 3;
inline constexpr int kWidthRowNode = 4;
inline constexpr int kWidthColour = 10;
inline constexpr int kWidthSwitch = 3;
inline constexpr int kWidthOutputNode = 3;  // count and node numbers
// Every real is ES24.14.
inline constexpr int kWidthReal = 24;
inline constexpr int kRealDecimals = 14;

// Values of the dimension record of a section kind (0, 1, 2 or 4).
int TextProjectDimensionCount(int sectionKind);

struct TextProjectSegment {
  int PointCount = 0;             // segment option 2
  double Length = 0.0;            // m
  double PlasticMoment = 0.0;     // kN.m
  std::vector<double> Curvature;  // option 2: PointCount values, 1/m
  std::vector<double> Moment;     // option 2: PointCount values, kN.m
};

struct TextProjectLayer {
  std::string Name;  // name of the layer's material set
  int UnderWater = 0;
  double Thickness = 0.0;
  int Category = 0;
  PyMaterialParameters Parameters{};
  double PMultiplier = 1.0;  // held only when the group-effect flag is not 1
  int Colour = 0;
  std::array<int, 3> Switches{};
};

struct TextProjectLoadRow {
  int Node = 0;                    // 1..301
  std::array<double, 3> Values{};  // horizontal load, moment, displacement
};

// The items of the file in file order. Texts hold their field as read or
// to be written (blank padded to the field length by the writer).
struct TextProjectData {
  std::string Title, JobNumber, DesignEngineer, Client, Date, Description;

  int MaxLoadSteps = 0;
  int MaxIterationsPerStep = 0;
  double MaxDeflection = 0.0;
  double ConvergenceTolerance = 0.0;
  double InitialLoadStep = 0.0;
  int PileElementCount = 0;
  int UnitSystem = 0;

  int PileType = 0;
  int SectionKind = 0;
  std::vector<double> Dimensions;  // TextProjectDimensionCount(SectionKind) values
  double ElasticModulus = 0.0;
  double SecondMomentOfArea = 0.0;
  double PileLength = 0.0;
  double GroundSlope = 0.0;
  double PileBatter = 0.0;
  double PileTopLevel = 0.0;
  int PlasticFlag = 0;
  int SegmentOption = 0;
  int SegmentCount = 0;
  std::vector<TextProjectSegment> Segments;  // SegmentCount entries for options 1 and 2, else none
  int HeadCondition = 0;
  double RotationalSpring = 0.0;  // only with condition 2

  std::vector<TextProjectLayer> Layers;

  int LoadingType = 1;
  int CycleCount = 0;                 // only when the loading type is not 1
  std::array<double, 3> HeadLoads{};  // vertical load, horizontal load, moment
  int DistributedOption = 1;
  std::vector<TextProjectLoadRow> DistributedRows;  // only when the option is not 1
  int GroupEffectFlag = 1;

  std::vector<int> OutputNodes;  // p-y output nodes
};

}  // namespace quelmar
