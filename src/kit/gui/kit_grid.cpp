/*
 * Keeps a table's contents in its own rows and columns and mirrors them into the items of a
 * QTableWidget, which serve only for display. Program writes and user entries both change a
 * GridCell first and then call RefreshCell; user entries also raise a kit event, while QuietPut
 * silences the signals that the mirroring itself sets off. Cells are counted from 1 here and from
 * 0 in Qt, so the shift happens wherever the two meet. An open cell editor is tracked by the grid,
 * so that a commit or close arriving late or twice has no effect. Changes that may affect widths
 * request one queued fit, which measures the texts and then shares out the viewport's width.
 */
#include "kit/gui/kit_grid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyleOptionHeader>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "kit/base/binary_file.h"
#include "kit/base/cp1252.h"
#include "kit/base/kit_error.h"
#include "kit/base/number_text.h"
#include "kit/base/safe_save.h"
#include "kit/base/text_scan.h"
#include "kit/base/trim_text.h"
#include "kit/gui/gui_errors.h"

namespace quelmar::kit {

// Packs a cell into one int: column 2, row 5 gives 2 * 262144 + 5 = 524293. Rows must stay below
// 262144 or they would run into the column, and columns up to 8191 still fit a 32-bit int.
int PackCell(int col, int row) { return col * 262144 + row; }

namespace {

// The grids whose cell editor is open, for CommitGridEdits.
std::vector<QPointer<KitGrid>>& EditingGrids() {
  // EditorOpened adds a grid and closeEditor takes it off again. The guarded pointers turn null if
  // a grid is destroyed while listed.
  static std::vector<QPointer<KitGrid>> grids;
  return grids;
}

// A little air beside a cell's or heading's text, past the style's margins.
constexpr int kCellAir = 6;

bool IsNumeric(GridKind k) { return k == GridKind::kInteger || k == GridKind::kReal; }

// A typed entry read without touching the error the program may read next.
bool ParseTyped(const std::string& text, double& x) {
  // Blanks and tabs are dropped as in a dialog field, but an empty text gets no special treatment;
  // CommitText deals with blank entries before it calls this.
  std::string packed;
  for (char c : text)
    if (c != ' ' && c != '\t') packed.push_back(c);
  int saved = InfoError();
  bool ok = IStringToDouble(packed, x);
  InfoError();
  if (saved != 0) RecordKitError(saved);
  return ok;
}

// Links Qt's editing and painting to the grid's own cells. Values are read from and committed to
// the grid, not the item model, so the checks and events of CommitText and CommitOption cannot be
// bypassed by an editor.
class KitGridDelegate : public QStyledItemDelegate {
 public:
  explicit KitGridDelegate(KitGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    const GridColumn* col = grid_->Column(index.column() + 1);
    if (col != nullptr && col->kind == GridKind::kCombo) {
      auto* combo = new QComboBox(parent);
      for (const auto& item : col->items) combo->addItem(ToQ(item));
      // An editor must be announced here, or IsOpenEditor would not recognise it and its value
      // would be dropped.
      grid_->EditorOpened(combo, index.column() + 1, index.row() + 1);
      return combo;
    }
    // These kinds have no editor: a check changes through its box and a button through a click.
    if (col != nullptr && (col->kind == GridKind::kCheck || col->kind == GridKind::kButton))
      return nullptr;
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (editor != nullptr) grid_->EditorOpened(editor, index.column() + 1, index.row() + 1);
    return editor;
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    int col = index.column() + 1;
    int row = index.row() + 1;
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
      const GridCell* cell = grid_->Cell(col, row);
      // Options count from 1, so option 0 becomes index -1, which shows no choice in the combo.
      // setModelData adds the 1 back.
      combo->setCurrentIndex(
          cell != nullptr && cell->content == CellContent::kOption ? cell->option - 1 : -1);
      return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
      // The text comes from ShownText, which CommitText compares with later to see whether
      // anything was typed.
      edit->setText(ToQ(grid_->ShownText(col, row)));
      return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
  }

  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    // Only the open editor gives a value (see KitGrid::commitData).
    if (!index.isValid() || !grid_->IsOpenEditor(editor)) return;
    int col = index.column() + 1;
    int row = index.row() + 1;
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
      grid_->CommitOption(col, row, combo->currentIndex() + 1);
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
      // The result is not needed: after a refusal CommitText has already restored the display.
      grid_->CommitText(col, row, edit->text());
    }
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    // Reads rows directly with its own bounds test. Cell() would record an error for a missing
    // row, and painting must not leave one for the program to find.
    const GridColumn* col = grid_->Column(index.column() + 1);
    const GridCell* cell =
        grid_->rows.size() > static_cast<std::size_t>(index.row()) && col != nullptr
            ? &grid_->rows[static_cast<std::size_t>(index.row())]
                   .cells[static_cast<std::size_t>(index.column())]
            : nullptr;
    // A button cell is drawn as a push button over the whole cell, greyed unless its state is 1.
    // In state 3 it is hidden and takes the ordinary path, where its item has no text.
    if (col != nullptr && col->kind == GridKind::kButton && cell != nullptr && cell->state != 3) {
      QStyleOptionButton b;
      b.rect = option.rect.adjusted(1, 1, -1, -1);
      b.text = ToQ(grid_->ShownText(index.column() + 1, index.row() + 1));
      b.state = QStyle::State_Raised;
      if (cell->state == 1) b.state |= QStyle::State_Enabled;
      grid_->style()->drawControl(QStyle::CE_PushButton, &b, painter, grid_);
      return;
    }
    QStyledItemDelegate::paint(painter, option, index);
  }

 private:
  KitGrid* grid_;
};

}  // namespace

