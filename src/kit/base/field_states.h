#pragma once
// States of a dialog field or grid cell. The core's run observer names them
// as well as the GUI kit, so they live below both.

namespace quelmar {

inline constexpr int kFieldDisabled = 0;
inline constexpr int kFieldEnabled = 1;
inline constexpr int kFieldReadOnly = 2;  // shown but not editable; buttons greyed
inline constexpr int kFieldHidden = 3;

}  // namespace quelmar
