#pragma once
// "Plot Style" (239): line style and value levels of the chart under the
// last right click. No command shows it; its module acts for a caller that
// does.
#include "ui/dialog_module.h"

namespace quelmar {

const DialogModule& PlotStyleDialog();

}  // namespace quelmar
