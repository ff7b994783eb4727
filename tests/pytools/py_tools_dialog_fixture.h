#pragma once
// Offscreen fixture of the p-y tool dialogs: the soil input fixture's
// project and router, with the p-y tools' modules beside the soil ones.
#include "input/soil/soil_dialog_fixture.h"
#include "pytools/py_compare_dialog.h"
#include "pytools/py_curve_tables_dialog.h"
#include "pytools/py_curve_test_dialog.h"
#include "pytools/py_curves_output_dialog.h"
#include "pytools/py_tool_dialog.h"

namespace quelmar {

class PyToolsDialogTest : public DialogRouterTest {
 protected:
  PyToolsDialogTest()
      : DialogRouterTest({&MaterialSetsDialog(), &SoilMaterialDialog(), &UserPyCurvesDialog(),
                          &PyCurveTestDialog(), &PyCurveSummaryDialog(), &PyCurvesOutputDialog(),
                          &PyCurveResultTableDialog(), &PyCurveDetailsDialog(),
                          &PyCurveAllNodesDialog(), &PyCompareDialog(), &PyToolDialog(),
                          &PyToolProgressDialog()}) {}
};

}  // namespace quelmar
