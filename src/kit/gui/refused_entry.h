#pragma once
// Putting back an entry the program refused, for the user to correct.
#include <string_view>

namespace quelmar {

// The entry back in its edit or spin field of the current dialog as typed,
// the focus on it and its whole text selected; the field keeps it when the
// focus leaves. Other controls only get the focus.
void WDialogSelectEntry(int ctl, std::string_view text);

}  // namespace quelmar