KitGrid::KitGrid(KitDialog* dialog, int id, QWidget* parent)
    : QTableWidget(parent), id(id), dialog(dialog) {
  setItemDelegate(new KitGridDelegate(this));
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  // Header click signals carry no modifier keys, so the filter notes them from the mouse events
  // beforehand.
  horizontalHeader()->viewport()->installEventFilter(this);
  verticalHeader()->viewport()->installEventFilter(this);
  verticalHeader()->setSectionsClickable(true);
  horizontalHeader()->setSectionsClickable(true);
  // A cell shows its text on one line; the columns are made wide enough.
  setWordWrap(false);
  // Qt offers no accessor for the corner button, so it is picked out as a direct child that is a
  // button. It may be null, which the uses of corner_ allow for.
  corner_ = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
  if (corner_ != nullptr) corner_->installEventFilter(this);

  connect(this, &QTableWidget::currentCellChanged, this, [this](int cr, int cc, int pr, int pc) {
    if (Quiet() || this->dialog == nullptr || this->dialog->unloaded) return;
    // Moves from or to no cell, as when the grid is first entered or emptied, are not reported.
    if (cr < 0 || cc < 0 || pr < 0 || pc < 0) return;
    WindowMessage m;
    m.win = this->dialog->id;
    m.value2 = this->id;
    m.value3 = 0;
    // The cell left goes in x and the cell entered in y. Moving from column 1 to column 2 in row 1
    // sends 262145 and 524289.
    m.x = PackCell(pc + 1, pr + 1);
    m.y = PackCell(cc + 1, cr + 1);
    Raise(10, m);
  });
  connect(this, &QTableWidget::cellClicked, this, [this](int r, int c) {
    if (Quiet() || this->dialog == nullptr || this->dialog->unloaded) return;
    const GridColumn* col = Column(c + 1);
    const GridCell* cell = Cell(c + 1, r + 1);
    // Only an enabled button cell answers a click with event 19; a click elsewhere has done its
    // work by moving the current cell.
    if (col == nullptr || cell == nullptr || col->kind != GridKind::kButton || cell->state != 1)
      return;
    WindowMessage m;
    m.win = this->dialog->id;
    m.value1 = this->id;
    m.x = c + 1;
    m.y = r + 1;
    Raise(19, m);
  });
  connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    // Each RefreshCell changes items too, and without this test its own writes would come back as
    // entries of the user.
    if (Quiet()) return;
    int col = item->column() + 1;
    int row = item->row() + 1;
    GridCell* cell = Cell(col, row);
    if (cell == nullptr) return;
    QVariant state = item->data(Qt::CheckStateRole);
    // Cells without a check box carry no check state, so their text and colour changes end here.
    if (!state.isValid()) return;
    int on = state.toInt() == Qt::Checked ? 1 : 0;
    // An item also signals changes that leave its box alone; an unchanged check is not committed
    // again.
    if (cell->content == CellContent::kCheck && cell->check == on) return;
    CommitCheck(col, row, on);
  });
  connect(verticalHeader(), &QHeaderView::sectionClicked, this, [this](int i) {
    // Row label clicks are reported only with flag 0x4, column heading clicks below only with 0x2.
    // The 0 in x or y tells the program which heading was meant, and Shift puts 2 into value2.
    if (Quiet() || (flags & 0x4) == 0 || this->dialog == nullptr) return;
    WindowMessage m;
    m.win = this->dialog->id;
    m.value1 = this->id;
    m.x = 0;
    m.y = i + 1;
    m.value2 = (headerModifiers & Qt::ShiftModifier) ? 2 : 0;
    Raise(19, m);
  });
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int i) {
    if (Quiet() || (flags & 0x2) == 0 || this->dialog == nullptr) return;
    WindowMessage m;
    m.win = this->dialog->id;
    m.value1 = this->id;
    m.x = i + 1;
    m.y = 0;
    m.value2 = (headerModifiers & Qt::ShiftModifier) ? 2 : 0;
    Raise(19, m);
  });
}

// Paints the corner in place of Qt's button and notes the modifier keys of header clicks. Filters
// run before the header handles the event, so the keys are current when sectionClicked fires.
bool KitGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched == corner_ && event->type() == QEvent::Paint) {
    PaintCorner(corner_);
    // Consuming the event keeps Qt from drawing its own button over the heading.
    return true;
  }
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)
    headerModifiers = static_cast<QMouseEvent*>(event)->modifiers();
  return QTableWidget::eventFilter(watched, event);
}

void KitGrid::keyPressEvent(QKeyEvent* event) {
  // Space presses a button cell, as a click does.
  if (event->key() == Qt::Key_Space && currentRow() >= 0 && currentColumn() >= 0) {
    const GridColumn* col = Column(currentColumn() + 1);
    if (col != nullptr && col->kind == GridKind::kButton) {
      // Sending the same signal as a click applies the same tests, so a disabled button cell
      // swallows Space without raising anything.
      emit cellClicked(currentRow(), currentColumn());
      return;
    }
  }
  QTableWidget::keyPressEvent(event);
}

// Returns null for a column outside 1 to ColumnCount() and, unlike Cell, records no error, so it
// suits painting and key handling.
const GridColumn* KitGrid::Column(int col) const {
  if (col < 1 || col > ColumnCount()) return nullptr;
  return &columns[static_cast<std::size_t>(col - 1)];
}

// The checked way to a cell: a position outside the grid records kErrGridCell and gives null. The
// pointer lasts only until the rows or columns are resized.
GridCell* KitGrid::Cell(int col, int row) {
  if (col < 1 || col > ColumnCount() || row < 1 || row > RowCount()) {
    RecordKitError(kErrGridCell);
    return nullptr;
  }
  return &rows[static_cast<std::size_t>(row - 1)].cells[static_cast<std::size_t>(col - 1)];
}

