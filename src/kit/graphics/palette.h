#pragma once
// The kit's default 256-colour palette: sixteen runs of sixteen entries, each
// run stepping by 4 from its first value.
namespace quelmar {

inline constexpr int kPaletteSize = 256;

// The default colour of palette entry i (0..255) as r + 256 g + 65536 b;
// 0 (black) for an index outside the palette.
int DefaultPaletteRgb(int index);

}  // namespace quelmar
