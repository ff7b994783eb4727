#pragma once
// The settlement options (Ms, Ke, Eb) and the resistances of every layer,
// and the project's title block.
#include <string>
#include <vector>

#include "model/model_store.h"
#include "model/unit_table.h"

namespace quelmar {

struct SettlementRow {
  double Shaft = 0.0, EndBearing = 0.0;              // display units
  double SourceShaft = 0.0, SourceEndBearing = 0.0;  // kPa, as shown
};
struct SettlementForm {
  double Ms = 0.0, Ke = 0.0, Eb = 0.0;  // Eb in display units
  double SourceEb = 0.0;
  std::vector<SettlementRow> Rows;
  std::string EbLabel, ShaftHeading, EndBearingHeading;
};
// A layer of the null material shows zero resistances.
SettlementForm FillSettlementForm(const ModelStore& store, const UnitTable& units);
void ApplySettlementForm(const SettlementForm& form, ModelStore& store, const UnitTable& units);

struct ProjectPropertiesForm {
  std::string Title, JobNumber, DesignEngineer, Client, Date, Description;
  std::string FileName, FilePath;
};
// The longest entry each field accepts: what the model keeps.
inline constexpr int kTitleLength = 256;
inline constexpr int kTitleFieldLength = 64;
inline constexpr int kDescriptionLength = 1280;
// `projectPath` is the open project's file, empty for an untitled project.
ProjectPropertiesForm FillProjectPropertiesForm(const ModelStore& store,
                                                const std::string& projectPath);
void ApplyProjectPropertiesForm(const ProjectPropertiesForm& form, ModelStore& store);

}  // namespace quelmar
