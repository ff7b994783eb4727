#pragma once
// The program's identity: the notice line, the version and the name, shown
// in window titles, message-box titles, the start dialog and the About box.
#include <string_view>

namespace quelmar {

inline constexpr std::string_view kProgramNotice =
    "Copyright (C) Quelmar developers. All rights reserved.";
inline constexpr std::string_view kProgramVersion = "2.6.3";
inline constexpr std::string_view kProgramName = "Quelmar";

// The icon resource of the program (title bars, the start dialog, About).
inline constexpr int kProgramIcon = 2002;

}  // namespace quelmar
