#pragma once
// What keeps each item of the project file within what the program can use,
// by the name the reader reads it under (ProjectByteReader): a number rule
// of the input rule table, a code table, the bounds of a count or row
// number, a rule that ties the item to others, or the reason why any value
// the item can hold is sound. A new item the reader reads without an entry
// here is a gap the item-coverage test finds.
#include <span>
#include <string_view>

#include "model/input_value_rules.h"

namespace quelmar {

enum class ProjectItemGuard {
  kNumberRule,   // Rule: refused at opening or by a run (ReaderRefuses decides)
  kCodeTable,    // Codes: refused at opening
  kCountOrRow,   // bounded by its table as it is read
  kConsistency,  // Note: the rule that ties it to other items
  kReason,       // Note: why any value is sound
};

struct ProjectItemRule {
  const char* Item = "";
  ProjectItemGuard Guard = ProjectItemGuard::kReason;
  const InputValueRule* Rule = nullptr;
  std::span<const int> Codes;
  const char* Note = "";
};

std::span<const ProjectItemRule> AllProjectItemRules();

// The entry of an item name; null when the item has none.
const ProjectItemRule* FindProjectItemRule(std::string_view item);

}  // namespace quelmar
