// Opening a project file: the header picks the reader; a refused file leaves
// the caller's model as it was. The store is about 10 MB: it is never copied
// to hand a good file over (see ReadBytes).
#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <memory>
#include <utility>

#include "kit/base/binary_file.h"
#include "kit/base/kit_error.h"
#include "kit/base/safe_save.h"
#include "model/model_consistency.h"
#include "model/model_value_check.h"
#include "model/program_start.h"
#include "model/project_file.h"
#include "model/project_file_readers.h"

namespace quelmar {

namespace {

using V = ProjectFileVersion;

struct VersionText {
  std::string_view text;
  V version;
};

constexpr std::array<VersionText, 12> kVersionTexts = {{
    {"Nuvex Version 2.0", V::kV20},
    {"Nuvex Version 2.3", V::kV23},
    {"Nuvex Version 2.3.1", V::kV231},
    {"Nuvex Version 2.3.2", V::kV232},
    {"Nuvex Version 2.4", V::kV24},
    {"Nuvex Version 2.5", V::kV25},
    {"Nuvex Version 2.5.1", V::kV251},
    {"Nuvex Version 2.5.2", V::kV252},
    {"Nuvex Version 2.5.3", V::kV253},
    {"Nuvex Version 2.6", V::kV26},
    {"Nuvex Version 2.6.1", V::kV261},
    {"Nuvex Version 2.6.3", V::kV263},
}};

// The largest file the tables can give is about 10 MB (ten full CPT
// soundings, full results, 1500 load steps of 100 load cases); nothing
// beyond this many bytes can ever be read, so a larger file is read only
// this far.
constexpr std::size_t kMaxProjectFileBytes = std::size_t{64} << 20;

// The whole file, up to kMaxProjectFileBytes, in large reads; the kit reads
// all or nothing, so near the end the read size halves until the last byte
// is in. False when the file could not be read for a reason other than its
// end.
bool ReadWholeFile(int handle, std::vector<unsigned char>& bytes) {
  bytes.clear();
  std::size_t chunk = std::size_t{1} << 20;
  while (chunk > 0 && bytes.size() < kMaxProjectFileBytes) {
    const std::size_t want = std::min(chunk, kMaxProjectFileBytes - bytes.size());
    const std::size_t old = bytes.size();
    bytes.resize(old + want);
    InfoError();
    if (IFileReadChar(handle, reinterpret_cast<char*>(bytes.data() + old), static_cast<int>(want)))
      continue;
    bytes.resize(old);
    if (InfoError() != kErrFileEnd) return false;
    chunk /= 2;
  }
  return true;
}

ProjectReadResult Refused(ProjectReadResult result, ProjectReadStatus status,
                          ProjectFileMessage message, std::string reason) {
  result.Status = status;
  result.Refusal = message;
  result.NeedsResultAxisLevels = false;
  result.Reason = std::move(reason);
  return result;
}

}  // namespace

ProjectFileVersion RecogniseProjectFileHeader(std::string_view header) {
  if (header.size() != static_cast<std::size_t>(kProjectFileHeaderLength)) return V::kUnknown;
  for (const VersionText& known : kVersionTexts) {
    if (header.substr(0, known.text.size()) != known.text) continue;
    if (header.find_first_not_of(' ', known.text.size()) == std::string_view::npos)
      return known.version;
  }
  return V::kUnknown;
}

ProjectFileReader::ProjectFileReader() = default;
ProjectFileReader::~ProjectFileReader() = default;

// The header picks the version; nothing is read from a file it refuses.
ProjectReadResult ProjectFileReader::CheckHeader(std::span<const unsigned char> bytes) {
  ProjectReadResult result;
  if (bytes.size() < static_cast<std::size_t>(kProjectFileHeaderLength)) {
    return Refused(result, ProjectReadStatus::kRefused, ProjectFileMessage::kCannotReadFile,
                   "the file is shorter than its header: " + std::to_string(bytes.size()) + " of " +
                       std::to_string(kProjectFileHeaderLength) + " bytes");
  }
  const std::string_view header(reinterpret_cast<const char*>(bytes.data()),
                                static_cast<std::size_t>(kProjectFileHeaderLength));
  result.Version = RecogniseProjectFileHeader(header);
  if (result.Version == V::kUnknown) {
    return Refused(result, ProjectReadStatus::kRefused, ProjectFileMessage::kCannotReadVersion,
                   "the header names no known version");
  }
  result.Status = ProjectReadStatus::kDone;
  return result;
}

// Reads the file over `target`, which holds the caller's model: fields the
// file does not hold keep the caller's values. On a refusal `target` is left
// half read; the callers make sure nobody sees it.
ProjectReadResult ProjectFileReader::ReadOver(std::span<const unsigned char> bytes,
                                              ModelStore& target, ProjectReadResult result) {
  const V version = result.Version;
  const std::string_view header(reinterpret_cast<const char*>(bytes.data()),
                                static_cast<std::size_t>(kProjectFileHeaderLength));
  if (version == V::kV20) result.Notice = ProjectFileMessage::kResultsDeleted;

  ElementEndForceBuffer* ends = nullptr;
  if (version >= V::kV23 && version <= V::kV251) {
    // Cleared for every file: one without results must not take another's.
    if (!ends_) {
      ends_ = std::make_unique<ElementEndForceBuffer>();
    } else {
      ends_->BendingMoment.Fill(0.0);
      ends_->ShearForce.Fill(0.0);
    }
    ends = ends_.get();
  }

  ProjectByteReader r(bytes);
  r.SeekTo(static_cast<std::size_t>(kProjectFileHeaderLength));
  switch (version) {
    case V::kV263: ReadProjectFileV263(r, target); break;
    case V::kV261: ReadProjectFileV261(r, target); break;
    case V::kV26: ReadProjectFileV26(r, target); break;
    case V::kV253: ReadProjectFileV253(r, target); break;
    case V::kV252: ReadProjectFileV252(r, target); break;
    case V::kV251: ReadProjectFileV251(r, target, *ends); break;
    case V::kV25: ReadProjectFileV25(r, target, *ends); break;
    case V::kV24: ReadProjectFileV24(r, target, *ends); break;
    case V::kV232: ReadProjectFileV232(r, target, *ends); break;
    case V::kV23:
    case V::kV231: ReadProjectFileV23(r, target, *ends, header); break;
    case V::kV20: ReadProjectFileV20(r, target); break;
    case V::kUnknown: break;
  }
  if (r.Failed()) {
    return Refused(result, ProjectReadStatus::kRefused, ProjectFileMessage::kCannotReadFile,
                   r.FailureReason());
  }

  if (ends != nullptr) ConvertElementEndForces(*ends, target);
  if (version >= V::kV23 && version <= V::kV24) result.NeedsResultAxisLevels = true;
  if (version == V::kV20) {
    for (int k = 1; k <= kMaxSections; ++k) target.Sections(k).PoissonsRatio = 0.25;
  }
  // Earlier versions took up to 2000 load steps (or any number), but every
  // run took at most the 1500 the history holds, and a file with results
  // holds 1500 steps of history: the setting becomes what the runs used, so
  // the project saved again states as many steps as it holds.
  if (target.Options.MaxLoadSteps > kMaxLoadSteps) target.Options.MaxLoadSteps = kMaxLoadSteps;
  // A file that reads whole may still describe no model: a layer without a
  // material set, a number that is not finite, a level beyond any site.
  ModelValueProblem problem = FindImpossibleModelValue(target);
  if (!problem.Found()) problem = FindInconsistentModelItem(target, ModelValueScope::kFile);
  if (problem.Found()) {
    return Refused(result, ProjectReadStatus::kRefused, ProjectFileMessage::kCannotReadFile,
                   problem.Sentence());
  }
  result.Status = ProjectReadStatus::kDone;
  return result;
}

ProjectReadResult ProjectFileReader::ReadBytes(std::span<const unsigned char> bytes,
                                               ModelStore& store) {
  const ProjectReadResult checked = CheckHeader(bytes);
  if (checked.Status != ProjectReadStatus::kDone) return checked;
  // The file is read over the caller's store itself, so a good file costs no
  // hand-over; what it was is kept aside first and put back if the file is
  // refused part way.
  if (!scratch_) {
    scratch_ = std::make_unique<ModelStore>(store);
  } else {
    *scratch_ = store;
  }
  const ProjectReadResult result = ReadOver(bytes, store, checked);
  if (result.Status != ProjectReadStatus::kDone) store = *scratch_;
  return result;
}

ProjectReadResult ProjectFileReader::ReadBytes(std::span<const unsigned char> bytes,
                                               std::unique_ptr<ModelStore>& store) {
  const ProjectReadResult checked = CheckHeader(bytes);
  if (checked.Status != ProjectReadStatus::kDone) return checked;
  // Read into the scratch store, which starts as the caller's model; a good
  // file is handed over by swapping the two, and the caller's old store
  // becomes the scratch of the next read.
  if (!scratch_) {
    scratch_ = std::make_unique<ModelStore>(*store);
  } else {
    *scratch_ = *store;
  }
  const ProjectReadResult result = ReadOver(bytes, *scratch_, checked);
  if (result.Status == ProjectReadStatus::kDone) store.swap(scratch_);
  return result;
}

namespace {

// The bytes of the file at `path`, or the refusal of a file that cannot be
// opened or read, with the system's reason.
ProjectReadResult ReadFileBytes(const std::filesystem::path& path,
                                std::vector<unsigned char>& bytes) {
  auto cannotOpen = [](int error) {
    return Refused(ProjectReadResult{}, ProjectReadStatus::kCannotOpen,
                   ProjectFileMessage::kCannotOpen, SystemErrorText(error != 0 ? error : EIO));
  };
  // A folder, FIFO or device is no project; the open below never waits on
  // one either, so a path that changes kind meanwhile is refused all the same.
  auto notAFile = [](const std::string& kind) {
    return Refused(ProjectReadResult{}, ProjectReadStatus::kCannotOpen,
                   ProjectFileMessage::kCannotOpen, "the path names " + kind + ", not a file");
  };
  if (const std::string kind = NonRegularFileKind(path); !kind.empty()) return notAFile(kind);
  errno = 0;
  const int handle = IFileOpenPath(path, kFileAccessRead);
  if (handle == -1) {
    const int error = errno;
    if (const std::string kind = NonRegularFileKind(path); !kind.empty()) return notAFile(kind);
    return cannotOpen(error == 0 ? ENOENT : error);
  }
  errno = 0;
  const bool read = ReadWholeFile(handle, bytes);
  const int readError = errno;
  IFileClose(handle);
  if (!read) return cannotOpen(readError);
  ProjectReadResult result;
  result.Status = ProjectReadStatus::kDone;
  return result;
}

}  // namespace

ProjectReadResult ProjectFileReader::ReadFile(const std::filesystem::path& path,
                                              ModelStore& store) {
  std::vector<unsigned char> bytes;
  const ProjectReadResult opened = ReadFileBytes(path, bytes);
  if (opened.Status != ProjectReadStatus::kDone) return opened;
  return ReadBytes(bytes, store);
}

ProjectReadResult ProjectFileReader::ReadFile(const std::filesystem::path& path,
                                              std::unique_ptr<ModelStore>& store) {
  std::vector<unsigned char> bytes;
  const ProjectReadResult opened = ReadFileBytes(path, bytes);
  if (opened.Status != ProjectReadStatus::kDone) return opened;
  return ReadBytes(bytes, store);
}

ProjectReadResult ReadProjectFileBytes(std::span<const unsigned char> bytes, ModelStore& store) {
  return ProjectFileReader().ReadBytes(bytes, store);
}

std::string ProjectFileRefusal(std::span<const unsigned char> bytes) {
  auto store = std::make_unique<ModelStore>();
  ResetModelToProgramStart(*store);
  const ProjectReadResult result = ProjectFileReader().ReadBytes(bytes, store);
  if (result.Status == ProjectReadStatus::kDone) return {};
  if (!result.Reason.empty()) return result.Reason;
  return "the header names no known version";
}

ProjectReadResult ReadProjectFile(const std::filesystem::path& path, ModelStore& store) {
  return ProjectFileReader().ReadFile(path, store);
}

ProjectReadResult ReadProjectFile(const std::filesystem::path& path,
                                  std::unique_ptr<ModelStore>& store) {
  return ProjectFileReader().ReadFile(path, store);
}

}  // namespace quelmar
