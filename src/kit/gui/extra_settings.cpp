/*
 * Turns the extra settings text into an ExtraSettings record, one line at a time.
 * ParseExtraSettings remembers the section last opened and cuts words off the front of a view of
 * the line; the section decides whether ParseField, ParseGrid or the loop itself reads the rest.
 * The helpers write into the record and answer false for a line they do not take, which the loop
 * then lists in problems before going on.
 */
#include "kit/gui/extra_settings.h"

#include <charconv>
#include <sstream>

#include "kit/base/trim_text.h"

namespace quelmar::kit {

namespace {

// The whole token must be a number: from_chars stops at the first character it cannot use, so 12px
// fails because p is short of the end. 0x1F gives 31, and a value too large for int fails through
// ec.
bool ParseInt(std::string_view s, int& v) {
  int base = 10;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    s.remove_prefix(2);
    base = 16;
  }
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
  return ec == std::errc() && p == s.data() + s.size();
}

// from_chars takes no leading plus sign, so one is removed first.
bool ParseDouble(std::string_view s, double& v) {
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size();
}

// The next blank-delimited word of `rest`, removed from it.
std::string_view NextWord(std::string_view& rest) {
  rest = TrimLeadingBlanks(rest);
  std::size_t n = 0;
  while (n < rest.size() && !IsBlankChar(rest[n])) ++n;
  // At the end of the line the word is empty, which stops the loops over words and which the
  // number parsers refuse.
  std::string_view word = rest.substr(0, n);
  rest.remove_prefix(n);
  return word;
}

// Only a backslash followed by r is replaced; other backslashes stay as they are.
std::string Unescape(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'r') {
      out.push_back('\r');
      ++i;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

bool ParseField(std::string_view key, std::string_view rest, FieldSettings& f) {
  if (key == "type") {
    std::string_view t = NextWord(rest);
    if (t != "text" && t != "integer" && t != "real") return false;
    f.type = std::string(t);
    return TrimBlanks(rest).empty();
  }
  if (key == "range") {
    // && runs left to right, so the first word becomes lo and the second hi, and hasRange is set
    // only when both are numbers.
    f.hasRange = ParseDouble(NextWord(rest), f.lo) && ParseDouble(NextWord(rest), f.hi);
    return f.hasRange && TrimBlanks(rest).empty();
  }
  if (key == "format") {
    f.format = std::string(TrimBlanks(rest));
    return !f.format.empty();
  }
  if (key == "colour") {
    f.hasColour = ParseColourToken(NextWord(rest), f.fg) && ParseColourToken(NextWord(rest), f.bg);
    return f.hasColour && TrimBlanks(rest).empty();
  }
  if (key == "font") {
    bool any = false;
    // Attributes come in any order on one line, and size takes the next word as its number: bold
    // size 12 sets bold and a fontSize of 12.
    for (std::string_view w = NextWord(rest); !w.empty(); w = NextWord(rest)) {
      if (w == "bold")
        f.bold = true;
      else if (w == "italic")
        f.italic = true;
      else if (w == "underline")
        f.underline = true;
      else if (w == "fixed")
        f.fixed = true;
      else if (w == "size") {
        if (!ParseInt(NextWord(rest), f.fontSize) || f.fontSize <= 0) return false;
      } else {
        return false;
      }
      any = true;
    }
    return any;
  }
  if (key == "state") {
    return ParseInt(NextWord(rest), f.state) && f.state >= 0 && f.state <= 3 &&
           TrimBlanks(rest).empty();
  }
  if (key == "length") {
    return ParseInt(NextWord(rest), f.length) && f.length > 0 && TrimBlanks(rest).empty();
  }
  if (key == "item") {
    f.items.push_back(Unescape(TrimBlanks(rest)));
    return true;
  }
  if (key == "tab") {
    int page = 0;
    if (!ParseInt(NextWord(rest), page) || page <= 0 || !TrimBlanks(rest).empty()) return false;
    f.tabs.push_back(page);
    return true;
  }
  if (key == "progress") {
    f.hasProgress =
        ParseInt(NextWord(rest), f.progressLo) && ParseInt(NextWord(rest), f.progressHi);
    return f.hasProgress && TrimBlanks(rest).empty();
  }
  if (key == "heading") {
    // Tells a heading given as empty from no heading line at all.
    f.hasHeading = true;
    f.heading = Unescape(TrimBlanks(rest));
    return true;
  }
  return false;
}

bool ParseGrid(std::string_view key, std::string_view rest, GridSettings& g) {
  bool ok = false;
  if (key == "columns") {
    ok = ParseInt(NextWord(rest), g.columnsDialog) && g.columnsDialog > 0;
  } else if (key == "rows") {
    // The initial count must lie in 0..maxRows: 100 10 passes, 10 100 is refused.
    ok = ParseInt(NextWord(rest), g.maxRows) && ParseInt(NextWord(rest), g.initialRows) &&
         g.maxRows >= 1 && g.initialRows >= 0 && g.initialRows <= g.maxRows;
  } else if (key == "labelwidth") {
    ok = ParseInt(NextWord(rest), g.labelWidth) && g.labelWidth >= 0;
  } else if (key == "flags") {
    ok = ParseInt(NextWord(rest), g.flags);
  }
  return ok && TrimBlanks(rest).empty();
}

}  // namespace

// The parts are gathered in a local array, so a refused triple leaves rgb as it was. 0,0,255 gives
// 65536 * 255 = 16711680.
bool ParseColourToken(std::string_view token, int& rgb) {
  if (token.find(',') != std::string_view::npos) {
    int parts[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
      std::size_t comma = token.find(',');
      // The third part is all that is left, so 1,2,3,4 fails because 3,4 is not a number; 1,2
      // fails at i = 1, where no comma is found.
      std::string_view part = i < 2 ? token.substr(0, comma) : token;
      if ((i < 2 && comma == std::string_view::npos) || !ParseInt(part, parts[i]) || parts[i] < 0 ||
          parts[i] > 255)
        return false;
      if (i < 2) token.remove_prefix(comma + 1);
    }
    rgb = parts[0] + 256 * parts[1] + 65536 * parts[2];
    return true;
  }
  return ParseInt(token, rgb) && rgb >= -1 && rgb <= 0xFFFFFF;
}

ExtraSettings ParseExtraSettings(std::string_view text) {
  ExtraSettings out;
  std::string section;
  int lineNo = 0;
  while (!text.empty()) {
    std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    // A last line without a newline empties text, which ends the loop.
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view t = TrimBlanks(line);
    if (t.empty() || t[0] == '#') continue;
    auto problem = [&] {
      std::ostringstream s;
      s << "line " << lineNo << ": " << t;
      out.problems.push_back(s.str());
    };
    if (t.front() == '[') {
      if (t.back() != ']') {
        problem();
        continue;
      }
      // An unknown section is still entered, so its entries land in problems instead of being read
      // under the section before it.
      section = std::string(t.substr(1, t.size() - 2));
      if (section != "Dialog" && section != "Fields" && section != "Grids" && section != "Resize")
        problem();
      continue;
    }
    std::string_view rest = t;
    if (section == "Dialog") {
      std::string_view key = NextWord(rest);
      bool ok = false;
      if (key == "graphics") {
        ok = ParseInt(NextWord(rest), out.graphicsField);
      } else if (key == "doubleclick") {
        int list = 0, button = 0;
        ok = ParseInt(NextWord(rest), list) && ParseInt(NextWord(rest), button);
        // Both numbers are read into locals first, so a bad button number adds no map entry.
        if (ok) out.doubleClick[list] = button;
      }
      if (!ok || !TrimBlanks(rest).empty()) problem();
      continue;
    }
    int id = 0;
    if (!ParseInt(NextWord(rest), id) || id <= 0) {
      problem();
      continue;
    }
    if (section == "Fields") {
      std::string_view key = NextWord(rest);
      // The first line for an id creates its settings with the defaults; later lines add to the
      // same entry.
      if (!ParseField(key, rest, out.fields[id])) problem();
    } else if (section == "Grids") {
      std::string_view key = NextWord(rest);
      if (!ParseGrid(key, rest, out.grids[id])) problem();
    } else if (section == "Resize") {
      ResizeSettings& r = out.resize[id];
      bool any = false;
      for (std::string_view w = NextWord(rest); !w.empty(); w = NextWord(rest)) {
        if (w == "width")
          r.width = true;
        else if (w == "height")
          r.height = true;
        else if (w == "left")
          r.left = true;
        else if (w == "top")
          r.top = true;
        else {
          // Cleared so that an unknown word reports the line even when it follows good ones.
          any = false;
          break;
        }
        any = true;
      }
      if (!any) problem();
    } else {
      problem();
    }
  }
  return out;
}

}  // namespace quelmar::kit
