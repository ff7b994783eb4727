#pragma once
// The extra settings of a dialog template (dialogs/dlg<id>.ext): what a .ui
// file cannot say about the kit's fields. A plain text of sections and lines:
//
//   # a comment
//   [Dialog]
//   graphics 1031              the graphics field
//   doubleclick 1712 1148      a double click in list 1712 presses button 1148
//   [Fields]
//   1433 type real             text | integer | real
//   1433 range 0 1.79E+308     entries outside are refused
//   1433 format (F15.3)        the edit descriptor of numbers put without one
//   1530 colour 0,0,255 -1     text and background: r,g,b or r+256g+65536b; -1 default
//   1530 font bold             any of bold italic underline fixed, or size <points>
//   1225 state 2               the initial field state 0-3
//   1225 length 2048           the longest text the field takes
//   1712 item <<Open more files>>   one preset item a line (the rest of the line)
//   1555 tab 223               one page dialog a line, in tab order
//   1223 progress 0 100        a progress bar's range
//   1201 heading Depth\rm      a grid column's heading (in a column-template
//                              dialog); \r breaks the line
//   [Grids]
//   1425 columns 172           the column-template dialog
//   1425 rows 100 10           the maximum and the initial row count
//   1425 labelwidth 30         the width of the row labels in pixels
//   1425 flags 0x6             0x2 column-header clicks, 0x4 row-header clicks
//   [Resize]
//   1225 width height          follows the dialog's size: width, height; left,
//                              top move the control with the right / bottom edge
//
// Texts are UTF-8. Numbers are read in the C locale.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quelmar::kit {

struct FieldSettings {
  std::string type;  // "", "text", "integer", "real"
  bool hasRange = false;
  double lo = 0.0;
  double hi = 0.0;
  std::string format;
  bool hasColour = false;
  int fg = -1;
  int bg = -1;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool fixed = false;
  int fontSize = 0;
  int state = -1;
  int length = 0;
  std::vector<std::string> items;
  std::vector<int> tabs;
  bool hasProgress = false;
  int progressLo = 0;
  int progressHi = 100;
  bool hasHeading = false;
  std::string heading;  // CR for a line break
};

struct GridSettings {
  int columnsDialog = 0;
  int maxRows = 100;
  int initialRows = 0;
  int labelWidth = -1;
  int flags = 0;
};

struct ResizeSettings {
  bool width = false;
  bool height = false;
  bool left = false;
  bool top = false;
};

struct ExtraSettings {
  int graphicsField = 0;
  std::map<int, int> doubleClick;  // list -> button it presses
  std::map<int, FieldSettings> fields;
  std::map<int, GridSettings> grids;
  std::map<int, ResizeSettings> resize;
  std::vector<std::string> problems;  // lines not understood, with their numbers
};

// Reads the text; every line that is not understood is listed in problems
// and otherwise skipped.
ExtraSettings ParseExtraSettings(std::string_view text);

// A colour token: "r,g,b" or a packed integer (-1 the default). False when
// it is neither.
bool ParseColourToken(std::string_view token, int& rgb);

}  // namespace quelmar::kit
