#pragma once
// The two listings of the single-section input model in editor windows: the
// fixed-column listing file beside the project file, shown in the editor,
// and the formatted listing written straight into a new editor. No command
// shows them; they are kept as operations.
#include <string>

#include "model/model_store.h"

namespace quelmar {

// Writes the listing file and shows it; the window's handle, or 0 when the
// file was not written (the user was told why).
int WriteInputListing(const ModelStore& store, const std::string& projectPath);

// The formatted listing in a new editor window; its handle.
int ListInputModelInEditor(const ModelStore& store);

}  // namespace quelmar
