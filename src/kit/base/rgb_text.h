#pragma once
// An RGB value (red + 256 green + 65536 blue) as the kit writes it in a
// text: "(r,g,b)", decimal components without blanks.
#include <string>

namespace quelmar {

std::string RGBText(int rgb);

}  // namespace quelmar
