#pragma once
// What a CPT operation reports back: a code and, where the user must be told
// why something was refused, the text to show.
#include <string>

namespace quelmar {

enum class CptStatusCode : int {
  kOk = 0,
  kNoSuchSounding,    // a sounding number outside 1..count
  kTableFull,         // ten soundings are held already
  kTooManyReadings,   // more than 10000 readings, or a negative count
  kRefusedSettings,   // settings that make the interpretation meaningless
  kInvalidSelection,  // an analysis selection outside 0..count
  kInvalidOffset,     // a negative (or non-numeric) CPT top offset
  kRefusedFile,       // a CPT text file that cannot be read or parsed whole
};

struct CptStatus {
  CptStatusCode Code = CptStatusCode::kOk;
  std::string Message;  // empty unless the refusal has a text for the user

  bool Ok() const { return Code == CptStatusCode::kOk; }
};

}  // namespace quelmar