// Replaces the column definitions while existing rows keep their cells by position: going from 3
// columns to 5 adds two blank cells to each row, and going to 2 drops the third.
void KitGrid::SetColumns(std::vector<GridColumn> cols) {
  QuietPut quiet;
  columns = std::move(cols);
  setColumnCount(ColumnCount());
  for (int c = 0; c < ColumnCount(); ++c) {
    const GridColumn& col = columns[static_cast<std::size_t>(c)];
    QString heading = col.heading;
    // Line breaks in headings may be carriage returns, which Qt needs as newlines. The column
    // keeps the heading as given.
    heading.replace(QChar('\r'), QChar('\n'));
    setHorizontalHeaderItem(c, new QTableWidgetItem(heading));
    if (col.width > 0) setColumnWidth(c, col.width);
  }
  // The cells must match the columns before the refresh, which indexes each row by column.
  for (GridRow& r : rows) r.cells.resize(columns.size());
  RefreshAll();
  ScheduleFit();
}

void KitGrid::SetHeading(int col, const QString& heading) {
  if (col < 1 || col > ColumnCount()) return;
  columns[static_cast<std::size_t>(col - 1)].heading = heading;
  QString shown = heading;
  shown.replace(QChar('\r'), QChar('\n'));
  QuietPut quiet;
  setHorizontalHeaderItem(col - 1, new QTableWidgetItem(shown));
  ScheduleFit();
}

void KitGrid::SetCornerHeading(const QString& heading) {
  // The corner has no item of its own; PaintCorner reads this text, and the fit may have to widen
  // the row labels for it.
  cornerHeading = heading;
  if (corner_ != nullptr) corner_->update();
  ScheduleFit();
}

// Holds the count between 0 and maxRows and keeps rows, rowLabels and Qt's table at the same
// length, which the other methods rely on when indexing.
void KitGrid::SetRowCount(int n) {
  QuietPut quiet;
  n = std::clamp(n, 0, maxRows);
  // Taken before the resize, so that only added rows are refreshed: from 3 to 5 these are rows 4
  // and 5.
  int old = RowCount();
  rows.resize(static_cast<std::size_t>(n));
  rowLabels.resize(static_cast<std::size_t>(n));
  for (GridRow& r : rows) r.cells.resize(columns.size());
  setRowCount(n);
  for (int row = old + 1; row <= n; ++row) {
    RefreshRowLabel(row);
    for (int col = 1; col <= ColumnCount(); ++col) RefreshCell(col, row);
  }
}

// Gives the text a cell displays, or an empty string outside the grid without recording an error.
// Painting, editing, sorting, saving and measuring use it, so they agree on what is shown. It does
// not look at the hidden state.
std::string KitGrid::ShownText(int col, int row) const {
  if (col < 1 || col > ColumnCount() || row < 1 || row > RowCount()) return {};
  const GridColumn& column = columns[static_cast<std::size_t>(col - 1)];
  const GridCell& cell =
      rows[static_cast<std::size_t>(row - 1)].cells[static_cast<std::size_t>(col - 1)];
  switch (cell.content) {
    case CellContent::kText:
    case CellContent::kNumber: return cell.text;
    case CellContent::kOption:
      // An option beyond the column's items, 0 included, shows as empty instead of reading past
      // the list.
      if (cell.option >= 1 && cell.option <= static_cast<int>(column.items.size()))
        return column.items[static_cast<std::size_t>(cell.option - 1)];
      return {};
    case CellContent::kCheck: return {};
    case CellContent::kBlank: break;
  }
  // A blank button cell falls back on the column's label, so a button need not be filled in for
  // each row.
  return column.kind == GridKind::kButton ? column.buttonLabel : std::string();
}

void KitGrid::RefreshRowLabel(int row) {
  QuietPut quiet;
  const std::string& label = rowLabels[static_cast<std::size_t>(row - 1)];
  // Rows without a label show their number, which depends on their position. That is why inserting
  // and deleting refresh the labels of the whole grid.
  QString text = label.empty() ? QString::number(row) : ToQ(label);
  setVerticalHeaderItem(row - 1, new QTableWidgetItem(text));
  ScheduleFit();
}

