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
// themselves (it is there, empty, from the start), close it, and call
// Commit() (or Abandon() if they failed); an empty one is not committed.
//
// The saved file keeps the identity of the one it replaces: a symbolic link
// is followed, so the link stays and its target (in the target's own folder)
// is replaced; the new file takes the old one's permission bits, and its
// owner and group where the process may set them. The new contents reach
// the disk before the rename, and the rename before Commit() returns.
//
// A target that is a folder, FIFO, device or socket is not replaced:
// Commit() fails, saying what the path names.
//
// The temporary file is named "<target name>.~<stamp>-<n>.tmp"; the save
// holds a lock on it from its making to its rename. A save that was killed
// part way leaves its file behind; every save removes such files of its
// target that no running save holds (where files cannot be locked, those
// older than a minute) before it writes.
#include <filesystem>
#include <string>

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
  // The file that is replaced: the path given, or the file a symbolic link
  // there leads to.
  const std::filesystem::path& Target() const { return target_; }

  // Closes the handle from Open() (if any); when every write succeeded and
  // the close was clean, renames the temporary file over the target. True
  // only when the target now holds the new contents.
  bool Commit();

  // Gives up: closes the handle, removes the temporary file.
  void Abandon();

  // Why the last Open() or Commit() failed, in the system's words ("No such
  // file or directory", "Permission denied", ...); empty when nothing failed.
  const std::string& FailureReason() const { return reason_; }

 private:
  void Fail(int error);
  bool TargetIsNoFile();
  void ReleaseLock();

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int handle_ = -1;
  int lock_ = -1;  // holds the temporary file's lock while the save runs
  bool opened_ = false;
  bool done_ = false;
  std::string reason_;
};

// The file a save to `path` replaces: `path` itself, or, when it is a
// symbolic link, the file at the end of its chain of links (which need not
// exist yet). A chain that loops or runs too long gives `path`.
std::filesystem::path SaveTargetOf(const std::filesystem::path& path);

// True when `path` names an existing file that its mode marks as not
// writable for this user, as the desktop's programs judge it: the file's
// write permission (for the superuser, who may write anything, whether
// anyone may write it). A save must not replace such a file, though the
// folder would let a new file be renamed over it.
bool FileModeDeniesWriting(const std::filesystem::path& path);

// True when `a` and `b` name one file: the same device and inode when both
// exist, else the same path once links are resolved.
bool SameFileOnDisk(const std::filesystem::path& a, const std::filesystem::path& b);

// The system's text for an errno value, "Unknown error" style for others.
std::string SystemErrorText(int error);

}  // namespace quelmar
