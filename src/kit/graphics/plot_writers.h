#pragma once
// Plot files of our own making over flattened pages (page_flatten.h). The
// items are in points, y down from the top edge of the page.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "kit/graphics/graphics_records.h"
#include "kit/graphics/page_flatten.h"

namespace quelmar {

using FlatPage = std::vector<FlatItem>;

// One page each.
std::string EpsDocument(const FlatPage& page, const PageGeometry& geometry, std::string_view title);
std::string SvgDocument(const FlatPage& page, const PageGeometry& geometry, std::string_view title);
std::string DxfDocument(const FlatPage& page, const PageGeometry& geometry);
// Every page in one file.
std::string HpglDocument(const std::vector<FlatPage>& pages, const PageGeometry& geometry);
std::string CgmDocument(const std::vector<FlatPage>& pages, const PageGeometry& geometry,
                        std::string_view title);

bool WriteTextFile(const std::filesystem::path& path, const std::string& bytes);

// A number in plain decimal notation with up to `decimals` decimals
// (independent of the C locale).
std::string PlotNumber(double v, int decimals);

}  // namespace quelmar
