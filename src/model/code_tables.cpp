#include "model/code_tables.h"

#include <array>

#include "model/codes.h"

namespace quelmar {

namespace {

// Category of PyModelId 2..33, in id order.
constexpr std::array<int, 32> kCategoryOfModel = {
    3, 3, 3, 3, 3, 3,  // 2..7 clay models
    2, 2, 2, 2, 2, 2,  // 8..13 sand models
    4, 4, 4, 4, 4, 4,  // 14..19 rock models
    3,                 // 20
    2, 2,              // 21 elastic subgrade, 22 user-defined curves
    3, 3,              // 23, 24
    2, 2, 2, 2, 2, 2,  // 25..30
    3,                 // 31
    2, 2,              // 32, 33
};

// The model lists of the soil dialogs, position 1 first; each ends with the
// elastic-subgrade and user-defined models.
constexpr std::array<int, 16> kCohesionlessModels = {8,  9,  27, 28, 29, 30, 32, 10,
                                                     33, 12, 13, 11, 25, 26, 21, 22};
constexpr std::array<int, 12> kCohesiveModels = {2, 23, 3, 4, 5, 6, 7, 20, 24, 31, 21, 22};
constexpr std::array<int, 8> kRockModels = {14, 15, 16, 17, 18, 19, 21, 22};

}  // namespace

int GetSoilCategoryOfPyModel(int pyModelId) {
  if (pyModelId < 2 || pyModelId > 33) return kSoilNull;
  return kCategoryOfModel[static_cast<std::size_t>(pyModelId - 2)];
}

int GetPyModelIdFromList(int position, int category) {
  const std::span<const int> list = PyModelListOfCategory(category);
  if (position < 1 || position > static_cast<int>(list.size())) return 1;  // null material
  return list[static_cast<std::size_t>(position - 1)];
}

std::span<const int> PyModelListOfCategory(int category) {
  switch (category) {
    case kSoilRock: return kRockModels;
    case kSoilCohesive: return kCohesiveModels;
    case kSoilCohesionless: return kCohesionlessModels;
    default: return {};
  }
}

}  // namespace quelmar
