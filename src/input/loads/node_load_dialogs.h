#pragma once
// The node-load tables: point loads (154), displacement loads (156), line
// loads (158), struts and rotational springs (168). One family of dialogs,
// told apart by input/loads/core/node_load_tables.h.
#include "ui/dialog_module.h"

namespace quelmar {

inline constexpr int kPointLoadDialog = 154;
inline constexpr int kDisplacementLoadDialog = 156;
inline constexpr int kLineLoadDialog = 158;
inline constexpr int kStrutSpringDialog = 168;

const DialogModule& PointLoadDialog();
const DialogModule& DisplacementLoadDialog();
const DialogModule& LineLoadDialog();
const DialogModule& StrutSpringDialog();

}  // namespace quelmar
