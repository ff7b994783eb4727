#pragma once
// Error codes the GUI kit records (InfoError() in kit/base/kit_error.h returns
// and clears them). They follow the kit base's codes without overlapping them.
namespace quelmar {

inline constexpr int kErrNoKit = 30;           // the kit could not be started
inline constexpr int kErrTemplate = 31;        // a dialog template or its settings cannot be read
inline constexpr int kErrTooManyDialogs = 32;  // a 101st dialog would be loaded
inline constexpr int kErrNoDialog = 33;        // no current dialog, or the dialog is not loaded
inline constexpr int kErrNoControl = 34;       // the current dialog has no control with that id
inline constexpr int kErrControlKind = 35;     // the control cannot do what was asked
inline constexpr int kErrNoWindow = 36;        // no window, pane or child with that number
inline constexpr int kErrResource = 37;     // a menu, toolbar, icon or cursor resource is missing
inline constexpr int kErrGridCell = 38;     // a grid column or row outside the grid
inline constexpr int kErrBadArgument = 39;  // an argument outside the values a routine takes
inline constexpr int kErrWrite = 40;        // a file could not be written
inline constexpr int kErrNoAnswer = 41;     // test builds: a chooser had no scripted answer
// A field shows an entry outside its range: a read gives the last value
// within it.
inline constexpr int kErrEntryOutOfRange = 42;

}  // namespace quelmar
