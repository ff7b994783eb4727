#pragma once
// Reading the text project file (its layout: text_project_layout.h) back into
// the model.
//
// The reader trusts nothing. The whole file is read and checked first: every
// record must hold what its descriptor expects, every count and node number
// must lie within its table (layers 0..50, segments 0..100, moment-curvature
// points 0..150, distributed-load rows and p-y output nodes 0..301, nodes
// 1..301, pile elements 0..300), and the file must not end early. Only then
// does the model take the file's values. A refused file leaves the model at
// the defaults of a new project, as a refused project file does.
//
// A text field is read at its full length when the writer's record carries
// line breaks inside it (a description typed over several lines): the
// field's characters run on to the line end that closes the whole field, so
// later records do not shift. A record shorter than its field without such a
// line end is padded with blanks.
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "model/model_defaults.h"
#include "model/model_store.h"
#include "model/project_file.h"
#include "model/text_project_layout.h"

namespace quelmar {

// Numeric fields as a formatted read takes them: blanks anywhere in the
// field are ignored and an all-blank field is 0. An integer is an optional
// sign and digits, within 32 bits. A real is an optional sign, digits with an
// optional point and an optional exponent (E, D or Q with optional sign, or a
// sign alone: "1.5-300"); without a point the last `impliedDecimals` digits
// are decimals ("150" with 14 is 1.5E-12). NaN and Inf are taken as written.
bool ParseFortranInteger(std::string_view field, int& value);
bool ParseFortranReal(std::string_view field, int impliedDecimals, double& value);

// The records of a text file, one after the other. A record ends at LF (a CR
// before it is dropped) or at the end of the text.
class TextRecordScanner {
 public:
  explicit TextRecordScanner(std::string_view text) : text_(text) {}

  // The next record; false at the end of the text.
  bool NextRecord(std::string_view& record);
  // The next record read as an (A) field of `length` characters (see above).
  bool NextTextField(int length, std::string& field);
  // 1-based number of the record read last.
  int RecordNumber() const { return records_; }

 private:
  // Position just past the line end that starts at `at` (CR LF or LF), or
  // npos when no line end (and not the end of the text) starts there.
  std::size_t PastLineEnd(std::size_t at) const;

  std::string_view text_;
  std::size_t position_ = 0;
  int records_ = 0;
};

// The items of a text project file or a version-2.0 binary project file, in
// order. Each call reads one record of the text file (several values side by
// side) or the same values one after the other from the binary file. A failed
// call keeps the first failure's reason; later calls fail too.
class TextProjectItemSource {
 public:
  virtual ~TextProjectItemSource() = default;
  // The header record of the text file; the 256-byte header of the binary.
  virtual bool Header() = 0;
  // A section tag: one record of the text file, its characters in the binary.
  virtual bool Tag(std::string_view tag) = 0;
  // A text of `textLength` characters in the text file, `binaryLength` bytes
  // in the binary file.
  virtual bool Text(int textLength, int binaryLength, std::string& text, std::string_view what) = 0;
  virtual bool Integers(std::span<int> values, int width, std::string_view what) = 0;
  virtual bool Reals(std::span<double> values, std::string_view what) = 0;
  virtual bool IntegerAndReals(int& value, int width, std::span<double> values,
                               std::string_view what) = 0;

  bool Integer(int& value, int width, std::string_view what) {
    return Integers(std::span<int>(&value, 1), width, what);
  }
  bool Real(double& value, std::string_view what) {
    return Reals(std::span<double>(&value, 1), what);
  }

  bool Failed() const { return !reason_.empty(); }
  const std::string& Reason() const { return reason_; }

 protected:
  bool Fail(std::string reason) {
    if (reason_.empty()) reason_ = std::move(reason);
    return false;
  }

 private:
  std::string reason_;
};

// The text project file as an item source.
class TextProjectTextSource : public TextProjectItemSource {
 public:
  explicit TextProjectTextSource(std::string_view text) : scanner_(text) {}

  bool Header() override;
  bool Tag(std::string_view tag) override;
  bool Text(int textLength, int binaryLength, std::string& text, std::string_view what) override;
  bool Integers(std::span<int> values, int width, std::string_view what) override;
  bool Reals(std::span<double> values, std::string_view what) override;
  bool IntegerAndReals(int& value, int width, std::span<double> values,
                       std::string_view what) override;

 private:
  bool Record(std::string_view& record, std::string_view what);
  bool FieldFail(std::string_view what, std::string_view field);

  TextRecordScanner scanner_;
};

// Reads every item of the file, checking each count and node number as it
// comes. False, with the reason, when the file is refused.
bool ReadTextProjectItems(TextProjectItemSource& source, TextProjectData& data,
                          std::string& reason);

// The same over the text of a text project file.
bool ParseTextProjectText(std::string_view text, TextProjectData& data, std::string& reason);

// Puts the items read into the model: the title block, the analysis
// options, NewPileSectionDefaults as the pile's one section (and the pile
// width of the p-y tools from its dimension 1), the bending-stiffness
// segments into the pile-section rows, layer i and material set i from the
// i-th layer (layer i then uses set i, and the set count grows to the layer
// count if it was smaller), the single pile-head load, the distributed loads
// (option 1 clears the loads of all 301 nodes and keeps the row count), the
// p-multipliers (flag 1 sets all 50 to 1.0), colours and pane switches, and
// the p-y output nodes. Everything else keeps its value.
void ApplyTextProjectData(const TextProjectData& data, ModelStore& store);

enum class TextProjectReadStatus {
  kDone,        // the model holds the file's values
  kCannotOpen,  // refused with ProjectFileMessage::kCannotOpen; the model is at the defaults
  // refused with ProjectFileMessage::kCannotReadVersion (a file that does not
  // parse) or kCannotReadFile (a value no model can hold); the model is at
  // the defaults
  kRefused,
};

struct TextProjectReadResult {
  TextProjectReadStatus Status = TextProjectReadStatus::kRefused;
  ProjectFileMessage Refusal = ProjectFileMessage::kNone;  // the message to show, kNone when read
  std::string Reason;  // what was wrong and where, for logs and tests
};

// Reads the text project file at `path` (a kit text, blanks around it
// ignored) into `store`.
TextProjectReadResult ReadTextInputFileLegacy(std::string_view path, ModelStore& store,
                                              const NewProjectServices& services = {});

// The same for the whole text of a file.
TextProjectReadResult ReadTextInputText(std::string_view text, ModelStore& store,
                                        const NewProjectServices& services = {});

// The bytes of the file at `path` (a kit text), up to `maxBytes`; false when
// it cannot be opened or read, or is longer than that.
bool ReadWholeFile(std::string_view path, std::string& bytes, std::size_t maxBytes);

// No text project file comes anywhere near this size (about 100 kB at most).
inline constexpr std::size_t kMaxTextProjectFileBytes = std::size_t{16} << 20;

}  // namespace quelmar
