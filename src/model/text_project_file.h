#pragma once
// Writing the model as a text project file (the layout and its items are in
// text_project_layout.h; the reader is text_project_reader.h, the comparisons
// with the model are model_compare.h).
#include <filesystem>
#include <string>

#include "model/model_store.h"
#include "model/text_project_layout.h"

namespace quelmar {

// The items of the model's single-section form. False, with the reason,
// when the model holds a count or row number that no file of this form can
// carry (more than 100 segments, a layer's material set outside 1..50, a
// node outside 1..301, ...); the reader would refuse such a file.
bool ExtractTextProjectData(const ModelStore& store, TextProjectData& data, std::string& reason);

// The text of the file, lines ended by CR LF. False, with the reason, when a
// value does not fit its field (the file would hold asterisks there).
bool FormatTextProjectFile(const TextProjectData& data, std::string& text, std::string& reason);

enum class TextProjectWriteStatus {
  kDone,
  kProjectFileTarget,  // the path names the binary project file; nothing written
  kModelNotWritable,   // a count, node or value the layout cannot hold; nothing written
  kCannotCreate,       // no file could be created there; nothing written
  kWriteFailed,        // writing or replacing failed; the previous file is unchanged
};

struct TextProjectWriteResult {
  TextProjectWriteStatus Status = TextProjectWriteStatus::kDone;
  std::string Reason;  // what was wrong, for logs and tests
};

// Writes the model as a text project file at `path`, replacing any file of
// that name through a temporary file beside it. Refuses `projectFile`, the
// binary project file of the open project (empty: none).
TextProjectWriteResult WriteProjectFileText(const std::filesystem::path& path,
                                            const ModelStore& store,
                                            const std::filesystem::path& projectFile);

}  // namespace quelmar
