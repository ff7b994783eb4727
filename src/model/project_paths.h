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

// What a save compares to notice that someone else changed the project's
// file since this program read or wrote it: whether it is there and what it
// holds (its length and a digest of its bytes, so that a change within the
// same tick of the file system's clock is seen too).
struct ProjectFileStamp {
  bool Exists = false;
  bool Readable = false;
  unsigned long long Length = 0;
  unsigned long long Digest = 0;

  bool operator==(const ProjectFileStamp&) const = default;
};

// The stamp of the file at `path` (links followed); Exists is false when
// there is none. Something there that cannot be read (a folder, a FIFO, a
// file without the right to read it) is not Readable.
ProjectFileStamp StampOfFile(const std::filesystem::path& path);

// `path` made absolute against the current folder and freed of its "."
// steps, without following symbolic links: the project keeps the name the
// user gave it. An empty path stays empty.
std::filesystem::path AbsoluteProjectPath(const std::filesystem::path& path);

// The project's file with its suffix replaced (".INP", ".DAT", ".Out",
// ".txt"); a name without a suffix gets it appended.
std::filesystem::path ProjectFileWithSuffix(const std::filesystem::path& project,
                                            std::string_view suffix);

}  // namespace quelmar
