#pragma once
// The project file (".kvx"): one whole model in SI units. The program writes
// only the current version 2.6.3 and reads it and eleven earlier versions,
// recognised by the 256-character header.
//
// Reading never leaves a half-read model: the file is read into a scratch
// copy of the store, which replaces the caller's store only when the whole
// file was read. A path that names no regular file (a folder, a FIFO, a
// device) is refused without waiting on it. A file that cannot be opened,
// is shorter than its header, has an unknown header, ends inside an item,
// has a section tag where the items before it do not end, bytes after its
// last item, a count or row number outside its table, a number that is not
// finite, or a value that no model can hold (model_value_check.h) is
// refused, naming the damaged section, and the caller's store is left
// exactly as it was (the opening of a project resets it to the new-project
// defaults first).
//
// Writing builds the whole file in memory and saves it through a temporary
// file beside the target, which replaces the target only when every byte
// was written; a failed save leaves the previous file as it was.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/model_defaults.h"
#include "model/model_store.h"

namespace quelmar {

// The header text of the current version; a header is this text padded with
// blanks to 256 characters.
inline constexpr std::string_view kProjectFileVersionText = "Nuvex Version 2.6.3";
inline constexpr int kProjectFileHeaderLength = 256;

// The versions in the order in which they appeared.
enum class ProjectFileVersion {
  kUnknown,
  kV20,
  kV23,
  kV231,
  kV232,
  kV24,
  kV25,
  kV251,
  kV252,
  kV253,
  kV26,
  kV261,
  kV263,
};

// The version a 256-byte header names: the version text followed only by
// blanks; case and every other character count. kUnknown otherwise (also
// for a header shorter than 256 bytes).
ProjectFileVersion RecogniseProjectFileHeader(std::string_view header);

// The messages of opening a project file.
enum class ProjectFileMessage {
  kNone,
  kCannotOpen,         // "Error in opening the input file. ..." (stop icon)
  kResultsDeleted,     // version 2.0: "All the analysis results will be deleted. ..."
  kCannotReadVersion,  // a header that names no known version: "Failed to open the selected file.
                       // ..."
  kCannotReadFile,     // no header, or a known one the reader refuses: the same box with the reason
};

enum class ProjectReadStatus {
  kDone,        // the store holds the file's model
  kCannotOpen,  // refused with kCannotOpen; the store is unchanged
  kRefused,     // refused with kCannotReadVersion or kCannotReadFile; the store is unchanged
};

struct ProjectReadResult {
  ProjectReadStatus Status = ProjectReadStatus::kRefused;
  ProjectFileVersion Version = ProjectFileVersion::kUnknown;
  // A notice to show the user whatever the outcome: kResultsDeleted for a
  // version-2.0 file (shown before the model is used), else kNone.
  ProjectFileMessage Notice = ProjectFileMessage::kNone;
  // The message of a refused file, kNone when the file was read.
  ProjectFileMessage Refusal = ProjectFileMessage::kNone;
  // Files up to version 2.4 carry no result axis levels: after a successful
  // read the caller derives them from the results (load-case levels, then
  // the default entry).
  bool NeedsResultAxisLevels = false;
  // What was wrong with a refused file and where ("the file ends inside an
  // item of 4 bytes at byte 1200 (file length 1202)"; for a file that
  // cannot be opened, the system's words: "No such file or directory").
  // The messages kCannotOpen and kCannotReadFile show it.
  std::string Reason;
};

// Opens `path` and reads it into `store`, with the conversions that older
// versions need: element-end forces to node values (versions 2.3 to 2.5.1),
// Poisson's ratio 0.25 of every pile section and English values to SI
// (version 2.0).
ProjectReadResult ReadProjectFile(const std::filesystem::path& path, ModelStore& store);

// The same for a caller that owns its store: the file is read into a
// scratch store and a good one is handed over by swapping the pointers.
ProjectReadResult ReadProjectFile(const std::filesystem::path& path,
                                  std::unique_ptr<ModelStore>& store);

// The same for the bytes of a whole file.
ProjectReadResult ReadProjectFileBytes(std::span<const unsigned char> bytes, ModelStore& store);

// Why Open would refuse the bytes of a whole file, in the words of its
// message's reason; empty when they open. The bytes are read into a store of
// the program's start-up state, as a project is opened.
std::string ProjectFileRefusal(std::span<const unsigned char> bytes);

struct ElementEndForceBuffer;

// The readers above with their scratch storage (a store and the element-end
// forces of older versions, about 11 MB) kept between reads, for a caller
// that reads many files.
class ProjectFileReader {
 public:
  ProjectFileReader();
  ~ProjectFileReader();
  ProjectFileReader(const ProjectFileReader&) = delete;
  ProjectFileReader& operator=(const ProjectFileReader&) = delete;

