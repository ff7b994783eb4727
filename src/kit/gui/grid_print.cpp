// Printing a grid: its headings and cells laid out as a table over pages,
// through the graphics layer's hard-copy drivers.
#include <QHeaderView>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "kit/base/kit_error.h"
#include "kit/base/trim_text.h"
#include "kit/graphics/graphics_errors.h"
#include "kit/graphics/hardcopy.h"
#include "kit/gui/grids.h"
#include "kit/gui/gui_errors.h"
#include "kit/gui/kit_grid.h"

namespace quelmar {

namespace {

using kit::GridKind;
using kit::KitGrid;

constexpr int kOptionOrientation = 5;  // value 1: landscape

// Sizes on paper, in points.
constexpr double kTitlePt = 11.0;
constexpr double kTextPt = 8.0;
constexpr double kLinePt = 12.0;      // a row of cells, or a line of a heading
constexpr double kPadPt = 2.0;        // text inside its cell
constexpr double kPtPerPixel = 0.75;  // column widths: 96 pixels to the inch

// A heading's lines: CR, LF and CR LF all break them.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out.emplace_back();
    } else {
      out.back().push_back(text[i]);
    }
  }
  return out;
}

// Lays the page out in points from its top left; the page units are
// fractions of the printable part, y up.
class PageWriter {
 public:
  explicit PageWriter(const PageGeometry& g) : w_(g.PrintableWidth()), h_(g.PrintableHeight()) {}

  void Text(double xPt, double yPt, const std::string& text, double sizePt, int align, bool bold) {
    if (TrimBlanks(text).empty()) return;
    GrPrimitive p;
    p.kind = GrKind::kText;
    p.device = {{xPt / w_, 1.0 - yPt / h_}};
    p.user = p.device;
    p.text = std::string(TrimBlanks(text));
    p.align = align;
    p.font.family = 1;
    p.font.style = bold ? 1 : 0;
    p.font.cellHeight = sizePt / h_;
    p.font.cellWidth = 0.5 * sizePt / w_;
    p.font.proportional = true;
    page_.items.push_back(std::move(p));
  }

  void Line(double x1Pt, double y1Pt, double x2Pt, double y2Pt) {
    GrPrimitive p;
    p.kind = GrKind::kPolyline;
    p.device = {{x1Pt / w_, 1.0 - y1Pt / h_}, {x2Pt / w_, 1.0 - y2Pt / h_}};
    p.user = p.device;
    p.style.hardcopyWidth = 3;  // 0.3 pt: hairlines between cells
    page_.items.push_back(std::move(p));
  }

  DisplayList Take() { return std::exchange(page_, DisplayList()); }

 private:
  double w_, h_;
  DisplayList page_;
};

std::string CellShown(const KitGrid& grid, int col, int row) {
  const kit::GridColumn& c = grid.columns[static_cast<std::size_t>(col - 1)];
  if (c.kind == GridKind::kCheck) {
    const kit::GridCell& cell =
        grid.rows[static_cast<std::size_t>(row - 1)].cells[static_cast<std::size_t>(col - 1)];
    return cell.check != 0 ? "X" : "";
  }
  return grid.ShownText(col, row);
}

std::string RowLabelShown(const KitGrid& grid, int row) {
  const std::size_t i = static_cast<std::size_t>(row - 1);
  if (i < grid.rowLabels.size() && !grid.rowLabels[i].empty()) return grid.rowLabels[i];
  return std::to_string(row);
}

}  // namespace

int WPrintGridOptions() {
  if (!kit::EnsureKit()) return 0;
  kit::KitState& s = kit::State();
  HardcopyChoice choice = s.gridPrintChoice;
  if (choice.driver == 0) choice.driver = kDriverPrinter;
  const bool confirmed = kit::AskPrintOptions(choice);
  if (confirmed) {
    s.gridPrintChoice = choice;
    s.gridPrintChosen = true;
  }
  s.exitCode = confirmed ? 1 : 0;
  return s.exitCode;
}

void WGridPrintOption(int code, int value) {
  if (!kit::EnsureKit()) return;
  kit::State().gridPrintOptions[code] = value;
}