// Carries a cell's content, state and colours over to its Qt item. It has to follow each change to
// a cell, and it stays quiet because the item's change signal would otherwise look like a user's
// entry.
void KitGrid::RefreshCell(int col, int row) {
  if (col < 1 || col > ColumnCount() || row < 1 || row > RowCount()) return;
  QuietPut quiet;
  const GridColumn& column = columns[static_cast<std::size_t>(col - 1)];
  const GridRow& r = rows[static_cast<std::size_t>(row - 1)];
  const GridCell& cell = r.cells[static_cast<std::size_t>(col - 1)];
  QTableWidgetItem* item = this->item(row - 1, col - 1);
  // Items are created when first needed, so growing the grid needs no separate setup.
  if (item == nullptr) {
    item = new QTableWidgetItem;
    setItem(row - 1, col - 1, item);
  }
  // A blank cell in a check column appears as an unchecked box, so the user can tick it without
  // the program filling it first.
  bool checkCell = cell.content == CellContent::kCheck ||
                   (column.kind == GridKind::kCheck && cell.content == CellContent::kBlank);
  bool hidden = cell.state == 3;
  // Button captions are drawn by the delegate, so the item's own text stays empty and does not
  // show beneath them.
  item->setText(hidden || checkCell || column.kind == GridKind::kButton ? QString()
                                                                        : ToQ(ShownText(col, row)));
  if (checkCell && !hidden) {
    item->setData(Qt::CheckStateRole, cell.check != 0 ? Qt::Checked : Qt::Unchecked);
  } else {
    // An invalid value removes the box altogether, whereas Qt::Unchecked would show an empty one.
    item->setData(Qt::CheckStateRole, QVariant());
  }
  bool pressable = checkCell || column.kind == GridKind::kCombo || column.kind == GridKind::kButton;
  Qt::ItemFlags f = Qt::ItemIsSelectable;
  // State 1 is usable, 2 is read-only, 3 hidden and 0 disabled. The flags enforce this: without
  // the editable or checkable flag Qt offers no way to change the cell.
  switch (cell.state) {
    case 1:
      f |= Qt::ItemIsEnabled;
      if (checkCell)
        f |= Qt::ItemIsUserCheckable;
      else if (column.kind != GridKind::kButton)
        f |= Qt::ItemIsEditable;
      break;
    case 2:
      // Read-only: a text stays readable; what would be pressed is inert.
      if (!pressable) f |= Qt::ItemIsEnabled;
      break;
    case 3: f = Qt::NoItemFlags; break;
    default: break;  // 0: disabled, greyed
  }
  item->setFlags(f);
  item->setTextAlignment(cell.content == CellContent::kNumber ? Qt::AlignRight | Qt::AlignVCenter
                                                              : Qt::AlignLeft | Qt::AlignVCenter);
  // The cell's own colour wins, then the row's, then the column's, with -1 meaning none. A cell at
  // -1 in a coloured row takes the row's colour even if the column has one.
  int fg = cell.fg != -1 ? cell.fg : r.fg != -1 ? r.fg : column.fg;
  int bg = cell.bg != -1 ? cell.bg : r.bg != -1 ? r.bg : column.bg;
  if (fg != -1)
    item->setForeground(ColourOf(fg));
  else
    item->setData(Qt::ForegroundRole, QVariant());
  if (bg != -1)
    item->setBackground(ColourOf(bg));
  else
    item->setData(Qt::BackgroundRole, QVariant());
  ScheduleFit();
}

void KitGrid::RefreshAll() {
  for (int row = 1; row <= RowCount(); ++row) {
    RefreshRowLabel(row);
    for (int col = 1; col <= ColumnCount(); ++col) RefreshCell(col, row);
  }
}

// The program's way to set a number: no range check and no event. A blank format falls back on the
// column's.
void KitGrid::PutNumber(int col, int row, double x, std::string_view fmt) {
  GridCell* cell = Cell(col, row);
  if (cell == nullptr) return;
  const GridColumn& column = columns[static_cast<std::size_t>(col - 1)];
  std::string_view use = !TrimBlanks(fmt).empty() ? fmt : std::string_view(column.format);
  cell->content = CellContent::kNumber;
  cell->text = std::string(TrimBlanks(IDoubleToString(x, use)));
  cell->value = x;
  // Marks the value as the one given by the program, independent of the rounding in the text.
  // CommitText clears the mark when a typed number replaces it.
  cell->exact = true;
  RefreshCell(col, row);
}

// A field-changed event naming one cell in both packed words: sub-code 1 a
// committed value, 0 the cell left when its editor closed (the program reads
// what the cell holds now, as after a move to another cell).
void KitGrid::RaiseCellEvent(int col, int row, int subCode) {
  if (Quiet() || dialog == nullptr || dialog->unloaded) return;
  WindowMessage m;
  m.win = dialog->id;
  m.value2 = id;
  m.value3 = subCode;
  m.x = PackCell(col, row);
  m.y = m.x;
  Raise(10, m);
}

void KitGrid::RaiseLeft(int col, int row) { RaiseCellEvent(col, row, 0); }

void KitGrid::RaiseCommitted(int col, int row) { RaiseCellEvent(col, row, 1); }

// Takes a typed entry into a cell. Returns false only for a missing cell or a refused entry;
// otherwise the cell is stored and refreshed before the event, so the handler reads the new
// content.
bool KitGrid::CommitText(int col, int row, const QString& text) {
  GridCell* cell = Cell(col, row);
  if (cell == nullptr) return false;
  const GridColumn& column = columns[static_cast<std::size_t>(col - 1)];
  std::string typed = FromQ(text);
  // This also protects precision: a cell holding 3.14159 but showing "3.14" keeps its full value
  // when the editor is opened and left unchanged.
  if (typed == ShownText(col, row)) return true;  // nothing changed
  // A cell that already holds a number stays numeric even in a text column, so text cannot replace
  // it by typing.
  bool numeric = IsNumeric(column.kind) || column.hasRange || cell->content == CellContent::kNumber;
  if (!numeric) {
    cell->content = CellContent::kText;
    cell->text = typed;
    cell->exact = false;
  } else if (TrimBlanks(typed).empty()) {
    // An emptied number cell becomes blank without a range check, so a range of 1 to 10 still
    // allows clearing. A dialog field differs: there a blank counts as zero.
    cell->content = CellContent::kBlank;
    cell->text.clear();
    cell->value = 0.0;
    cell->exact = false;
  } else {
    double x = 0.0;
    bool ok = ParseTyped(typed, x) && !std::isnan(x);
    // Compared by value, so "4.0" is a whole number and "4.5" is refused.
    if (ok && column.kind == GridKind::kInteger && x != std::trunc(x)) ok = false;
    if (ok && column.hasRange && !(x >= column.lo && x <= column.hi)) ok = false;
    if (!ok) {
      RefreshCell(col, row);  // refused: the cell shows what it held
      return false;
    }
    cell->content = CellContent::kNumber;
    cell->text = std::string(TrimBlanks(typed));
    cell->value = x;
    cell->exact = false;
  }
  RefreshCell(col, row);
  RaiseCommitted(col, row);
  return true;
}

