#pragma once
// Printing a p-y chart: the image of its picture on one page.
#include <string_view>

namespace quelmar {

// Asks for the image print options; when confirmed, prints the chart in
// `picture` of `dialog` under `title`. A page that could not be written is
// named with the reason. False when nothing was printed.
bool PrintChartPicture(int dialog, int picture, std::string_view title);

}  // namespace quelmar
