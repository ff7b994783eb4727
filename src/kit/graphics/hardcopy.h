#pragma once
// Hard copy: printing and plot files. The sequence is
//   WHardcopyOptions()              the user picks a driver and a file
//   IGrInit("HP")                   hard-copy output
//   IGrHardcopyOption(34..37, pt)   margins (left, right, top, bottom)
//   IGrHardcopy(title)              opens the document; page units 0..1
//   ... drawing ...  IGrEndPage()   for each page
//   IGrHardcopy("S")                finishes and writes the document
//   IGrInit("P")                    screen output again
// A page is A4 (595 x 842 pt); its units cover the part inside the margins.
// Drivers that hold one page a file (SVG, PNG, BMP, JPEG, EPS, DXF) write
// page 1 to the file chosen and page k to "<name>_k.<ext>".
#include <string>
#include <string_view>
#include <vector>

#include "kit/graphics/display_list.h"
#include "kit/graphics/graphics_hosts.h"
#include "kit/graphics/graphics_records.h"

namespace quelmar {

// The drivers offered, in order.
std::vector<int> OfferedHardcopyDrivers();
// "Printer / PDF", "SVG", ...; empty for an unknown driver.
std::string_view HardcopyDriverName(int driver);
// The extensions of a driver's files, the one a name gets first: ".pdf" for
// the printer, ".jpg" and ".jpeg" for JPEG; none for an unknown driver.
std::vector<std::string> HardcopyDriverExtensions(int driver);
// The file page `page` of `pages` goes to.
std::string HardcopyPageFile(const std::string& file, int page, int pages);

// The options dialog: 1 when confirmed (the choice is kept), else 0 and
// nothing changes.
int WHardcopyOptions();
// 34-37: margins in points (left, right, top, bottom); other codes stored.
void IGrHardcopyOption(int code, int value);
// A title opens the document; "S" finishes and writes it.
void IGrHardcopy(std::string_view titleOrCommand);
void IGrEndPage();

// After a hard copy ended (IGrHardcopy("S"), IGrPrintImage,
// IGrHardcopyTextFile): true when a file of it could not be created or
// written, with that file's name and the system's reason.
bool IGrHardcopyFailure(std::string& file, std::string& reason);

// The image-print options: 1 when confirmed.
int WPrintImageOptions();
// Prints the image of the current area on one page, as large as fits.
void IGrPrintImage(std::string_view title);
// Prints a text file in a fixed-pitch font through the chosen driver.
void IGrHardcopyTextFile(std::string_view file);

// --- For the kit's own printing (grids) -------------------------------------

// The page the hard-copy options give now (A4 less the margins).
PageGeometry CurrentPageGeometry();
// Writes pages drawn by the caller (units 0..1 over the printable part)
// through `choice`, recorded as the last hard copy; false (error recorded)
// when a file could not be written.
bool PrintDisplayPages(const HardcopyChoice& choice, std::string_view title,
                       std::vector<DisplayList> pages);
// The same on a page of the caller's (a landscape one, say).
bool PrintDisplayPages(const HardcopyChoice& choice, std::string_view title,
                       std::vector<DisplayList> pages, const PageGeometry& page);

}  // namespace quelmar
