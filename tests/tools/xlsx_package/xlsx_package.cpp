/*
 * Unpacks a workbook with libzip and picks its XML apart by plain text search, without an XML
 * parser. ReadXlsxPackage loads the shared strings first, then walks the sheet list and turns each
 * sheet's cells into numbers or texts keyed by row and column. Elements returns views into the XML
 * it is given, so the string from Entry must outlive them. A failure leaves ok false and puts the
 * reason in error.
 */
#include "tools/xlsx_package/xlsx_package.h"

#include <zip.h>

#include <charconv>
#include <optional>
#include <string_view>

namespace quelmar {

namespace {

std::optional<std::string> Entry(zip_t* zip, const std::string& name) {
  zip_stat_t st;
  if (zip_stat(zip, name.c_str(), 0, &st) != 0) return std::nullopt;
  zip_file_t* f = zip_fopen(zip, name.c_str(), 0);
  if (f == nullptr) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(st.size), '\0');
  zip_int64_t got = zip_fread(f, bytes.data(), st.size);
  zip_fclose(f);
  // A read error (-1) or a short read counts as no entry, while an entry of zero bytes gives an
  // empty string.
  if (got != static_cast<zip_int64_t>(st.size)) return std::nullopt;
  return bytes;
}

std::string Unescape(std::string_view s) {
  static const std::pair<std::string_view, char> kEntities[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
  std::string out;
  // One pass, so decoded text is not decoded again: "&amp;lt;" becomes "&lt;", not "<". Other
  // sequences are copied as they stand.
  for (std::size_t i = 0; i < s.size();) {
    bool done = false;
    for (const auto& [entity, c] : kEntities) {
      if (s.substr(i, entity.size()) == entity) {
        out.push_back(c);
        i += entity.size();
        done = true;
        break;
      }
    }
    if (!done) out.push_back(s[i++]);
  }
  return out;
}

// The value of attribute `name` in the start tag `tag`.
std::string Attribute(std::string_view tag, std::string_view name) {
  // The leading space keeps a search for "t" from matching the end of a longer attribute name.
  std::string key = " " + std::string(name) + "=\"";
  std::size_t at = tag.find(key);
  if (at == std::string_view::npos) return {};
  at += key.size();
  return Unescape(tag.substr(at, tag.find('"', at) - at));
}

// Every element `<name ...>...</name>` or `<name .../>`: its start tag and body.
std::vector<std::pair<std::string_view, std::string_view>> Elements(std::string_view xml,
                                                                    std::string_view name) {
  std::vector<std::pair<std::string_view, std::string_view>> out;
  std::string open = "<" + std::string(name);
  std::string close = "</" + std::string(name) + ">";
  for (std::size_t at = xml.find(open); at != std::string_view::npos; at = xml.find(open, at)) {
    char after = xml[at + open.size()];
    // The name must end here, or "<c" would also match "<cols>" and "<sheet" would match
    // "<sheets>".
    if (after != ' ' && after != '>' && after != '/') {
      at += open.size();
      continue;
    }
    std::size_t tagEnd = xml.find('>', at);
    std::string_view tag = xml.substr(at, tagEnd - at + 1);
    if (tag.size() >= 2 && tag[tag.size() - 2] == '/') {
      out.emplace_back(tag, std::string_view());
      at = tagEnd;
      continue;
    }
    // The body ends at the first closing tag, so elements of the same name must not nest.
    std::size_t end = xml.find(close, tagEnd);
    out.emplace_back(tag, xml.substr(tagEnd + 1, end - tagEnd - 1));
    at = end;
  }
  return out;
}

// The text of every <t> inside a body.
std::string Texts(std::string_view body) {
  std::string out;
  // Formatted text is split into runs, each with its own <t>; joining them restores the whole
  // string.
  for (const auto& [tag, inner] : Elements(body, "t")) out += Unescape(inner);
  return out;
}

// "BC12" -> (12, 55).
std::pair<int, int> CellPlace(std::string_view ref) {
  int column = 0;
  std::size_t i = 0;
  for (; i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z'; ++i)
    column = column * 26 + (ref[i] - 'A' + 1);
  int row = 0;
  std::from_chars(ref.data() + i, ref.data() + ref.size(), row);
  return {row, column};
}

}  // namespace

const XlsxCell* XlsxSheet::At(int row, int column) const {
  auto it = cells.find({row, column});
  return it == cells.end() ? nullptr : &it->second;
}

// The map sorts by row first, so its last key holds the highest used row: cells in rows 1 and 5
// alone give 5.
int XlsxSheet::RowCount() const { return cells.empty() ? 0 : cells.rbegin()->first.first; }

std::vector<std::string> XlsxWorkbook::Names() const {
  std::vector<std::string> out;
  for (const XlsxSheet& s : sheets) out.push_back(s.name);
  return out;
}

XlsxWorkbook ReadXlsxPackage(const std::filesystem::path& path) {
  XlsxWorkbook book;
  int error = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (zip == nullptr) {
    book.error = "not a zip package";
    return book;
  }
  std::vector<std::string> shared;
  // The table is optional; its order matters because cells refer to it by 0-based index.
  if (auto strings = Entry(zip, "xl/sharedStrings.xml"))
    for (const auto& [tag, body] : Elements(*strings, "si")) shared.push_back(Texts(body));
  auto workbook = Entry(zip, "xl/workbook.xml");
  if (!workbook) {
    zip_close(zip);
    book.error = "no xl/workbook.xml";
    return book;
  }
  int index = 0;
  for (const auto& [tag, body] : Elements(*workbook, "sheet")) {
    XlsxSheet sheet;
    sheet.name = Attribute(tag, "name");
    // The sheet's position in the list picks its entry, the first being sheet1.xml, so list order
    // and file numbers must agree.
    auto xml = Entry(zip, "xl/worksheets/sheet" + std::to_string(++index) + ".xml");
    if (!xml) {
      zip_close(zip);
      book.error = "sheet " + std::to_string(index) + " missing";
      return book;
    }
    for (const auto& [ctag, cbody] : Elements(*xml, "c")) {
      XlsxCell cell;
      std::string type = Attribute(ctag, "t");
      auto v = Elements(cbody, "v");
      std::string value = v.empty() ? std::string() : Unescape(v.front().second);
      if (type == "s") {
        std::size_t k = std::stoul(value);
        cell.text = k < shared.size() ? shared[k] : std::string();
      } else if (type == "str") {
        cell.text = value;
      } else if (type == "inlineStr") {
        cell.text = Texts(cbody);
      } else {
        // Any other type, or none, is taken as a number; from_chars reads a decimal point whatever
        // the locale.
        cell.isNumber = true;
        std::from_chars(value.data(), value.data() + value.size(), cell.number);
      }
      sheet.cells[CellPlace(Attribute(ctag, "r"))] = cell;
    }
    book.sheets.push_back(std::move(sheet));
  }
  zip_close(zip);
  // Set only once every sheet is read; after an early return, book may still hold the sheets
  // before the missing one.
  book.ok = true;
  return book;
}

}  // namespace quelmar
