#pragma once
// What the p-y tools keep while the program runs: which p-y window was
// opened last, the calculation text of the last curve, the node texts of
// the p-y output and the ranges of its last chart for the pointer read-out.
#include <string>
#include <vector>

#include "model/model_store.h"
#include "pycurves/py_types.h"
#include "pytools/core/py_chart_texts.h"

namespace quelmar {

struct PyToolsState {
  int DialogMode = 0;              // 1: the p-y curve tool was opened last, 0: the p-y output
  PyCalculationTrace SummaryText;  // of the last curve a p-y tool computed
  std::vector<std::string> NodeTexts =
      std::vector<std::string>(kMaxNodes, "No Info");  // node k in entry k - 1
  bool ReadoutValid = false;                           // a chart has been drawn
  PyChartRange Readout;                                // its axis ranges, from 0
  std::string CsvFileName;                             // the last CSV file a table was saved to
};

// The material set selected in list 1418 of "P-y Curve Material Sets"; 0
// when none. Selects no dialog afterwards: the caller selects its own.
int SelectedPyMaterialSet(const ModelStore& store);

}  // namespace quelmar
