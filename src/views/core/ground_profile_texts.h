#pragma once
// The texts of the ground-profile view: the names of the p-y models, the
// strength line of a material set, the section text of a pile section, the
// model summary and the numbers written into them. Texts are Windows-1252,
// as the graphics kit writes them; unit labels come from the unit table, so
// a label always names the unit its value was converted to.
#include <string>
#include <string_view>

#include "model/model_store.h"
#include "model/unit_table.h"

namespace quelmar {

inline constexpr char kTextLineBreak = '\r';  // between the lines of a text block
inline constexpr char kTextTab = '\t';

// v written with the edit descriptor, without the field's blanks.
std::string FormatTrimmed(double v, std::string_view descriptor);
std::string FormatTrimmedInteger(long long v, std::string_view descriptor);
// A unit label of the table as the graphics kit writes it.
std::string KitUnitLabel(const UnitLabel& label);

// "API Soft Clay", ...; empty outside 1..33.
std::string_view GroundProfileModelName(int pyModelId);

// The strength line of a material set of p-y model `pyModelId` (two parts
// joined by a line break for some models). A model that reads the cone
// resistance takes it from the sounding chosen for the analysis when there
// is one (`cptSounding` its name, empty for none): the line names that
// sounding instead of the set's own qc, which the run does not use. False,
// with `line` untouched, for a model outside 1..33.
bool PyModelStrengthLine(int pyModelId, const PyMaterialParameters& p, const UnitTable& units,
                         std::string& line, std::string_view cptSounding = {});

// "Circular Section", ...; empty outside 1..7.
std::string_view PileSectionKindName(int kind);

// "Section: <kind name>" and one line per dimension, joined by line breaks;
// empty for a kind outside 1..7.
std::string PileSectionText(const PileSection& section, const UnitTable& units);

// "Free Pile Head", ... for pile-head conditions 1..5; empty otherwise.
std::string_view PileHeadConditionName(int condition);

// The lines of the model summary block, joined by line breaks; loadCase 0
// (a model without load cases) leaves out the three load lines.
std::string ModelSummaryText(const ModelStore& store, int loadCase);

}  // namespace quelmar
