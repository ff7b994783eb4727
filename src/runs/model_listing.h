#pragma once
// The model and deflection listing: a plain-text file beside the project
// (its suffix replaced by ".Out") with the analysis options, the mesh size,
// the title block, the soil layers with their p-y parameters, the material
// set names, the pile sections and, per pile node, its depth and the
// deflection of load case 1 in the result store. Every value is written with
// its edit descriptor and left-adjusted in a field of fixed width. Lines end
// in CR LF. The model is only read.
#include <filesystem>
#include <string>

#include "model/model_store.h"

namespace quelmar {

// The whole listing as text.
std::string FormatModelDeflectionListing(const ModelStore& store);

struct ListingWrite {
  std::filesystem::path Path;
  bool Written = false;  // false: the file could not be written (an old one is kept)
};

// Writes the listing; the caller reports a failed write.
ListingWrite WriteModelDeflectionListing(const ModelStore& store,
                                         const std::filesystem::path& projectFile);

}  // namespace quelmar