void KitGrid::CommitOption(int col, int row, int option) {
  GridCell* cell = Cell(col, row);
  if (cell == nullptr) return;
  // Choosing the option already held raises nothing. The content is compared as well, because a
  // blank cell may carry the same option number from before.
  if (cell->content == CellContent::kOption && cell->option == option) return;
  cell->content = CellContent::kOption;
  cell->option = option;
  RefreshCell(col, row);
  RaiseCommitted(col, row);
}

// Stores and reports without comparing; the itemChanged handler has already filtered out clicks
// that change nothing.
void KitGrid::CommitCheck(int col, int row, int on) {
  GridCell* cell = Cell(col, row);
  if (cell == nullptr) return;
  cell->content = CellContent::kCheck;
  cell->check = on != 0 ? 1 : 0;
  RefreshCell(col, row);
  RaiseCommitted(col, row);
}

// Inserts blank rows before the given row; RowCount() + 1 appends at the end.
void KitGrid::InsertRows(int row, int n) {
  if (row < 1 || row > RowCount() + 1 || n < 0) {
    RecordKitError(kErrGridCell);
    return;
  }
  // A request beyond maxRows is cut to what fits and also records an error: with 8 rows, a maximum
  // of 10 and n at 5, two rows are inserted.
  int room = maxRows - RowCount();
  if (n > room) {
    RecordKitError(kErrGridCell);
    n = room;
  }
  if (n <= 0) return;
  QuietPut quiet;
  GridRow blank;
  blank.cells.resize(columns.size());
  rows.insert(rows.begin() + (row - 1), static_cast<std::size_t>(n), blank);
  rowLabels.insert(rowLabels.begin() + (row - 1), static_cast<std::size_t>(n), std::string());
  // Inserting at the same index again and again pushes the earlier new rows down, so the block
  // ends up where it was inserted in rows.
  for (int k = 0; k < n; ++k) insertRow(row - 1);
  RefreshAll();
}

// A count reaching past the end is shortened without an error: in a grid of 10 rows, deleting 5
// from row 9 removes rows 9 and 10.
void KitGrid::DeleteRows(int row, int n) {
  if (row < 1 || row > RowCount() || n < 0) {
    RecordKitError(kErrGridCell);
    return;
  }
  n = std::min(n, RowCount() - row + 1);
  QuietPut quiet;
  rows.erase(rows.begin() + (row - 1), rows.begin() + (row - 1 + n));
  rowLabels.erase(rowLabels.begin() + (row - 1), rowLabels.begin() + (row - 1 + n));
  // The index stays the same because the rows below move up after each removal.
  for (int k = 0; k < n; ++k) removeRow(row - 1);
  RefreshAll();
}

// Sorts whole rows in ascending order by one column, taking their cells and row colours along. The
// row labels are not moved: they belong to the position, not to the content.
void KitGrid::SortRows(int col) {
  if (col < 1 || col > ColumnCount()) {
    RecordKitError(kErrGridCell);
    return;
  }
  const GridColumn& column = columns[static_cast<std::size_t>(col - 1)];
  struct Key {
    bool number = false;
    double value = 0.0;
    std::string text;
  };
  // The keys are gathered before any row moves, which also saves building the shown texts again
  // for each comparison.
  std::vector<Key> keys(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const GridCell& cell = rows[i].cells[static_cast<std::size_t>(col - 1)];
    Key& k = keys[i];
    k.text = ShownText(col, static_cast<int>(i) + 1);
    if (cell.content == CellContent::kNumber) {
      k.number = true;
      k.value = cell.value;
    } else if (cell.content == CellContent::kCheck) {
      k.number = true;
      k.value = cell.check;
    } else if (cell.content == CellContent::kOption) {
      // Options of a combo column sort by the item text the user sees; options in other kinds of
      // column sort by their number.
      k.number = column.kind != GridKind::kCombo;
      k.value = cell.option;
    }
  }
  std::vector<std::size_t> order(rows.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Numbers come before texts; blanks sort as empty texts.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const Key& ka = keys[a];
    const Key& kb = keys[b];
    // When just one of the two is a number, it goes first. The stable sort keeps equal rows in
    // their previous order, so sorting by a second criterion first and the main one last gives a
    // two-level order.
    if (ka.number != kb.number) return ka.number;
    if (ka.number) return ka.value < kb.value;
    return ka.text < kb.text;
  });
  std::vector<GridRow> sorted;
  sorted.reserve(rows.size());
  for (std::size_t i : order) sorted.push_back(std::move(rows[i]));
  rows = std::move(sorted);
  // The number of rows is unchanged, so rewriting the items from the new order is enough.
  RefreshAll();
}

namespace {

// Encloses a CSV field in quotes and doubles those inside it: 5" pipe becomes "5"" pipe". Commas
// and line breaks in the text then stay within the field.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

}  // namespace

