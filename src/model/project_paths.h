#pragma once
// Where the open project lives. Paths are held whole, as the file system
// names them: a file format that keeps a path in a field of fixed length
// cuts only that field, never the path the program reads or writes.
#include <filesystem>
#include <string_view>

namespace quelmar {

struct ProjectPaths {
  // The file Save writes; empty for a project without a file.
  std::filesystem::path File;
  // The path shown in the title, the status bar and the run dialogs: the
  // path the project was opened from, or the name it was saved under.
  std::filesystem::path Shown;
};

// `path` made absolute against the current folder and freed of its "."
// steps, without following symbolic links: the project keeps the name the
// user gave it. An empty path stays empty.
std::filesystem::path AbsoluteProjectPath(const std::filesystem::path& path);

// The project's file with its suffix replaced (".INP", ".DAT", ".Out",
// ".txt"); a name without a suffix gets it appended.
std::filesystem::path ProjectFileWithSuffix(const std::filesystem::path& project,
                                            std::string_view suffix);

}  // namespace quelmar
