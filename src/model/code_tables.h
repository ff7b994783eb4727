#pragma once
// The code tables that tie the p-y curve models (PyModelId 1..33) to the soil
// categories (SoilCategoryCode in codes.h): the category of a model, and the
// model at a position of a category's model list in the soil dialogs.
// Anything out of range gives the null material (1).
//
// Below them, the values every stored code, switch, status and kind may take:
// a project file holding any other value is refused at opening, naming the
// item (the program never writes one, and a run would take it for some
// other choice without a word).
#include <span>

namespace quelmar {

namespace code_tables {

inline constexpr int kSwitch[] = {0, 1};                  // off, on
inline constexpr int kMeshGenerationModes[] = {1, 2};     // automatic, element count
inline constexpr int kMeshDensities[] = {1, 2, 3, 4, 5};  // very coarse .. very fine
inline constexpr int kUnitSystems[] = {1, 2};             // SI, English
inline constexpr int kPileTypes[] = {1, 2};               // driven, bored
// The section kinds of section_properties.h: circular .. user-defined.
inline constexpr int kSectionKinds[] = {1, 2, 3, 4, 5, 6, 7};
inline constexpr int kBendingOptions[] = {1, 2, 3};       // elastic, plastic moment, M-curvature
inline constexpr int kLayeringCorrections[] = {1, 2, 3};  // all, different type only, none
inline constexpr int kGroupEffectOptions[] = {0, 1};      // user p-multipliers, none
// The head conditions of a version-2.0 file count from 0.
inline constexpr int kVersion20HeadConditions[] = {0, 1, 2, 3, 4};
// The load factor a design-approach case takes. 0 is kept: the build takes a
// type below 2 for the first factor, and an older writer may have left it.
inline constexpr int kDesignLoadTypes[] = {0, 1, 2, 3, 4};
inline constexpr int kCptAveragings[] = {1, 2, 3};  // over 1, 3 or 5 readings
// Equivalent depth of a layer: 0 not treated, 1 corrected, 2 not corrected.
inline constexpr int kEquivalentDepthFlags[] = {0, 1, 2};
// The outcome of a special-analysis step: none yet, or a run status
// (solver/run_status.h, 100..113; a step's load case may move the soil).
inline constexpr int kStepStatuses[] = {0,   100, 101, 102, 103, 104, 105, 106,
                                        107, 108, 109, 110, 111, 112, 113};

}  // namespace code_tables

// SoilCategory of a PyModelId; 1 (null material) for 1 and anything outside
// 2..33. The elastic-subgrade (21) and user-defined (22) models are listed
// under every category but belong to the cohesionless one.
int GetSoilCategoryOfPyModel(int pyModelId);

// PyModelId at `position` (from 1) of the model list of `category`
// (2 cohesionless, 3 cohesive, 4 rock); 1 for any other category or a
// position outside the list.
int GetPyModelIdFromList(int position, int category);

// The model list of `category` (2 cohesionless, 3 cohesive, 4 rock), position
// 1 first; empty for any other category.
std::span<const int> PyModelListOfCategory(int category);

}  // namespace quelmar
