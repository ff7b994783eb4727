#pragma once
// Section tags of the project file. A tag is written as its bare characters;
// readers check that it stands where the section before it ends.
#include <string_view>

namespace quelmar::project_tags {

inline constexpr std::string_view kTitle = "Title";
inline constexpr std::string_view kOption = "Option";
inline constexpr std::string_view kPile = "Pile";
inline constexpr std::string_view kSoil = "Soil";
inline constexpr std::string_view kSurcharge = "Surcharge";
inline constexpr std::string_view kGroupEffect = "Group Effect";
inline constexpr std::string_view kCpt = "CPT";
inline constexpr std::string_view kPileRestraints = "Pile Restraints";
inline constexpr std::string_view kPileHeadLoad = "Pile Head Load";
inline constexpr std::string_view kPilePointLoad = "Pile Point Load";
inline constexpr std::string_view kPileDisplacementLoad = "Pile Displacement Load";
inline constexpr std::string_view kPileLineLoad = "Pile Line Load";
inline constexpr std::string_view kResults = "Results";

// The first item after the header and the "Title" tag.
inline constexpr int kFirstTitleItem = 261;

// The p-y model whose sets carry user-defined curve points.
inline constexpr int kUserDefinedPyModel = 22;

}  // namespace quelmar::project_tags
