#pragma once
// The fixture of the results windows' tests: the six-load-case project with
// results, SI units and the context a router would hand a module.
#include <filesystem>
#include <memory>

#include "results/plots/plots_test_support.h"
#include "ui/dialog_context.h"

namespace quelmar::testing {

class ResultsWindowTest : public PlotsTest {
 protected:
  DialogContext Context(int kind = 0) {
    return DialogContext{.Store = *store,
                         .Units = units,
                         .ViewOptions = options,
                         .Settings = settings,
                         .Run = run,
                         .ProjectPath = projectPath,
                         .EventKind = kind,
                         .OpenedProjectPath = openedPath.empty() ? projectPath : openedPath};
  }

  std::unique_ptr<ModelStore> store = SixCaseProject();
  UnitTable units = UnitsOf(kUnitsSI);
  ModelViewDisplayOptions options;
  ProgramSettings settings;
  RunState run;
  std::filesystem::path projectPath = "pier.kvx";
  // The name shown in headers, when it is not the project's path.
  std::filesystem::path openedPath;
};

}  // namespace quelmar::testing
