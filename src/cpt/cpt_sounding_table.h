#pragma once
// The table of CPT soundings (up to ten) with their settings: appending an
// imported sounding and deleting one. A sounding's settings travel with it,
// and the sounding chosen for the lateral analysis keeps naming the same
// sounding after a delete (or none, when it was the one deleted).
#include <span>
#include <string_view>

#include "cpt/cpt_status.h"
#include "model/model_defaults.h"
#include "model/model_store.h"

namespace quelmar {

// DefaultCptSoundingSetting (model/model_defaults.h) gives the settings a
// slot has in a new project.

// The readings of one sounding, reading i at index i - 1 of each column.
struct CptReadingColumns {
  int Count = 0;
  std::span<const double> Depth;  // m
  std::span<const double> Qc;     // MPa
  std::span<const double> Fs;     // kPa
  std::span<const double> U2;     // kPa
};

// The name of a slot is CptSounding::FileName (the field the project file
// carries); its source path stays beside it, unsaved.

// Puts a sounding into slot count + 1: name, source path, point count and
// rows 1..n of its readings; the slot's settings are those the slot holds.
// Refused, with nothing changed, when ten soundings are held already, or
// when the count is negative, above 10000 or above the length of a column.
CptStatus AppendCptSounding(ModelStore& store, std::string_view name, std::string_view sourcePath,
                            const CptReadingColumns& readings);

// Removes sounding k (1..count) and closes the gap: the later soundings move
// down one slot with their readings, names, source paths and settings. The
// freed slot holds one reading at depth 0 with zero values, a blank name and
// path, and the settings of a new project. The analysis selection follows its
// sounding (one lower when it was after k) and is cleared when it was k, in
// which case the analysis profile becomes the empty one; the current sounding
// number follows its sounding the same way (0 when it was k). A k outside
// 1..count changes nothing.
CptStatus DeleteCptSounding(ModelStore& store, int k);

}  // namespace quelmar
