#pragma once
// The fixed-column text listing of the single-section input model: every
// value as the model holds it, in SI units under SI labels, lines ended by
// CR LF.
#include <string>

#include "model/model_store.h"

namespace quelmar {

std::string InputListingFileText(const ModelStore& store);

// The listing's file: the project file's path with its suffix replaced by
// ".TXT"; empty when the project has no path yet.
std::string InputListingFilePath(const std::string& projectPath);

}  // namespace quelmar
