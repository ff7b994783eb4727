#pragma once
// Saving a file without risking the old one: everything is written to a
// temporary file in the target's folder, which replaces the target only when
// every byte was written and the file closed cleanly. On any failure the
// temporary file is removed and the old target stays as it was.
//
//   SafeSave save(path);
//   int h = save.Open();            // -1: cannot write there
//   ... IFileWrite(h, ...) ...
//   if (!save.Commit()) { ... report that the file was not saved ... }
//
// Writers that produce the file some other way write TemporaryPath()
// themselves, close it, and call Commit() (or Abandon() if they failed).
#include <filesystem>

namespace quelmar {

class SafeSave {
 public:
  explicit SafeSave(std::filesystem::path target);
  ~SafeSave();  // abandons the save unless it was committed
  SafeSave(const SafeSave&) = delete;
  SafeSave& operator=(const SafeSave&) = delete;

  // Creates the temporary file and opens it for the kit's binary-file
  // routines (access 1): its handle, or -1.
  int Open();

  const std::filesystem::path& TemporaryPath() const { return temporary_; }
  const std::filesystem::path& Target() const { return target_; }

  // Closes the handle from Open() (if any); when every write succeeded and
  // the close was clean, renames the temporary file over the target. True
  // only when the target now holds the new contents.
  bool Commit();

  // Gives up: closes the handle, removes the temporary file.
  void Abandon();

 private:
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int handle_ = -1;
  bool done_ = false;
};

}  // namespace quelmar
