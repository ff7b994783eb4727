#pragma once
// Named values of the integer codes the model store holds. The store keeps
// plain ints (the project file writes them as 32-bit integers and may hold
// values outside these lists), so these are plain enums to compare against.
// The code tables that map one code to another (soil category of a p-y
// model, the model lists of the dialogs) live in code_tables.h; the section
// kinds are named in section_properties.h.

namespace quelmar {

// PileHeadCondition of a load case.
enum PileHeadConditionCode : int {
  kHeadFree = 1,                   // shear and moment applied
  kHeadRotationFixed = 2,          // shear applied, no rotation
  kHeadRotationalSpring = 3,       // shear and moment, rotational spring
  kHeadDeflectionAndMoment = 4,    // head deflection prescribed, moment applied
  kHeadDeflectionAndRotation = 5,  // head deflection and rotation prescribed
};

// BendingStiffnessOption of a pile section.
enum BendingStiffnessOptionCode : int {
  kBendingElastic = 1,
  kBendingPlasticMoment = 2,
  kBendingMomentCurvature = 3,
};

// SoilCategory of a p-y material set.
enum SoilCategoryCode : int {
  kSoilNull = 1,
  kSoilCohesionless = 2,
  kSoilCohesive = 3,
  kSoilRock = 4,
};

// UnitSystem of the analysis options: 1 SI display units, any other value
// English display units (2 is what the program writes).
enum UnitSystemCode : int {
  kUnitsSI = 1,
  kUnitsEnglish = 2,
};

// MeshGenerationMode: 1 automatic, any other value uniform spacing with the
// user's element count.
enum MeshGenerationModeCode : int {
  kMeshAutomatic = 1,
  kMeshManual = 2,
};

// MeshDensity of the automatic mesh.
enum MeshDensityCode : int {
  kMeshVeryCoarse = 1,
  kMeshCoarse = 2,
  kMeshMedium = 3,
  kMeshFine = 4,
  kMeshVeryFine = 5,
};

// PileType.
enum PileTypeCode : int {
  kPileDriven = 1,
  kPileBored = 2,
};

// SoilLayeringCorrection of the site data.
enum SoilLayeringCorrectionCode : int {
  kLayeringCorrectionAll = 1,
  kLayeringCorrectionWhereTypeDiffers = 2,
  kLayeringCorrectionNone = 3,
};

// SoilDataSource of the analysis options.
enum SoilDataSourceCode : int {
  kSoilDataFromCpt = 0,
  kSoilDataFromLayers = 1,
};

// DesignApproachLoadType: which of the four load factors applies.
enum DesignApproachLoadTypeCode : int {
  kPermanentUnfavourable = 1,
  kPermanentFavourable = 2,
  kVariableUnfavourable = 3,
  kVariableFavourable = 4,
};

// RunStatus codes and their texts are the solver's: solver/run_status.h.

}  // namespace quelmar
