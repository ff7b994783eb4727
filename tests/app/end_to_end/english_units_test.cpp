// The same job entered in English units: the unit command first, then the
// English values. The stored SI model is the one built in code to the last
// digit (each SI value being the English value times the program's own unit
// factor, the same product the SI job types), so the English path loses
// nothing, and the results are the code's.
#include "app/end_to_end/end_to_end_steps.h"

namespace quelmar::e2e {
namespace {

using EnglishUnitsEndToEndTest = EndToEndTest;

TEST_F(EnglishUnitsEndToEndTest, TheJobInEnglishUnitsStoresTheSameSiModel) {
  BuildRunAndReopen(kUnitsEnglish);
}

}  // namespace
}  // namespace quelmar::e2e