// Writes the headings and rows as CSV, building the full text before any file is opened. Numbers
// go out unquoted as displayed, so with the format's rounding, and checks as 1 or 0. False means
// the file could not be opened, written or committed.
bool KitGrid::SaveCsv(const std::string& path) {
  const std::string crlf = "\r\n";
  std::string out;
  for (int c = 1; c <= ColumnCount(); ++c) {
    if (c > 1) out.push_back(',');
    // A heading's line breaks would split the record: they become blanks.
    std::string heading = FromQ(columns[static_cast<std::size_t>(c - 1)].heading);
    std::replace(heading.begin(), heading.end(), '\r', ' ');
    std::replace(heading.begin(), heading.end(), '\n', ' ');
    out += Quoted(TrimBlanks(heading));
  }
  out += crlf;
  for (int r = 1; r <= RowCount(); ++r) {
    for (int c = 1; c <= ColumnCount(); ++c) {
      if (c > 1) out.push_back(',');
      const GridColumn& column = columns[static_cast<std::size_t>(c - 1)];
      const GridCell& cell =
          rows[static_cast<std::size_t>(r - 1)].cells[static_cast<std::size_t>(c - 1)];
      switch (cell.content) {
        case CellContent::kNumber: out += std::string(TrimBlanks(cell.text)); break;
        case CellContent::kCheck: out += cell.check != 0 ? "1" : "0"; break;
        case CellContent::kText:
        case CellContent::kOption: out += Quoted(TrimTrailingBlanks(ShownText(c, r))); break;
        // A blank cell leaves an empty field, except where the grid shows something for it: an
        // unticked box is saved as 0 and a button with its label.
        case CellContent::kBlank:
          if (column.kind == GridKind::kCheck)
            out += "0";
          else if (column.kind == GridKind::kButton)
            out += Quoted(ShownText(c, r));
          break;
      }
    }
    out += crlf;
  }
  SafeSave save(PathFromKitText(path));
  int h = save.Open();
  if (h < 0) return false;
  // A failed write must end in Abandon, so that an incomplete text is not committed.
  if (!out.empty() && !IFileWriteChar(h, out, static_cast<int>(out.size()))) {
    save.Abandon();
    return false;
  }
  return save.Commit();
}

void KitGrid::SetLineColour(int rgb) {
  lineColour = rgb;
  // A negative colour clears the style sheet, which returns the lines to the style's own colour.
  setStyleSheet(rgb < 0 ? QString()
                        : QString("QTableView { gridline-color: %1; }").arg(ColourOf(rgb).name()));
}

// ---- Open cell editors ------------------------------------------------------------

void KitGrid::EditorOpened(QWidget* editor, int col, int row) {
  // Notes the one open editor and its cell for commitData and closeEditor. The grid joins the
  // shared list once, however often an editor opens.
  editor_ = editor;
  editCol_ = col;
  editRow_ = row;
  auto& grids = EditingGrids();
  if (std::none_of(grids.begin(), grids.end(),
                   [this](const QPointer<KitGrid>& g) { return g.data() == this; }))
    grids.emplace_back(this);
}

// A commit and close that Qt queued for an editor already committed and
// closed since (Enter, then at once a button) find nothing to do.
void KitGrid::commitData(QWidget* editor) {
  if (IsOpenEditor(editor)) QTableWidget::commitData(editor);
}

// Closing the editor after a commit (Enter, a click elsewhere) reports the
// cell left, so the program takes up what it now holds before anything else.
void KitGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  if (editor == nullptr || editor != editor_) return;  // closed already
  // Copied before the base call, which on Tab may open an editor in the next cell and so overwrite
  // these members through EditorOpened.
  const int col = editCol_;
  const int row = editRow_;
  // The editor and the list entry are cleared before the base call for two reasons: a second close
  // arriving during it finds nothing to do, and an editor newly opened by Tab can register itself
  // without being wiped afterwards.
  editor_.clear();
  auto& grids = EditingGrids();
  grids.erase(std::remove_if(grids.begin(), grids.end(),
                             [this](const QPointer<KitGrid>& g) { return g.data() == this; }),
              grids.end());
  // Kept for comparison: if Tab finds no other cell to go to, the index stays the same and leaving
  // the cell has to be reported here.
  const QModelIndex before = currentIndex();
  QTableWidget::closeEditor(editor, hint);
  if (hint == QAbstractItemDelegate::RevertModelCache) return;  // Esc keeps nothing
  // Tab and Backtab report the move to the next cell themselves.
  const bool moved = (hint == QAbstractItemDelegate::EditNextItem ||
                      hint == QAbstractItemDelegate::EditPreviousItem) &&
                     currentIndex() != before;
  if (!moved) RaiseLeft(col, row);
}

// Finishes an open edit as Enter would and tells whether there was one. The commit comes before
// the close because setModelData takes values only from the editor still on record. An accepted
// change thus raises sub-code 1, then 0 for leaving the cell.
bool KitGrid::CommitOpenEdit() {
  if (editor_ == nullptr) return false;
  // closeEditor clears editor_, so both calls work from a copy.
  QWidget* editor = editor_;
  commitData(editor);
  closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
  return true;
}

void CommitGridEdits() {
  // A copy: committing closes the editor, which takes its grid off the list.
  const std::vector<QPointer<KitGrid>> grids = EditingGrids();
  // A handler run by an earlier commit may have destroyed a later grid, hence the test of each
  // pointer.
  for (const QPointer<KitGrid>& g : grids)
    if (g != nullptr) g->CommitOpenEdit();
  auto& left = EditingGrids();
  // Grids destroyed with an editor open never went through closeEditor, so their null entries are
  // removed here.
  left.erase(std::remove_if(left.begin(), left.end(),
                            [](const QPointer<KitGrid>& g) { return g.isNull(); }),
             left.end());
}

// ---- Column widths -----------------------------------------------------------------

namespace {

// Headers draw the current row's and column's section in bold: measured so.
QFontMetrics BoldMetrics(const QWidget* w) {
  QFont f = w->font();
  f.setBold(true);
  return QFontMetrics(f);
}

// A heading may span several lines, with either kind of line break, and needs only the width of
// its longest one.
int WidestLine(const QFontMetrics& fm, QString text) {
  text.replace(QChar('\r'), QChar('\n'));
  int widest = 0;
  for (const QString& line : text.split(QChar('\n')))
    widest = std::max(widest, fm.horizontalAdvance(line));
  return widest;
}

}  // namespace

