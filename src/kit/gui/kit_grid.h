#pragma once
// The grid control: a table whose columns take their kinds from a
// column-template dialog, with the cells' exact values, states and colours
// kept beside what the table shows.
#include <QAbstractItemDelegate>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <string>
#include <vector>

#include "kit/gui/kit_internal.h"

namespace quelmar::kit {

enum class GridKind { kText, kInteger, kReal, kCheck, kCombo, kButton };

struct GridColumn {
  GridKind kind = GridKind::kReal;
  bool fromTemplate = false;
  QString heading;
  int width = 80;
  std::string format;
  bool hasRange = false;
  double lo = 0.0;
  double hi = 0.0;
  std::vector<std::string> items;  // combo items, trimmed kit texts
  std::string buttonLabel;
  int fg = -1;
  int bg = -1;
};

enum class CellContent { kBlank, kText, kNumber, kCheck, kOption };

struct GridCell {
  CellContent content = CellContent::kBlank;
  std::string text;    // what a text or number cell shows (kit text)
  double value = 0.0;  // a number cell's value
  bool exact = false;  // value is exactly what was put (not typed)
  int check = 0;
  int option = 0;
  int state = 1;
  int fg = -1;
  int bg = -1;
};

struct GridRow {
  std::vector<GridCell> cells;
  int fg = -1;
  int bg = -1;
};

class KitGrid : public QTableWidget {
 public:
  KitGrid(KitDialog* dialog, int id, QWidget* parent);

  int id;
  QPointer<KitDialog> dialog;
  std::vector<GridColumn> columns;
  std::vector<GridRow> rows;
  std::vector<std::string> rowLabels;  // "" shows the row number
  QString cornerHeading = "No";        // drawn in the corner above the row labels
  int labelMinWidth = -1;              // the design's width of the row labels, -1 none
  int maxRows = 100;
  int flags = 0;
  int lineColour = -1;
  Qt::KeyboardModifiers headerModifiers = Qt::NoModifier;

  int ColumnCount() const { return static_cast<int>(columns.size()); }
  int RowCount() const { return static_cast<int>(rows.size()); }
  void SetColumns(std::vector<GridColumn> cols);
  void SetRowCount(int n);
  // The cell, 1-based; null (error 38) outside the grid.
  GridCell* Cell(int col, int row);
  const GridColumn* Column(int col) const;
  void RefreshCell(int col, int row);
  void RefreshRowLabel(int row);
  void RefreshAll();
  // What the cell shows as text (a number as formatted, a combo's item, a
  // button's label, "" for a check box).
  std::string ShownText(int col, int row) const;
  // Number put into a cell: shown with fmt, else the column's format, else
  // the kit default.
  void PutNumber(int col, int row, double x, std::string_view fmt);
  // The user's edits: false when the entry is refused (the cell reverts).
  bool CommitText(int col, int row, const QString& text);
  void CommitOption(int col, int row, int option);
  void CommitCheck(int col, int row, int on);
  void InsertRows(int row, int n);
  void DeleteRows(int row, int n);
  void SortRows(int col);
  bool SaveCsv(const std::string& path);
  void SetLineColour(int rgb);
  void SetHeading(int col, const QString& heading);
  void SetCornerHeading(const QString& heading);

  // Column widths follow the contents: each column is as wide as the widest
  // of its heading and what its cells show (at least the design's width),
  // and the columns share out any room the grid has beyond that. Where the
  // grid has less room, the columns first give back what the design's
  // widths add beyond their texts, so that no column is cut while a wide
  // empty one could make room. The fit
  // runs once the puts of one handler are done; FitNow does it at once.
  void FitNow();
  // The width the contents ask for (col 0: the row labels), after FitNow.
  int NaturalWidth(int col) const;
  // The pixels a text takes in a cell or, for a heading, in the header.
  int CellTextWidth(const QString& text) const;
  int HeadingTextWidth(const QString& text) const;

  // The user's edit in an open cell editor taken as if Enter were pressed;
  // false when no editor is open.
  bool CommitOpenEdit();
  void EditorOpened(QWidget* editor, int col, int row);
  bool IsOpenEditor(const QWidget* editor) const { return editor != nullptr && editor == editor_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Typing never moves the current cell to a cell whose text starts with
  // what was typed: keys typed on a read-only cell are dropped, and would
  // otherwise go on into the cell found.
  void keyboardSearch(const QString&) override {}
  bool viewportEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void commitData(QWidget* editor) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  void RaiseCommitted(int col, int row);
  void RaiseCellEvent(int col, int row, int subCode);
  void RaiseLeft(int col, int row);
  void ScheduleFit();
  void SpreadColumns();
  void PaintCorner(QWidget* corner);

  bool fitPending_ = false;
  std::vector<int> natural_;  // [0] the row labels, then each column
  std::vector<int> least_;    // the same without the design's widths
  QPointer<QWidget> corner_;
  QPointer<QWidget> editor_;
  int editCol_ = 0;
  int editRow_ = 0;
};

// Commits the edit open in any grid, before a push button, menu command,
// tab change or close acts on what the grid holds.
void CommitGridEdits();

int PackCell(int col, int row);

// The kinds and headings of a grid's columns from a column-template
// dialog. False when the template cannot be read.
bool ReadGridColumns(int templateId, std::vector<GridColumn>& out, QString& why);

}  // namespace quelmar::kit
