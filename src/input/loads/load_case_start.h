#pragma once
// What a load case added at position n starts with beside its values: the
// line style a new project gives that position. The "Load" page's Add and
// the pile-head load table's Add both take it, so that every added load
// case draws in a style of its own.
#include "input/loads/core/load_case_list.h"

namespace quelmar {

LoadCasePositionStart NewLoadCaseStart(int n);

}  // namespace quelmar
