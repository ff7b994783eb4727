/*
 * Words the two summary lines that count an analysis's failed steps, and takes the singular
 * wording only for a count of exactly 1.
 */
#include "runs/run_summary_line.h"

namespace quelmar {

std::string MoreStepsFailedText(std::string_view analysis, int steps) {
  return std::string(analysis) + ": " + std::to_string(steps) +
         (steps == 1 ? " more step failed." : " more steps failed.");
}

std::string UnlistedStepsText(std::string_view analysis, int steps) {
  return std::string(analysis) + ": " + std::to_string(steps) +
         (steps == 1 ? " failed step is not listed for lack of room."
                     : " failed steps are not listed for lack of room.");
}

}  // namespace quelmar
