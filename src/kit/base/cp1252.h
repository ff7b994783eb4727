#pragma once
// Windows-1252 <-> UTF-8. Kit texts are single-byte Windows-1252; they become
// Unicode only at the boundary to the GUI toolkit and to file-system paths.
// 0x80-0x9F are the Windows-1252 letters and signs (euro, quotes, dashes, ...),
// not Latin-1 controls; the five bytes Windows-1252 leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same value, so every
// byte survives a round trip.
#include <filesystem>
#include <string>
#include <string_view>

namespace quelmar {

// The Unicode code point of a Windows-1252 byte.
char32_t Cp1252ToCodePoint(unsigned char byte);

// The Windows-1252 byte of a code point, or -1 when it has none.
int CodePointToCp1252(char32_t code);

std::string Cp1252ToUtf8(std::string_view text);

// Characters without a Windows-1252 byte, and malformed UTF-8 sequences,
// become '?'.
std::string Utf8ToCp1252(std::string_view text);

// Kit texts are Windows-1252, except for a text that holds a character
// Windows-1252 has no byte for (a file name such as "試験.kvx"): that text
// is UTF-8. A text is read as UTF-8 when it is well-formed UTF-8 with bytes
// past ASCII, which Windows-1252 prose never is; Utf8ToKitText writes UTF-8
// whenever the Windows-1252 bytes would read that way, so every text comes
// back as it went in.
bool KitTextIsUtf8(std::string_view text);
std::string KitTextToUtf8(std::string_view text);
std::string Utf8ToKitText(std::string_view utf8);

// A file-system path from a kit text (blanks around it ignored), and back;
// no character of the path is lost either way.
std::filesystem::path PathFromKitText(std::string_view text);
std::string KitTextFromPath(const std::filesystem::path& path);

}  // namespace quelmar