int KitGrid::CellTextWidth(const QString& text) const {
  if (text.isEmpty()) return 0;
  // Follows the text margin Qt's item drawing uses on each side. With a frame margin of 2 and a
  // text of 50 pixels the result is 50 + 2 * 3 + 6 = 62.
  const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
  return fontMetrics().horizontalAdvance(text) + 2 * margin + kCellAir;
}

int KitGrid::HeadingTextWidth(const QString& text) const {
  // A blank heading makes no demand, so the margins alone do not widen its column.
  if (text.trimmed().isEmpty()) return 0;
  const QHeaderView* h = horizontalHeader();
  const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
  return WidestLine(BoldMetrics(h), text) + 2 * margin + kCellAir;
}

// Slot 0 is the row labels and the columns follow from 1. Before the first fit the list is empty
// and the answer is 0.
int KitGrid::NaturalWidth(int col) const {
  if (col < 0 || col >= static_cast<int>(natural_.size())) return 0;
  return natural_[static_cast<std::size_t>(col)];
}

// Asks for a fit once control returns to the event loop. Filling 1000 cells calls this 1000 times
// but queues a single fit. With the grid as the call's context, Qt drops it if the grid is
// destroyed first.
void KitGrid::ScheduleFit() {
  if (fitPending_) return;
  fitPending_ = true;
  // Once the program's puts are done: one fit for a whole refill.
  QMetaObject::invokeMethod(
      this,
      [this] {
        // If FitNow ran in the meantime it has cleared the flag, and the queued call has nothing
        // left to do.
        if (fitPending_) FitNow();
      },
      Qt::QueuedConnection);
}

// Measures the labels, headings and cells and records two widths per column: least_ for what the
// texts need and natural_ for that or the design width, whichever is larger. SpreadColumns then
// turns them into actual widths.
void KitGrid::FitNow() {
  fitPending_ = false;
  const int cols = ColumnCount();
  natural_.assign(static_cast<std::size_t>(cols) + 1, 0);
  least_.assign(static_cast<std::size_t>(cols) + 1, 0);

  // The row labels and their heading. A design width of 0 or 1 hides them.
  QHeaderView* labels = verticalHeader();
  if (labelMinWidth >= 0 && labelMinWidth <= 1) {
    natural_[0] = labelMinWidth;
  } else {
    const QFontMetrics fm = BoldMetrics(labels);
    const int margin = labels->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, labels);
    int widest = 0;
    for (int r = 1; r <= RowCount(); ++r) {
      const std::string& label = rowLabels[static_cast<std::size_t>(r - 1)];
      widest =
          std::max(widest, fm.horizontalAdvance(label.empty() ? QString::number(r) : ToQ(label)));
    }
    // The widest of the design width, the labels and the corner heading, as all three have to fit
    // into the same strip.
    natural_[0] =
        std::max({labelMinWidth, widest + 2 * margin + kCellAir, HeadingTextWidth(cornerHeading)});
  }
  labels->setFixedWidth(natural_[0]);

  const int indicator = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this);
  const int buttonMargin = style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, this);
  // The scroll bar's extent serves as the room for the combo's drop-down arrow.
  const int arrow = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  for (int c = 1; c <= cols; ++c) {
    const GridColumn& column = columns[static_cast<std::size_t>(c - 1)];
    int w = std::max(HeadingTextWidth(column.heading), horizontalHeader()->sectionSizeHint(c - 1));
    if (column.kind == GridKind::kCombo)  // any item may be chosen in the cell
      for (const std::string& item : column.items)
        w = std::max(w, CellTextWidth(ToQ(item)) + arrow);
    for (int r = 1; r <= RowCount(); ++r) {
      const GridCell& cell =
          rows[static_cast<std::size_t>(r - 1)].cells[static_cast<std::size_t>(c - 1)];
      if (cell.state == 3) continue;  // hidden: shows nothing
      if (column.kind == GridKind::kButton) {
        w = std::max(w, CellTextWidth(ToQ(ShownText(c, r))) + 2 * buttonMargin);
      } else if (cell.content == CellContent::kCheck ||
                 (column.kind == GridKind::kCheck && cell.content == CellContent::kBlank)) {
        w = std::max(w, indicator + 2 * kCellAir);
      } else if (cell.content != CellContent::kBlank) {
        w = std::max(w, CellTextWidth(ToQ(ShownText(c, r))));
      }
    }
    // The difference between these two widths is the surplus that may be given up when the grid is
    // short of room.
    least_[static_cast<std::size_t>(c)] = w;
    natural_[static_cast<std::size_t>(c)] = std::max(w, column.width);
  }
  SpreadColumns();
}