  ProjectReadResult ReadFile(const std::filesystem::path& path, ModelStore& store);
  ProjectReadResult ReadBytes(std::span<const unsigned char> bytes, ModelStore& store);
  // For a caller that owns its store: a good file is handed over by swap.
  ProjectReadResult ReadFile(const std::filesystem::path& path, std::unique_ptr<ModelStore>& store);
  ProjectReadResult ReadBytes(std::span<const unsigned char> bytes,
                              std::unique_ptr<ModelStore>& store);

 private:
  static ProjectReadResult CheckHeader(std::span<const unsigned char> bytes);
  ProjectReadResult ReadOver(std::span<const unsigned char> bytes, ModelStore& target,
                             ProjectReadResult result);

  // The caller's model put aside while a file is read over it, or the
  // scratch store a file is read into.
  std::unique_ptr<ModelStore> scratch_;
  std::unique_ptr<ElementEndForceBuffer> ends_;
};

enum class ProjectWriteStatus {
  kDone,
  kCannotCreate,  // no file could be created beside the target (bad path, no folder, no right)
  kNotAFile,      // the path names a folder, FIFO, device or socket; nothing was written
  kWriteFailed,   // writing or replacing the target failed; the previous file is unchanged
  kNotFinite,     // the store holds a number that is not finite; nothing was written
  kWouldNotOpen,  // the program's own Open would refuse the file; nothing was written
};

// Writes the whole store as a version-2.6.3 file at `path`, replacing any
// file of that name (through a symbolic link, its target) and keeping that
// file's permissions; a folder, FIFO or device there is left alone
// (kNotAFile). The bytes are first read back as Open reads a file: a file
// that Open would refuse never replaces the one there (kWouldNotOpen, with
// the reader's reason). The title block's date becomes `today` as
// "dd/mm/yyyy", whatever the outcome. On failure `reason` (when given)
// receives the system's words for it.
ProjectWriteStatus WriteProjectFile(const std::filesystem::path& path, ModelStore& store,
                                    const LocalDateTime& today, std::string* reason = nullptr);
// The same with today's date from the local clock.
ProjectWriteStatus WriteProjectFile(const std::filesystem::path& path, ModelStore& store,
                                    std::string* reason = nullptr);

// The bytes of the version-2.6.3 file of `store`, as WriteProjectFile writes
// them (with the date the store holds).
std::vector<unsigned char> EncodeProjectFile(const ModelStore& store);
// The same, and in `notFinite` the first number that is not finite, named
// by its item and section ("reading 3 of CPT sounding 1 (the section "CPT")
// holds a number that is not finite (inf)"); empty when there is none.
std::vector<unsigned char> EncodeProjectFile(const ModelStore& store, std::string* notFinite);

// "dd/mm/yyyy", the form of the date a save stores.
std::string FormatSaveDate(const LocalDateTime& today);

// A message box of opening a project file, ready to show with an OK button.
struct ProjectFileMessageBox {
  std::string Title;
  int Icon = 0;  // 1 stop, 3 exclamation
  std::string Text;
};

// The body text of a message exactly as the program words it (without the
// identity and contact blocks and without a reason); empty for kNone.
// kCannotReadFile gives the first sentence of kCannotReadVersion.
std::string_view ProjectFileMessageBody(ProjectFileMessage message);

// The whole box: title, icon and text. The version messages put the
// identity block (program name, notice line, a rule of 55 underscores) before
// the body and the contact line after it; the texts come from the program's
// identity and are trimmed here. `reason` (a ProjectReadResult's) follows
// the text of kCannotOpen and takes the place of the "newer version"
// sentences in kCannotReadFile; the other messages do not show it.
ProjectFileMessageBox ComposeProjectFileMessage(ProjectFileMessage message,
                                                std::string_view programName,
                                                std::string_view noticeLine,
                                                std::string_view contactLine,
                                                std::string_view reason = {});

}  // namespace quelmar
