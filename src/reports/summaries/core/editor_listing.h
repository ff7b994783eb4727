#pragma once
// The input model listing of the single-section model as an editor
// document: a banner, then one line after another, each with the format
// ranges the editor applies once the line is in. Positions are 1-based over
// the whole text, CR LF counting two, as the kit's editor counts them.
#include <string>
#include <string_view>
#include <vector>

#include "model/model_store.h"

namespace quelmar {

inline constexpr int kListingHeadingColour = 255 * 65536;
inline constexpr int kListingTextColour = 0;
inline constexpr int kListingValueColour = 255 + 256 * 210 + 65536 * 210;
inline constexpr int kListingWindowColour = 245 + 256 * 245 + 65536 * 245;

// A format range, start..end inclusive; -1 leaves that attribute as it is.
// A range reaching past the text's end formats the text inserted next.
struct ListingFormat {
  int Start = 0;
  int End = 0;
  int Bold = -1;
  int Underline = -1;
  int Fg = -1;
  int Bg = -1;
  bool operator==(const ListingFormat&) const = default;
};

struct ListingLine {
  std::string Text;  // ends with CR LF
  std::vector<ListingFormat> Formats;
};

struct EditorListing {
  std::string Banner;
  std::vector<ListingLine> Lines;
  std::string Text() const;
  std::vector<ListingFormat> Formats() const;  // in the order they are applied
};

// A number as the listing shows it: written with the descriptor into a
// field of 10 characters (15 for "(ES11.3)"), trailing blanks dropped and
// the leading blanks moved to the end; ten asterisks when it does not fit.
std::string FormatListingNumber(double x, std::string_view descriptor);
std::string FormatListingInteger(long long i, std::string_view descriptor);

// The listing's two-digit model code of a PyModelId; 0 for an id that has
// none.
int ListingModelCode(int pyModelId);

EditorListing InputModelEditorListing(const ModelStore& store);

}  // namespace quelmar
