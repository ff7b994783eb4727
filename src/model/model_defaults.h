#pragma once
// The model of a new project: one circular 25 m pile section in one 30 m
// layer of soft clay, one free-head load case, the default p-y material
// library, no CPT soundings and no results. A new project and the opening of
// a project both start here; the settings it leaves alone carry over from
// the previous project (ResetModelToProgramStart sets them as at start-up).
#include <functional>
#include <string>

#include "model/model_store.h"

namespace quelmar {

// A local date and time of day.
struct LocalDateTime {
  int Year = 2000;
  int Month = 1;  // 1..12
  int Day = 1;    // 1..31
  int Hour = 0;   // 0..23
  int Minute = 0;
  int Second = 0;
};

// The local clock of the machine.
LocalDateTime ReadLocalClock();

// "dd Mon yyyy": two-digit day, the locale's abbreviated month name, the
// four-digit year, separated by blanks.
std::string FormatProjectDate(const LocalDateTime& when);

// "hh:mm:ss", hours 0 to 23.
std::string FormatCreationTime(const LocalDateTime& when);

// What a new project needs from outside the model: the clock (injectable
// so that tests are repeatable) and the resets of state that the views and
// result windows own. Empty hooks are skipped.
struct NewProjectServices {
  std::function<LocalDateTime()> Clock = ReadLocalClock;
  // Default line styles of the result curves of the 100 load cases.
  std::function<void(LoadCaseLineStyleTable&)> InitLoadCaseLineStyles;
  // Chart quantities, plot styles and user data titles of the results plots.
  std::function<void()> ResetResultsPlotSettings;
};

// The settings a CPT sounding slot has in a new project; the groundwater
// depth is the site's water table depth.
CptSoundingSetting DefaultCptSoundingSetting(double waterTableDepth);

// The user-defined p-y curve every set of a new project starts with: its
// default points, Pu at the layer top and its rate.
void SetDefaultUserPyCurve(PyMaterialSet& set);

// Puts the store into the state of a new project; cannot fail. Every result
// table (the runs', the special analyses', the tools') is emptied, not only
// hidden, so that nothing of the project before is shown or saved as this
// one's; the settings of the special analyses carry over. Its last step
// re-meshes the default pile (ComputeNodeCoordinates).
void ResetModelToDefaults(ModelStore& store, const NewProjectServices& services = {});

}  // namespace quelmar
