#pragma once
// The "Run" dialog (129): "Start Analysis" runs the elastic analysis of the
// model. No command opens it; the router reaches it if it is ever shown.
#include "ui/dialog_module.h"

namespace quelmar {

inline constexpr int kRunDialog = 129;
inline constexpr int kStartAnalysisButton = 1062;
inline constexpr int kRunProgressBar = 1071;

const DialogModule& RunDialog();

}  // namespace quelmar