void WGridPrint(int g, std::string_view title1, std::string_view title2) {
  kit::Control* c = kit::CurrentControl(g);
  if (c == nullptr) return;
  if (c->kind != kit::CtlKind::kGrid || c->grid == nullptr) {
    RecordKitError(kErrControlKind);
    return;
  }
  kit::KitState& s = kit::State();
  if (!s.gridPrintChosen) {
    RecordKitError(graphics::kErrHardcopy);
    return;
  }
  c->grid->FitNow();
  const KitGrid& grid = *c->grid;

  PageGeometry page = CurrentPageGeometry();
  auto orientation = s.gridPrintOptions.find(kOptionOrientation);
  if (orientation != s.gridPrintOptions.end() && orientation->second == 1)
    std::swap(page.widthPt, page.heightPt);
  // Margins that suit the upright page may leave nothing across the other.
  if (page.PrintableWidth() < 1.0) page.leftPt = page.rightPt = 0.0;
  if (page.PrintableHeight() < 1.0) page.topPt = page.bottomPt = 0.0;
  const double pageW = page.PrintableWidth(), pageH = page.PrintableHeight();

  // Columns: the row labels, then the grid's, as wide as their contents
  // make them on the screen (not the share of a wide window), narrowed
  // together when they would not fit across the page.
  const int cols = grid.ColumnCount();
  std::vector<double> widths;
  widths.push_back(std::max(36.0, grid.NaturalWidth(0) * kPtPerPixel));
  for (int k = 1; k <= cols; ++k) widths.push_back(std::max(1, grid.NaturalWidth(k)) * kPtPerPixel);
  double total = 0.0;
  for (double w : widths) total += w;
  if (total > pageW) {
    for (double& w : widths) w *= pageW / total;
    total = pageW;
  }
  std::vector<double> lefts(widths.size() + 1, 0.0);
  for (std::size_t i = 0; i < widths.size(); ++i) lefts[i + 1] = lefts[i] + widths[i];

  std::vector<std::vector<std::string>> headings;
  std::size_t headingLines = 1;
  headings.push_back(Lines(kit::FromQ(grid.cornerHeading)));
  for (int k = 1; k <= cols; ++k) {
    headings.push_back(Lines(kit::FromQ(grid.columns[static_cast<std::size_t>(k - 1)].heading)));
    headingLines = std::max(headingLines, headings.back().size());
  }

  const std::string t1(TrimBlanks(title1)), t2(TrimBlanks(title2));
  double top = 0.0;  // where the table starts
  if (!t1.empty()) top += kTitlePt * 1.6;
  if (!t2.empty()) top += kTitlePt * 1.6;
  if (top > 0.0) top += kLinePt / 2;
  const double headingH = kLinePt * static_cast<double>(headingLines);
  const int rowsPerPage =
      std::max(1, static_cast<int>(std::floor((pageH - top - headingH) / kLinePt)));
  const int rows = grid.RowCount();
  const int pages = std::max(1, (rows + rowsPerPage - 1) / rowsPerPage);

  auto isNumber = [&](int col) {
    GridKind k = grid.columns[static_cast<std::size_t>(col - 1)].kind;
    return k == GridKind::kInteger || k == GridKind::kReal;
  };

  PageWriter out(page);
  std::vector<DisplayList> printed;
  for (int p = 0; p < pages; ++p) {
    double y = 0.0;
    for (const std::string* t : {&t1, &t2}) {
      if (t->empty()) continue;
      out.Text(0.0, y + kTitlePt * 0.8, *t, kTitlePt, 0, t == &t1);
      y += kTitlePt * 1.6;
    }
    y = top;
    for (std::size_t k = 0; k < headings.size(); ++k)
      for (std::size_t l = 0; l < headings[k].size(); ++l)
        out.Text(lefts[k] + widths[k] / 2, y + kLinePt * (static_cast<double>(l) + 0.5),
                 headings[k][l], kTextPt, 1, true);
    const int first = p * rowsPerPage + 1;
    const int last = std::min(rows, first + rowsPerPage - 1);
    double rowTop = top + headingH;
    for (int r = first; r <= last; ++r, rowTop += kLinePt) {
      const double mid = rowTop + kLinePt / 2;
      out.Text(lefts[0] + kPadPt, mid, RowLabelShown(grid, r), kTextPt, 0, false);
      for (int k = 1; k <= cols; ++k) {
        const std::size_t i = static_cast<std::size_t>(k);
        if (isNumber(k))
          out.Text(lefts[i + 1] - kPadPt, mid, CellShown(grid, k, r), kTextPt, 2, false);
        else
          out.Text(lefts[i] + kPadPt, mid, CellShown(grid, k, r), kTextPt, 0, false);
      }
    }
    // The ruling: a frame, the line under the headings, rows and columns.
    const double bottom = rowTop;
    for (double yy = top; yy <= bottom + 1e-9; yy += (yy == top ? headingH : kLinePt))
      out.Line(0.0, yy, total, yy);
    for (double x : lefts) out.Line(x, top, x, bottom);
    printed.push_back(out.Take());
  }
  PrintDisplayPages(s.gridPrintChoice, t1, std::move(printed), page);
}

}  // namespace quelmar
