#pragma once
// Whether a kit text fits the program's single-byte texts: the model keeps
// titles and names as Windows-1252 bytes, as its files carry them.
#include <string>
#include <string_view>

namespace quelmar {

// The characters of a kit text that Windows-1252 has no byte for, as UTF-8,
// each once, in the order they first appear; empty when every character
// has a byte.
std::string CharactersOutsideCp1252(std::string_view text);

}  // namespace quelmar
