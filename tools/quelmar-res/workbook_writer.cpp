/*
 * Turns parsed results into an xlsx workbook through libxlsxwriter. WriteResultsWorkbook creates
 * the book under a temporary name, has one helper fill the project sheet and another add a sheet
 * per load case, then closes the book and renames the file. The helpers return nothing; they share
 * one Errors object, which is checked only after the close.
 */
#include "workbook_writer.h"

#include <unistd.h>
#include <xlsxwriter.h>

#include <system_error>

namespace quelmar {

// Paired by index with ResultsFileContents::header, so the order here must follow the header
// lines.
const char* const kProjectSheetLabels[kResultsHeaderLines] = {
    "Title",       "Job Number",   "Design Engineer", "Client", "Date",
    "Description", "Project File", "Project Folder",  "Results"};

namespace {

// The first failure of a run of libxlsxwriter calls.
struct Errors {
  lxw_error first = LXW_NO_ERROR;
  // Later failures are ignored, so the text returned to the caller names the earliest one.
  void Note(lxw_error e) {
    if (first == LXW_NO_ERROR) first = e;
  }
};

void WriteProjectSheet(lxw_workbook* book, const ResultsFileContents& contents, Errors& errors) {
  lxw_worksheet* sheet = workbook_add_worksheet(book, "Project");
  if (sheet == nullptr) {
    errors.Note(LXW_ERROR_MEMORY_MALLOC_FAILED);
    return;
  }
  worksheet_set_column(sheet, 0, 0, 18, nullptr);
  worksheet_set_column(sheet, 1, 1, 60, nullptr);
  for (int i = 0; i < kResultsHeaderLines; ++i) {
    auto row = static_cast<lxw_row_t>(i);
    errors.Note(worksheet_write_string(sheet, row, 0, kProjectSheetLabels[i], nullptr));
    // An empty header line leaves its cell empty.
    if (!contents.header[i].empty())
      errors.Note(worksheet_write_string(sheet, row, 1, contents.header[i].c_str(), nullptr));
  }
}

void WriteCaseSheet(lxw_workbook* book, const ResultsCaseTable& table, Errors& errors) {
  // Sheet names must be unique within a workbook, so a repeated caseNumber makes the add return
  // null and the whole export fail.
  std::string name = "Load Case " + std::to_string(table.caseNumber);
  lxw_worksheet* sheet = workbook_add_worksheet(book, name.c_str());
  if (sheet == nullptr) {
    errors.Note(LXW_ERROR_MEMORY_MALLOC_FAILED);
    return;
  }
  worksheet_set_column(sheet, 0, kResultsColumns - 1, 16, nullptr);
  for (int c = 0; c < kResultsColumns; ++c)
    errors.Note(worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c),
                                       table.headings[c].c_str(), nullptr));
  // Sheet row 0 holds the headings, hence j + 1: rows[0] lands in the row Excel shows as 2.
  for (std::size_t j = 0; j < table.rows.size(); ++j)
    for (int c = 0; c < kResultsColumns; ++c)
      errors.Note(worksheet_write_number(sheet, static_cast<lxw_row_t>(j + 1),
                                         static_cast<lxw_col_t>(c), table.rows[j][c], nullptr));
}

}  // namespace

std::string WriteResultsWorkbook(const ResultsFileContents& contents,
                                 const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  // With process id 412, "out.xlsx" becomes "out.xlsx.412.tmp" in the same directory, which keeps
  // the rename within one file system.
  fs::path temp = path;
  temp += "." + std::to_string(getpid()) + ".tmp";
  lxw_workbook* book = workbook_new(temp.c_str());
  if (book == nullptr) return "out of memory";
  Errors errors;
  WriteProjectSheet(book, contents, errors);
  for (const ResultsCaseTable& table : contents.cases) WriteCaseSheet(book, table, errors);
  // Needed even after a noted error, since returning earlier would leak the book.
  lxw_error closed = workbook_close(book);  // writes the file and frees the workbook
  std::error_code ec;
  if (errors.first != LXW_NO_ERROR || closed != LXW_NO_ERROR) {
    fs::remove(temp, ec);
    return lxw_strerror(errors.first != LXW_NO_ERROR ? errors.first : closed);
  }
  fs::rename(temp, path, ec);
  if (ec) {
    // The message is built before the remove below overwrites ec.
    std::string why = "cannot replace the workbook: " + ec.message();
    fs::remove(temp, ec);
    return why;
  }
  return {};
}

}  // namespace quelmar
