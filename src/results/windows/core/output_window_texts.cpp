/*
 * Composes the output window's texts, its result tree and the enabled state of its commands from
 * the model, without touching any window. Tree ids and quantities are tied together by consecutive
 * numbering: ResultTreeItems assigns the ids and QuantityOfTreeItem reverses them, so both must
 * change together.
 */
#include "results/windows/core/output_window_texts.h"

#include <algorithm>

#include "results/plots/core/result_quantity.h"
#include "ui/command_ids.h"

namespace quelmar {

namespace {

// Strips blanks at both ends, not tabs; an all-blank text becomes empty, which
// SaveOnOutputWindowClose relies on to treat a blank path as no file.
std::string Trim(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(' ');
  return std::string(s.substr(first, last - first + 1));
}

}  // namespace

std::string OutputWindowTitle(std::string_view openedPath) {
  return "Quelmar Output  -  [" + Trim(openedPath) + "]";
}

std::vector<std::string> OutputWindowStatusTexts(const ProjectTitleBlock& title) {
  return {"Job Number: " + Trim(title.JobNumber.View()),
          "Designed by: " + Trim(title.DesignEngineer.View()),
          "Project Name: " + Trim(title.Title.View())};
}

std::string LoadCaseListLine(int n) {
  const std::string digits = std::to_string(n);
  // The number stands in a field as wide as its digits, then blanks up to
  // the seventh column.
  const std::size_t blanks = n < 10 ? 5 : n < 100 ? 3 : 2;
  return digits + std::string(blanks, ' ') + "Load Case " + digits;
}

std::vector<std::string> LoadCaseListLines(int loadCaseCount) {
  std::vector<std::string> lines;
  for (int n = 1; n <= std::clamp(loadCaseCount, 0, kMaxLoadCases); ++n)
    lines.push_back(LoadCaseListLine(n));
  return lines;
}

// The tree's items are the result quantities, in their order and with the
// quantity lists' texts.
static_assert(kResultTreeChildren == kResultQuantityCodes);

std::vector<ResultTreeItem> ResultTreeItems() {
  // The root comes first because the children name it as their parent.
  std::vector<ResultTreeItem> items{{kResultTreeRoot, 0, "Pile Results"}};
  for (int i = 0; i < kResultTreeChildren; ++i)
    items.push_back(
        {kResultTreeFirstChild + i, kResultTreeRoot, std::string(ResultQuantityListText(i + 1))});
  return items;
}

int QuantityOfTreeItem(int item) {
  // Raising the item to the first child makes both 0 and the root give 1. Item 10005 gives 4, and
  // 20000 is cut down to 11.
  return std::clamp(std::max(item, kResultTreeFirstChild) - kResultTreeRoot, 1,
                    kResultTreeChildren);
}

std::vector<CommandState> OutputCommandStates(const ModelStore& store) {
  const SpecialAnalysisSettings& s = store.Special;
  // One switch governs four commands, the two pile-head ones and their tool counterparts, so each
  // pair is always enabled or disabled together.
  const bool head = s.RunPileHeadStiffness != 0;
  return {
      {kCmdSraResults, s.RunStrengthReduction != 0},
      {kCmdPushoverResults, s.RunPushover != 0},
      {kCmdLengthVariationResults, s.RunLengthVariation != 0},
      {kCmdPileHeadResults, head},
      {kCmdEquivalentStiffness, head},
      {kCmdPileHeadResultsTool, head},
      {kCmdEquivalentStiffnessTool, head},
      {kCmdCptDataPlot, store.CptProfile.Selection > 0},
  };
}

bool SaveOnOutputWindowClose(std::string_view projectPath, int resultsAvailable) {
  // Only the value 1 counts as complete results; other non-zero values do not.
  return !Trim(projectPath).empty() && resultsAvailable == 1;
}

}  // namespace quelmar
