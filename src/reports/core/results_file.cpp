/*
 * Turns the last analysis into a fixed-column text file beside the project. WriteResultsFile first
 * asks whether a report is allowed, then has ComposeResultsFile build the whole text in memory,
 * and only then touches the disk. The text starts with the title block and paths, goes on with the
 * case and unit counts and the case names, and ends with one table per load case. Failures come
 * back as a status and a message for the caller to show; nothing is displayed here.
 */
#include "reports/core/results_file.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "kit/base/cp1252.h"
#include "kit/base/edit_descriptor.h"
#include "kit/base/trim_text.h"
#include "model/project_paths.h"
#include "model/text_helpers.h"
#include "reports/core/path_folder.h"
#include "reports/core/record_writer.h"
#include "reports/core/report_checks.h"
#include "views/core/written_numbers.h"

namespace quelmar {

namespace {

// Thirteen columns of 20 make a row of 260 characters, or 262 bytes with its line end.
constexpr int kColumnWidth = 20;
constexpr int kColumnCount = 13;

// An integer written "(I4)" and moved to the left of its 4 characters.
std::string LeftInteger4(long long value) {
  // The field "   7" becomes "7   ", so two such integers in a row start at columns 1 and 5.
  return ReportLeftCell(FormatIntegerField(value, "(I4)"), 4);
}

// A text longer than 20 characters is cut, so columns stay aligned whatever a cell holds.
void AppendCell(std::string& row, std::string_view text) {
  row += ReportLeftCell(text, kColumnWidth);
}

// The hot path of the file (a value per cell of up to 100 x 301 rows): the
// descriptor is parsed once and the field buffer reused.
void AppendValue(std::string& row, double value) {
  // Initialised on the first call only, and by one thread even if several arrive together.
  static const EditDescriptor kValue = [] {
    EditDescriptor d;
    ParseEditDescriptor("(ES15.5)", d);
    return d;
  }();
  // One buffer per thread keeps its capacity between calls, so repeated cells need not allocate
  // and threads do not share it.
  thread_local std::string field;
  // A negative value written as zero goes without its sign.
  if (std::signbit(value)) value = UnsignedIfWrittenZero(value, "(ES15.5)");
  FormatReal(value, kValue, field);
  // The formatted field is 15 wide; its leading blanks go and the cell is padded on the right to
  // 20.
  AppendCell(row, field);
}

std::string Heading(std::string_view name, const UnitLabel& label) {
  return std::string(name) + " (" + FileUnitLabel(label) + ")";
}

std::string CreateFailureText(std::string_view projectFolder) {
  std::string head = "Quelmar cannot save or update the current analysis file in this folder - ";
  head += TrimBlanks(projectFolder);
  head += "\r\r";
  head +=
      "This usually happens when the file is located under C:\\Program Files or another protected "
      "Windows folder.";
  head += "\r\r";
  head +=
      "Please use Save As and save the current analysis file into another folder, such as "
      "Documents, Desktop, or a project folder.";
  // The limit applies before the closing instruction is added, so a very long folder name can
  // shorten the advice above but never removes that last sentence.
  if (head.size() > 500) head.resize(500);
  std::string text(TrimBlanks(head));
  text += "\r\r";
  text += "Press OK to continue, then use Save As to choose another folder.";
  return text;
}

// A header text on one line: a line break held in a title or a path (from
// a project written before single-line fields refused them) would shift
// every line after it.
std::string OneLine(std::string_view text) {
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;  // CR LF: one blank
    // A lone carriage return or line feed also becomes one blank, so "A", CR, LF, "B" gives "A B".
    // A break at the very end turns into a blank that the final trim removes.
    line += text[i] == '\r' || text[i] == '\n' ? ' ' : text[i];
  }
  return std::string(TrimTrailingBlanks(line));
}

}  // namespace

