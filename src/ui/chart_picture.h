#pragma once
// Copying a chart picture to the clipboard, with the short "copying" notice
// shown first, and printing one (the p-y tools and the results windows).
#include <string_view>

namespace quelmar {

// Shows the notice dialog, titled "Copying" with its own text, for
// `centiseconds` and hides it again; `icon` is its title-bar icon, 0 for
// none.
void ShowCopyingNotice(int icon = 0, int centiseconds = 30);

// The notice, then the chart in `picture` of `dialog` onto the clipboard.
void CopyChartPicture(int dialog, int picture, int icon = 0);

// The image-print options, then the chart in `picture` of `dialog` printed
// under `title`. A file that could not be written is named in a message.
// True when printed.
bool PrintChartPicture(int dialog, int picture, std::string_view title);

// After a print: false, with a stop box under `title` that names the file
// and the system's reason, when the print's file could not be written
// ("The <what> could not be printed to the file: ..."); else true.
bool PrintWasWritten(std::string_view what, std::string_view title);

}  // namespace quelmar
