#pragma once
// What the close box of a dialog does. Most input dialogs store what they
// show on their close box exactly as their OK button does, with OK's checks;
// the others only hide. One table says which, and one routine carries it
// out for every dialog that hands its close box to it.
//
// A check that refuses while the close box stores offers two ways on: stay
// and correct the value, or leave without storing anything. Checks show
// their refusals through ShowRefusal (or PassOrShowRefusal) so the close box
// can offer the second.
#include <span>
#include <string>
#include <string_view>

#include "kit/gui/window_message.h"
#include "ui/dialog_context.h"
#include "ui/dialog_module.h"
#include "ui/dialog_outcome.h"

namespace quelmar {

inline constexpr int kCloseBoxButton = 2;  // the button id the kit gives the close box

struct CloseBoxRow {
  int Dialog = 0;
  // The button whose handling the close box runs: the dialog's OK, or the
  // close box itself where it is the dialog's only way to store.
  int StoreButton = 0;
  const char* Caption = "";  // for test failures
};

// The dialogs whose close box stores like OK; a dialog not listed only hides.
std::span<const CloseBoxRow> CloseBoxTable();
const CloseBoxRow* FindCloseBoxRow(int dialog);

// The close box of dialog `msg.win`. A listed dialog runs `store` as if its
// store button had been pressed; when a refusal there was answered "leave",
// the dialog is hidden and `leave` (when given) takes back what the dialog
// changed before any button (a choice written at once). Any other dialog is
// hidden. A dialog whose row buttons write the store at once, where leaving
// cannot take them back, gives `leaveWords`: what the refusal says leaving
// does in place of "leave without storing".
DialogOutcome CloseBox(DialogContext& ctx, const WindowMessage& msg, DialogHandler store,
                       DialogHandler leave = nullptr, const char* leaveWords = nullptr);

// The words of a dialog whose row buttons store the rows as shown.
inline constexpr const char* kLeaveKeepingRows =
    "leave without storing what was typed since a row was last added or deleted (the rows "
    "stored then stay)";

// True while a close box runs its dialog's store.
bool ClosingByCloseBox();

// Shows a refusal of a check titled `title`: a plain message, or while a
// close box stores, the choice to stay and correct it or to leave without
// storing.
void ShowRefusal(const std::string& message, std::string_view title, int icon);

// The words that follow "Cancel to" in the refusal of the close box running
// now.
std::string_view LeaveWords();

}  // namespace quelmar
