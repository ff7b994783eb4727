/*
 * Walks the module list once, adding a line for each fault found and carrying on, so one run can
 * report several.
 */
#include "ui/dialog_registry.h"

#include <algorithm>
#include <map>

#include "kit/gui/kit_test.h"

namespace quelmar {

std::vector<std::string> DialogModuleProblems(std::span<const DialogModule* const> modules) {
  std::vector<std::string> problems;
  std::map<int, std::string> claimed;
  for (const DialogModule* m : modules) {
    // A null entry has no name or id to report, so the later checks are skipped for it.
    if (m == nullptr) {
      problems.push_back("a null module in the list");
      continue;
    }
    const std::string who = std::string(m->Name) + " (dialog " + std::to_string(m->Dialog) + ")";
    // emplace keeps the first claimant: if two modules use dialog 40, only the second is reported,
    // and it->second names the first.
    const auto [it, fresh] = claimed.emplace(m->Dialog, m->Name);
    if (!fresh) problems.push_back(who + ": dialog id already claimed by " + it->second);
    for (const std::string& p : KitTest::TemplateProblems(m->Dialog))
      problems.push_back(who + ": " + p);
    const std::vector<int> present = KitTest::TemplateControls(m->Dialog);
    for (int control : m->Controls)
      if (std::find(present.begin(), present.end(), control) == present.end())
        problems.push_back(who + ": control " + std::to_string(control) +
                           " is not in its template");
  }
  return problems;
}

}  // namespace quelmar
