#pragma once
// What the results output window shows that needs no display: its title and
// status texts, the load-case list lines, the result tree, the commands its
// special switches enable,.
#include <string>
#include <string_view>
#include <vector>

#include "model/model_store.h"

namespace quelmar {

inline constexpr int kResultTreeRoot = 10001;
inline constexpr int kResultTreeFirstChild = 10002;
inline constexpr int kResultTreeChildren = 11;

struct ResultTreeItem {
  int Id = 0;
  int Parent = 0;  // 0: top level
  std::string Text;
};

// "Quelmar Output  -  [path]" with the path trimmed.
std::string OutputWindowTitle(std::string_view openedPath);

// The three status-bar parts: job number, designer, project title.
std::vector<std::string> OutputWindowStatusTexts(const ProjectTitleBlock& title);

// The line of load case n in list 1507: n, blanks to column 7, "Load Case n".
std::string LoadCaseListLine(int n);
std::vector<std::string> LoadCaseListLines(int loadCaseCount);

// Root "Pile Results" and its eleven quantities, in insertion order.
std::vector<ResultTreeItem> ResultTreeItems();

// The quantity a tree item stands for: the root or no selection gives 1,
// anything past the last child gives 11.
int QuantityOfTreeItem(int item);

// A command of the output window and whether it is offered.
struct CommandState {
  int Command = 0;
  bool Enabled = false;
};
// The More Results commands that follow the special-analysis switches and
// the chosen sounding.
std::vector<CommandState> OutputCommandStates(const ModelStore& store);

// The project is written when the output window closes by its close box
// only when it has a file and complete results.
bool SaveOnOutputWindowClose(std::string_view projectPath, int resultsAvailable);

}  // namespace quelmar
