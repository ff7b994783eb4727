#pragma once
// The folder part of a project path.
#include <string>
#include <string_view>

namespace quelmar {

// The characters before the last "\" or "/" of the path (trailing blanks
// ignored), without the separator; empty when the path has neither.
std::string GetPathFolder(std::string_view path);

}  // namespace quelmar
