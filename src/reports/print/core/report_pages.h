#pragma once
// The printed calculation report's pages as data. Page units run 0..1 over
// the printable page, y up; character sizes are width and height in those
// units; colours are r + 256 g + 65536 b.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/model_store.h"
#include "model/unit_table.h"

namespace quelmar {

inline constexpr int kReportBlue = 0 + 256 * 0 + 65536 * 160;
inline constexpr int kReportGrey = 63 + 256 * 63 + 65536 * 63;
inline constexpr int kReportBlack = 0;
inline constexpr int kReportWhite = 255 + 256 * 255 + 65536 * 255;

inline constexpr int kTextRegular = 0;
inline constexpr int kTextBold = 1;
inline constexpr int kTextItalic = 2;

struct PageText {
  double X = 0.0;
  double Y = 0.0;
  int Rgb = kReportBlack;
  int Style = kTextRegular;
  double Width = 0.0;
  double Height = 0.0;
  std::string Text;  // a kit text
  // Where the text must end, in page units: the next item's edge (a cell's
  // line, the page frame). 0: no limit.
  double Right = 0.0;
  // Where a text too long is cut: at its end (-1), or just after this many
  // leading bytes, keeping its end (a path keeps its file name).
  int CutAfter = -1;
  bool operator==(const PageText&) const = default;
};

inline constexpr const char* kReportTitle = "Quelmar Calculation Report";
inline constexpr const char* kReportDocumentName = "Quelmar Results";

// The quantities of the three charts of each results page, in page order.
inline constexpr std::array<std::array<int, 3>, 4> kReportChartQuantities = {
    {{1, 3, 4}, {1, 5, 6}, {1, 2, 3}, {1, 7, 8}}};

// A drawn line: its fixed texts with the fields put in, each field and the
// whole line without leading and trailing blanks, cut at 256 characters.
std::string AssembleReportLine(std::string_view label, std::string_view field,
                               std::string_view rest = {});

// The title page: the title at the size of `sizeMode` (1, 2, 3; another
// value the middle size without the project details), then the details.
double TitleSizeFactor(int sizeMode);
std::vector<PageText> TitlePageTexts(const ModelStore& store, std::string_view projectPath,
                                     std::string_view programName, std::string_view title,
                                     int sizeMode);

// The title box at the foot of every page after the first.
std::vector<PageText> TitleBoxTexts(const ModelStore& store, std::string_view projectPath,
                                    std::string_view programName);

// The page of soil layer `layer` (1-based): its texts from the top, and the
// colour of its swatch.
struct SoilLayerPage {
  std::vector<PageText> Texts;
  int SwatchRgb = kReportWhite;
};
SoilLayerPage SoilLayerPageOf(const ModelStore& store, const UnitTable& units, int layer);

// The pages of the pile sections, printed after the ground-profile pages
// where those leave a section's kind's name, a dimension or its length out
// (two kinds may have the same dimensions): each section,
// from the head down, as a block of its number, the lines of its text on
// the ground profile (its kind's name and every dimension, with the
// profile's labels) and its length. The blocks run down two columns, a
// block never parted; a page holds as many as fit above the title box.
inline constexpr const char* kPileSectionsHeading = "Pile Sections";
std::vector<std::vector<PageText>> PileSectionPages(const ModelStore& store,
                                                    const UnitTable& units);

}  // namespace quelmar
