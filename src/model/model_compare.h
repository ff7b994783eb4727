#pragma once
// Does the model still equal a stored file? Compares a version-2.0 binary
// project file, or a text project file (text_project_file.h), with the
// single-section form of the model item by item, and gives the code of the
// first item that differs (0 when all agree).
//
// Codes, in the order compared:
//   11 title, 12 job number, 13 design engineer, 14 client, 15 description
//      (the first 64 characters of the file's text; the date is not compared)
//   21 MaxLoadSteps, 22 MaxIterationsPerStep, 23 MaxDeflection,
//   24 ConvergenceTolerance, 25 InitialLoadStep, 26 PileElementCount,
//   27 UnitSystem
//   31 pile type, 32 section kind, 33..36 dimensions 1..4 (kind 6: 33, then
//   37 perimeter, 38 gross area, 39 second moment of area), 391 dimension 1
//   against the pile width of the p-y tools, 392 elastic modulus, 39 second
//   moment of area, 393 pile length, 394 ground slope, 395 pile batter,
//   396 pile top level and the plastic flag, 3961 segment option,
//   397 segment count, 3971 a point count, 398 / 399 length and plastic
//   moment (option 1), 3981 / 3991 the same (option 2), 3982 / 3992 a
//   curvature and its moment, 3991 pile-head condition, 3992 rotational spring
//   41 layer count, per layer 42 name, 43 under-water flag, 44 thickness,
//   45 category, 46 a material parameter
//   51 loading type, 52 load cycles, 531 / 532 / 533 pile-head loads,
//   54 distributed-load option, 55 row count, 561 node, 562..564 its values,
//   57 group-effect flag, 58 a p-multiplier
//   61 colour, 62..64 the three pane switches of a layer
//
// Integers compare exactly, texts as blank-padded texts. A real f of the file
// differs from the model's m when |f - m| / |m| > 0.001, or |f - m| > 0.001
// when m is 0; for the material parameters the divisor is |m| when |m| >
// 1e-5 and 1 otherwise.
//
// When every item agrees, the file's p-y output nodes become the model's
// (the one change a comparison makes).
#include <span>
#include <string>
#include <string_view>

#include "model/model_store.h"
#include "model/text_project_layout.h"

namespace quelmar {

enum class ModelCompareStatus {
  kCompared,            // Code holds the outcome
  kCannotOpen,          // the file cannot be opened; Message says so
  kUnreadable,          // the file ends early or holds an item or count it cannot hold
  kModelNotComparable,  // the model holds a count or node its single-section form cannot carry
};

struct ModelCompareResult {
  ModelCompareStatus Status = ModelCompareStatus::kCompared;
  int Code = 0;         // with kCompared: 0 all agree, else the first differing item
  std::string Message;  // for the user, with kCannotOpen
  std::string Reason;   // what was wrong and where, for logs and tests
};

inline constexpr std::string_view kCompareCannotOpenText = "Error in opening the input file";

// A version-2.0 binary project file at `path` (a kit text).
ModelCompareResult CompareProjectFileWithModel(std::string_view path, ModelStore& store);
ModelCompareResult CompareProjectFileBytesWithModel(std::span<const unsigned char> bytes,
                                                    ModelStore& store);

// A text project file at `path` (a kit text), or its whole text.
ModelCompareResult CompareTextProjectFileWithModel(std::string_view path, ModelStore& store);
ModelCompareResult CompareTextProjectWithModel(std::string_view text, ModelStore& store);

// The comparison itself: the items of a file against those of the model,
// with the model's pile width for code 391.
int CompareTextProjectData(const TextProjectData& file, const TextProjectData& model,
                           double modelPileWidth);

bool RealValuesDiffer(double fileValue, double modelValue);
bool ParameterValuesDiffer(double fileValue, double modelValue);
// Blank-padded: the shorter text is taken with blanks to the longer's length.
bool TextsDiffer(std::string_view fileText, std::string_view modelText);

}  // namespace quelmar