// The natural widths, and what room the grid has beyond them shared out in
// their proportion, so the columns fill a widened window. Short of room,
// the design's surplus over the texts is given back in proportion, never
// more than it: a text is not cut to save room (the grid scrolls instead).
void KitGrid::SpreadColumns() {
  const int cols = ColumnCount();
  // After a change of columns the measured widths can still be those of the old set. They are left
  // alone until the pending fit measures again.
  if (static_cast<int>(natural_.size()) != cols + 1 || cols == 0) return;
  int total = 0, surplus = 0;
  for (int c = 1; c <= cols; ++c) {
    total += natural_[static_cast<std::size_t>(c)];
    surplus += natural_[static_cast<std::size_t>(c)] - least_[static_cast<std::size_t>(c)];
  }
  const int room = viewport()->width();
  if (room < total && surplus > 0) {
    // Suppose the natural widths are 100, 100 and 120, the least 90, 70 and 120, and the room 300.
    // The total of 320 is 20 too wide and the surplus is 40, so the cuts are 5, 15 and 0 and the
    // widths 95, 85 and 120.
    const int cut = std::min(total - room, surplus);
    int taken = 0, left = surplus;
    for (int c = 1; c <= cols; ++c) {
      const int own = natural_[static_cast<std::size_t>(c)] - least_[static_cast<std::size_t>(c)];
      // Rounded up so the cuts add up to the whole; never past the column's own.
      const int share =
          left > 0
              ? std::min(own, static_cast<int>(
                                  (static_cast<long long>(cut - taken) * own + left - 1) / left))
              : 0;
      taken += share;
      left -= own;
      const int w = natural_[static_cast<std::size_t>(c)] - share;
      if (columnWidth(c - 1) != w) setColumnWidth(c - 1, w);
    }
    return;
  }
  // Natural widths of 100 and 200 in a room of 400 leave 100 to share: the first column gets 33
  // and the last the remaining 67, which fills the room exactly. When the room is short and there
  // is no surplus, extra is 0 and the natural widths stand.
  const int extra = total > 0 && room > total ? room - total : 0;
  int given = 0;
  for (int c = 1; c <= cols; ++c) {
    const int w = natural_[static_cast<std::size_t>(c)];
    // The product is formed in 64 bits because two pixel widths multiplied could exceed an int.
    int share = total > 0 ? static_cast<int>(static_cast<long long>(extra) * w / total) : 0;
    if (c == cols) share = extra - given;  // the rounding goes to the last
    given += share;
    if (columnWidth(c - 1) != w + share) setColumnWidth(c - 1, w + share);
  }
}

bool KitGrid::viewportEvent(QEvent* event) {
  bool done = QTableWidget::viewportEvent(event);
  // A resize needs no new measuring, just new shares. With a fit pending this is skipped, since
  // FitNow ends by spreading the columns itself.
  if (event->type() == QEvent::Resize && !fitPending_) SpreadColumns();
  return done;
}

void KitGrid::changeEvent(QEvent* event) {
  QTableWidget::changeEvent(event);
  // The measured widths depend on font and style metrics, so a change of either makes them stale.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) ScheduleFit();
}

// The heading of the row labels, drawn as a header section in the corner.
void KitGrid::PaintCorner(QWidget* corner) {
  QStyleOptionHeader opt;
  opt.initFrom(corner);
  // The state is built anew rather than kept from initFrom, so hovering or focus does not alter
  // the look of the corner.
  QStyle::State state = QStyle::State_None;
  if (corner->isEnabled()) state |= QStyle::State_Enabled;
  if (corner->isActiveWindow()) state |= QStyle::State_Active;
  if (auto* b = qobject_cast<QAbstractButton*>(corner); b != nullptr && b->isDown())
    state |= QStyle::State_Sunken;
  opt.state = state;
  opt.rect = corner->rect();
  opt.position = QStyleOptionHeader::OnlyOneSection;
  opt.orientation = Qt::Horizontal;
  opt.textAlignment = Qt::AlignCenter;
  opt.text = cornerHeading;
  opt.text.replace(QChar('\r'), QChar('\n'));
  QPainter painter(corner);
  corner->style()->drawControl(QStyle::CE_Header, &opt, &painter, corner);
}

// Derives grid columns from a dialog template: the dialog is built but not shown, its controls are
// read in order, and it is deleted again. On failure out is untouched and why names the template.
bool ReadGridColumns(int templateId, std::vector<GridColumn>& out, QString& why) {
  KitDialog* t = BuildDialog(templateId, why);
  if (t == nullptr) {
    why = QString("column template %1: %2").arg(templateId).arg(why);
    return false;
  }
  out.clear();
  // Follows the order of creation, so columns appear as the controls stand in the template and not
  // by ascending id.
  for (int ctl : t->order) {
    const Control& c = t->controls[ctl];
    GridColumn col;
    col.fromTemplate = true;
    switch (c.kind) {
      case CtlKind::kEdit:
        col.kind = c.type == FieldType::kInteger ? GridKind::kInteger
                   : c.type == FieldType::kReal  ? GridKind::kReal
                                                 : GridKind::kText;
        break;
      case CtlKind::kSpin: col.kind = GridKind::kInteger; break;
      case CtlKind::kDoubleSpin: col.kind = GridKind::kReal; break;
      case CtlKind::kCheck: col.kind = GridKind::kCheck; break;
      case CtlKind::kCombo: {
        col.kind = GridKind::kCombo;
        auto* combo = static_cast<QComboBox*>(c.widget);
        // The items are copied as strings because the combo goes away with the dialog below.
        for (int i = 0; i < combo->count(); ++i) col.items.push_back(FromQ(combo->itemText(i)));
        break;
      }
      case CtlKind::kButton:
        col.kind = GridKind::kButton;
        col.buttonLabel = FromQ(static_cast<QPushButton*>(c.widget)->text());
        break;
      // This continues the loop over the controls, so nothing is added to out for them.
      default: continue;  // labels and frames make no column
    }
    if (c.hasHeading) {
      // A heading from the settings comes first; without one, checks and buttons lend their
      // caption and other kinds leave the heading empty.
      col.heading = c.heading;
    } else if (c.kind == CtlKind::kCheck || c.kind == CtlKind::kButton) {
      col.heading = static_cast<QAbstractButton*>(c.widget)->text();
    }
    // The control's scaled design width becomes the column's, which FitNow treats as a wish:
    // longer texts widen the column, and a narrow grid may take the surplus back.
    col.width = c.designRect.width();
    col.format = c.format;
    col.hasRange = c.hasRange;
    col.lo = c.lo;
    col.hi = c.hi;
    col.fg = c.fg;
    col.bg = c.bg;
    out.push_back(std::move(col));
  }
  delete t;
  return true;
}

}  // namespace quelmar::kit