// Needs a store with results in it; the caller checks that. Counts are clamped to the table sizes,
// so the loops stay within the arrays.
std::string ComposeResultsFile(const ModelStore& store, const UnitTable& units,
                               std::string_view openedProjectPath, std::string_view projectFolder) {
  const ProjectTitleBlock& title = store.TitleBlock;
  // A copy, because the text is normalised in place and the store is read-only here.
  FixedText<1280> description = title.Description;
  NormaliseTextToAscii(description);

  RecordWriter out;
  out.Line(OneLine(title.Title.Trimmed()));
  out.Line(OneLine(title.JobNumber.Trimmed()));
  out.Line(OneLine(title.DesignEngineer.Trimmed()));
  out.Line(OneLine(title.Client.Trimmed()));
  out.Line(OneLine(title.Date.Trimmed()));
  out.Line(description.Trimmed());
  out.Line(OneLine(TrimTrailingBlanks(openedProjectPath)));
  out.Line(OneLine(TrimTrailingBlanks(projectFolder)));
  out.Line("Quelmar Analysis Results");

  const int cases = std::clamp(store.LoadCases.Count, 0, kMaxLoadCases);
  // The case count and the unit system share one line; the count is the clamped one, so it matches
  // the names and tables that follow.
  out.Line(LeftInteger4(cases) + LeftInteger4(store.Options.UnitSystem));
  for (int n = 1; n <= cases; ++n) out.Line("Load Case " + std::to_string(n));

  const int elements = std::clamp(store.Options.PileElementCount, 0, kMaxElements);
  const int nodes = elements + 1;

  // The order here must match the order of the cells appended for each row below. Rotation comes
  // last, and its unit is fixed because radians are never converted.
  const std::array<std::string, kColumnCount> headings = {
      "Node",
      Heading("Y Coord", units.LengthLabel),
      Heading("Deflection", units.LengthLabel),
      Heading("BM", units.MomentLabel),
      Heading("SF", units.ForceLabel),
      Heading("SR", units.LineLoadLabel),
      Heading("Pu", units.LineLoadLabel),
      Heading("Ks", units.SpringModulusLabel),
      Heading("EI", units.BendingStiffnessCaretLabel),
      Heading("SigmaV", units.StressLabel),
      Heading("SigmaVe", units.StressLabel),
      Heading("SigmaW", units.StressLabel),
      "Rot (rad)",
  };
  std::string headingLine;
  for (const std::string& h : headings) AppendCell(headingLine, h);

  const ResultStore& r = store.Results;
  // One string serves all rows; clearing it usually keeps the reserved space.
  std::string row;
  row.reserve(kColumnWidth * kColumnCount);
  for (int n = 1; n <= cases; ++n) {
    // Each table opens with its case number and its row count.
    out.Line(LeftInteger4(n) + LeftInteger4(nodes));
    out.Line(headingLine);
    for (int j = 1; j <= nodes; ++j) {
      // With 50 elements, row 51 reads node entry 50 and element entry 49; with none, the single
      // row reads element entry 0.
      const int i = j - 1;  // node entry, 0 at the pile head
      // The last node has no element below it: it shows the last element's.
      const int element = std::max(0, j == nodes ? nodes - 2 : i);
      row.clear();
      AppendCell(row, FormatIntegerField(j, "(I20)"));
      AppendValue(row, store.NodeDepths(i) * units.LengthToDisplay);
      AppendValue(row, r.Deflection(n)(i) * units.LengthToDisplay);
      AppendValue(row, r.BendingMoment(n)(i) * units.MomentToDisplay);
      AppendValue(row, r.ShearForce(n)(i) * units.ForceToDisplay);
      AppendValue(row, r.SoilReaction(n)(i) * units.LineLoadToDisplay);
      AppendValue(row, r.UltimateResistance(n)(i) * units.LineLoadToDisplay);
      AppendValue(row, r.SpringStiffness(n)(i) * units.SpringModulusToDisplay);
      AppendValue(row, r.BendingStiffness(n)(element) * units.BendingStiffnessToDisplay);
      // The three soil stresses depend on the node but not on the load case, so every table
      // repeats the same values.
      AppendValue(row, r.TotalVerticalStress(i) * units.StressToDisplay);
      AppendValue(row, r.EffectiveVerticalStress(i) * units.StressToDisplay);
      AppendValue(row, r.PorePressure(i) * units.StressToDisplay);
      AppendValue(row, r.Rotation(n)(i));
      out.Line(row);
    }
  }
  return out.Bytes();
}

ResultsFileOutcome WriteResultsFile(const ModelStore& store, const UnitTable& units,
                                    const std::filesystem::path& projectFile,
                                    const std::filesystem::path& openedProjectPath) {
  ResultsFileOutcome outcome;
  const std::string refusal = ReportRefusal(store, projectFile);
  if (!refusal.empty()) {
    // Repeats the first test of ReportRefusal to learn which of its two reasons applied; the order
    // of the tests there and here must stay the same.
    outcome.Status = store.ResultsAvailable != 1 ? kResultsFileNoResults : kResultsFileNoProject;
    outcome.MessageTitle = "Warning";
    outcome.MessageText = refusal;
    return outcome;
  }
  outcome.File = ProjectFileWithSuffix(projectFile, ".Out");
  // The folder comes from the current project file, while the path line in the header comes from
  // the path the project was opened with; the two may differ.
  const std::string folder = GetPathFolder(KitTextFromPath(projectFile));
  const std::string bytes =
      ComposeResultsFile(store, units, KitTextFromPath(openedProjectPath), folder);

  const TextFileSave save = SaveTextFile(outcome.File, bytes);
  // On success the status keeps its initial value and the message stays empty.
  if (save.Saved) return outcome;
  outcome.MessageTitle = "Warning";
  // A temporary file that could not be created points to the folder, so the message suggests
  // another one. Later failures carry the system's reason instead.
  if (!save.Created) {
    outcome.Status = kResultsFileNotCreated;
    outcome.MessageText = CreateFailureText(folder);
  } else {
    outcome.Status = kResultsFileNotWritten;
    outcome.MessageText = "The results file " + KitTextFromPath(outcome.File) +
                          " could not be written: " + save.Reason +
                          ". Any earlier results file is left as it was.";
  }
  return outcome;
}

}  // namespace quelmar
