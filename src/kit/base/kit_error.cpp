/*
 * Holds one code per thread; a new failure overwrites one not yet read.
 */
#include "kit/base/kit_error.h"

namespace quelmar {

namespace {
thread_local int lastError = 0;
}  // namespace

int InfoError() {
  int code = lastError;
  lastError = 0;
  return code;
}

void RecordKitError(int code) { lastError = code; }

}  // namespace quelmar
