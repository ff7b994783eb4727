// The manual's names against the program: every control, menu command and
// dialog title the manual names (in double quotes or bold, the commands of
// its menu tables and the first column of its button and dialog tables) is
// a text of the resources (menus.json, the dialog templates and their grid
// headings and items), a p-y model's name, a chapter's title, or one of the
// texts the program sets at run time listed below; and the manual names
// nothing the program hides or removes at start-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "model/code_tables.h"
#include "model/codes.h"
#include "pycurves/py_model_catalogue.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = QUELMAR_SOURCE_DIR;

std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Accelerator marks ("&File") gone, blanks and line breaks made single
// blanks, trimmed.
std::string Normal(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '&' && i + 1 < text.size() && text[i + 1] != ' ') continue;
    const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
    if (blank) {
      if (!out.empty() && out.back() != ' ') out.push_back(' ');
    } else {
      out.push_back(c);
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// A label also names its control without its unit ("Maximum deflection
// (m)") or its colon.
void AddName(std::set<std::string>& names, const std::string& text) {
  const std::string n = Normal(text);
  if (n.empty()) return;
  names.insert(n);
  std::smatch m;
  static const std::regex unit(R"(^(.*\S)\s*\([^()]*\)\s*:?$)");
  if (std::regex_match(n, m, unit)) names.insert(m[1].str());
  if (n.back() == ':') names.insert(Normal(n.substr(0, n.size() - 1)));
}

void AppendUtf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

std::string JsonText(const std::string& quoted) {
  std::string out;
  for (std::size_t i = 0; i < quoted.size(); ++i) {
    if (quoted[i] != '\\' || i + 1 >= quoted.size()) {
      out.push_back(quoted[i]);
      continue;
    }
    const char e = quoted[++i];
    if (e == 'u' && i + 4 < quoted.size()) {
      AppendUtf8(out, static_cast<unsigned>(std::stoul(quoted.substr(i + 1, 4), nullptr, 16)));
      i += 4;
    } else {
      out.push_back(e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e);
    }
  }
  return out;
}

std::string XmlText(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out.push_back(text[i]);
      continue;
    }
    const std::size_t end = text.find(';', i);
    if (end == std::string::npos) {
      out.push_back('&');
      continue;
    }
    const std::string entity = text.substr(i + 1, end - i - 1);
    if (entity == "amp")
      out.push_back('&');
    else if (entity == "lt")
      out.push_back('<');
    else if (entity == "gt")
      out.push_back('>');
    else if (entity == "quot")
      out.push_back('"');
    else if (entity == "apos")
      out.push_back('\'');
    else if (entity.size() > 2 && entity[0] == '#' && entity[1] == 'x')
      AppendUtf8(out, static_cast<unsigned>(std::stoul(entity.substr(2), nullptr, 16)));
    else if (entity.size() > 1 && entity[0] == '#')
      AppendUtf8(out, static_cast<unsigned>(std::stoul(entity.substr(1))));
    else
      out += "&" + entity + ";";
    i = end;
  }
  return out;
}

template <class F>
void EachMatch(const std::string& text, const std::regex& pattern, F&& f) {
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
       it != std::sregex_iterator(); ++it)
    f(*it);
}

// Every text the resources show: menu items and toolbar tips, the dialog
// templates' titles, labels, buttons and items, and the grid headings and
// items of their extra settings.
std::set<std::string> ResourceNames() {
  std::set<std::string> names;
  const fs::path resources = kSource / "src" / "resources";
  const std::string menus = Bytes(resources / "menus.json");
  EachMatch(menus, std::regex(R"X("text"\s*:\s*"((?:[^"\\]|\\.)*)")X"),
            [&](const std::smatch& m) { AddName(names, JsonText(m[1].str())); });
  const std::size_t strings = menus.find("\"strings\"");
  if (strings != std::string::npos) {
    const std::string block = menus.substr(strings, menus.find('}', strings) - strings);
    EachMatch(block, std::regex(R"X("\d+"\s*:\s*"((?:[^"\\]|\\.)*)")X"),
              [&](const std::smatch& m) { AddName(names, JsonText(m[1].str())); });
  }
  for (const auto& e : fs::directory_iterator(resources / "dialogs")) {
    const std::string text = Bytes(e.path());
    if (e.path().extension() == ".ui") {
      EachMatch(text, std::regex(R"(<string>([^<]*)</string>)"),
                [&](const std::smatch& m) { AddName(names, XmlText(m[1].str())); });
    } else if (e.path().extension() == ".ext") {
      EachMatch(text, std::regex(R"(\n\s*\d+\s+(?:heading|item)\s+([^\n]*))"),
                [&](const std::smatch& m) {
                  AddName(names, std::regex_replace(m[1].str(), std::regex(R"(\\r)"), " "));
                });
    }
  }
  return names;
}

// Texts the program puts into its windows at run time: the name as the
// manual writes it, the source file that sets it and the text the file
// holds (by default the name opening a string literal).
struct RuntimeText {
  const char* Name;
  const char* File;
  const char* Literal = nullptr;
};

const RuntimeText kRuntimeTexts[] = {
    {"View/Edit Pile Section", "src/input/pile/core/pile_section_form.cpp"},
    {"Circular Section", "src/input/pile/core/pile_section_form.cpp"},
    {"Rectangular Section", "src/input/pile/core/pile_section_form.cpp"},
    {"Octagonal Section", "src/input/pile/core/pile_section_form.cpp"},
    {"H Section - Strong", "src/input/pile/core/pile_section_form.cpp"},
    {"H Section - Weak", "src/input/pile/core/pile_section_form.cpp"},
    {"Pipe Section", "src/input/pile/core/pile_section_form.cpp"},
    {"User-defined Section", "src/input/pile/core/pile_section_form.cpp"},
    {"EditView", "src/input/pile/core/bending_stiffness_form.cpp"},
    {"Elastic Bending Stiffness for Section No", "src/input/pile/core/bending_stiffness_form.cpp"},
    {"Plastic Moment for Section No", "src/input/pile/core/bending_stiffness_form.cpp"},
    {"Nonlinear Moment Curvature Input for Section No",
     "src/input/pile/core/bending_stiffness_form.cpp"},
    {"P-y Curve Material Input - Material No", "src/input/soil/core/soil_material_form.cpp",
     "\"P-y Curve Material Input  - Material No "},
    {"Use CPT File:", "src/input/soil/core/soil_material_form.cpp"},
    {"Warning", "src/input/soil/core/soil_material_form.h", "\"Warning\""},
    {"Soil unit weight must be greater than zero", "src/pycurves/py_model_catalogue.cpp"},
    {"Soil layer with zero thickness is found. Please check the top and bottom levels of soil "
     "layers.",
     "src/input/soil/core/soil_layers_form.h"},
    {"Depth of water table below pile head", "src/input/soil/soil_layers_dialog.cpp"},
    {"Very Coarse", "src/input/options/core/analysis_options_form.cpp"},
    {"Coarse", "src/input/options/core/analysis_options_form.cpp"},
    {"Medium", "src/input/options/core/analysis_options_form.cpp"},
    {"Fine", "src/input/options/core/analysis_options_form.cpp"},
    {"Very Fine", "src/input/options/core/analysis_options_form.cpp"},
    {"View/Edit Pile Head Load", "src/input/loads/core/pile_head_load_form.cpp"},
    {"Strength Increment", "src/pycurves/py_model_parameters.h"},
    {"Do you want to save the changes to the input file?", "src/app/project_commands.cpp"},
    {"The calculated load multiplier is", "src/runs/pushover.cpp"},
    {"Pile Results", "src/results/windows/core/output_window_texts.cpp"},
    {"2. Head Shear Force - Rotation", "src/results/windows/core/pile_head_results.cpp"},
    {"3. Head Bending Moment - Deflection", "src/results/windows/core/pile_head_results.cpp"},
    {"4. Head Bending Moment - Rotation", "src/results/windows/core/pile_head_results.cpp"},
    {"Specified Ux (ft)", "src/results/plots/core/head_and_special_charts.cpp",
     "\"Specified Ux (\""},
    {"Specified Rot (rad)", "src/results/plots/core/head_and_special_charts.cpp"},
    {"Spec. Rot (rad)", "src/results/plots/core/head_and_special_charts.cpp"},
    {"1. Top Deflection versus Load Factor", "src/results/windows/core/special_results_rows.cpp"},
    {"2. Max Bending Moment versus Top Deflection",
     "src/results/windows/core/special_results_rows.cpp"},
    {"3. Max Shear Force versus Top Deflection",
     "src/results/windows/core/special_results_rows.cpp"},
    {"1. Max Deflection versus Pile Length", "src/results/windows/core/special_results_rows.cpp"},
    {"CPT Plots -", "src/cpt/ui/cpt_plots_window.cpp"},
    {"Printer / PDF", "src/kit/graphics/hardcopy.cpp"},
    // The rules the CPT import's refusals name.
    {"depths must increase down the file", "src/cpt/cpt_text_import.cpp",
     " before it: depths must increase down the file"},
    {"Every reading needs a depth and a qc in their chosen columns.", "src/cpt/cpt_text_import.cpp",
     "\". Every reading needs a depth and a qc in their chosen columns.\""},
};

// What the program hides or removes whatever the project: the manual must
// not offer it. Each with the source that hides it, so that a change there
// sends the reader back to the manual.
const RuntimeText kHiddenTexts[] = {
    {"Default Properties", "src/input/soil/soil_material_dialog.cpp",
     "WDialogFieldState(kSoilMaterialDefaults, 3)"},
    {"Analysis Option", "src/input/options/analysis_options_dialog.cpp",
     "for (int id : {1316, 1318, 1319, 1320}) WDialogFieldState(id, kFieldHidden)"},
    {"Automatic generation of p-y curves based on soil layer inputs",
     "src/input/options/analysis_options_dialog.cpp",
     "for (int id : {1316, 1318, 1319, 1320}) WDialogFieldState(id, kFieldHidden)"},
    {"User-defined p-y curves for each pile node", "src/input/options/analysis_options_dialog.cpp",
     "for (int id : {1316, 1318, 1319, 1320}) WDialogFieldState(id, kFieldHidden)"},
    {"Use CPT file imported by users", "src/input/options/analysis_options_dialog.cpp",
     "for (int id : {1316, 1318, 1319, 1320}) WDialogFieldState(id, kFieldHidden)"},
    {"Calculation Information", "src/results/windows/output_window.cpp",
     "WMenuItemDelete(kCmdCalculationInformation)"},
    {"Run SRA Analaysis", "src/app/main_window.cpp", "kCmdRunSra"},
    {"Run Length Variation Analysis", "src/app/main_window.cpp", "kCmdRunLengthVariation"},
    {"Inspect P-Y Curves", "src/app/main_window.cpp", "kCmdInspectPyCurves"},
    {"Bending Moment and Curvature Tool", "src/app/main_window.cpp", "kCmdMomentCurvatureTool"},
    {"Plot Style", "src/app/unrouted_controls.cpp", "\\\"Plot Style\\\" is never shown"},
    {"View Log", "src/runs/ui/analyze_dialog_observer.cpp",
     "WDialogFieldState(kAnalyzeViewLogButton, kFieldHidden)"},
};

std::string LiteralOf(const RuntimeText& t) {
  return t.Literal != nullptr ? std::string(t.Literal) : "\"" + std::string(t.Name);
}

std::vector<fs::path> Chapters() {
  std::vector<fs::path> chapters;
  for (const auto& e : fs::directory_iterator(kSource / "docs" / "manual"))
    if (e.path().extension() == ".md") chapters.push_back(e.path());
  return chapters;
}

// Every name the program can show, as the manual may write it.
std::set<std::string> ProgramNames() {
  std::set<std::string> names = ResourceNames();
  for (int id = 1; id <= kPyModelCatalogueSize; ++id) {
    names.insert(std::string(FindPyModel(id)->Name));
    names.insert(std::string(FindPyModel(id)->TreeName));
  }
  // The soil material dialog numbers the models within each material type.
  for (int category : {kSoilCohesionless, kSoilCohesive, kSoilRock})
    for (int p = 1; GetPyModelIdFromList(p, category) != 1; ++p)
      names.insert(std::to_string(p) + ". " +
                   std::string(FindPyModel(GetPyModelIdFromList(p, category))->Name));
  for (const RuntimeText& t : kRuntimeTexts) names.insert(t.Name);
  for (const fs::path& chapter : Chapters()) {
    const std::string text = Bytes(chapter);
    names.insert(Normal(text.substr(2, text.find('\n') - 2)));
  }
  return names;
}

std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  for (std::size_t i = 1; i < line.size(); ++i) {
    if (line[i] == '|') {
      cells.push_back(Normal(cell));
      cell.clear();
    } else {
      cell.push_back(line[i]);
    }
  }
  return cells;
}

// "a, b (c, d), e" into its items, commas inside brackets kept.
std::vector<std::string> ListItems(const std::string& text) {
  std::vector<std::string> items(1);
  int depth = 0;
  for (char c : text) {
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (c == ',' && depth == 0) {
      items.emplace_back();
      continue;
    }
    items.back().push_back(c);
  }
  return items;
}

// "Soils → Define Soil Layers" names a menu and its command.
void AddPath(std::vector<std::string>& out, const std::string& written) {
  const std::string text = Normal(written);
  const std::string arrow = " \xE2\x86\x92 ";
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = text.find(arrow, from);
    out.push_back(
        Normal(text.substr(from, at == std::string::npos ? std::string::npos : at - from)));
    if (at == std::string::npos) break;
    from = at + arrow.size();
  }
}

struct NamedItem {
  std::string Name;
  std::string Alternative;  // a table cell without its bracketed remark
  std::string Chapter;
};

// The names a chapter gives: quoted and bold phrases of its prose (code
// spans and pictures left out), the commands of its menu tables and the
// first cells of its button and dialog tables.
std::vector<NamedItem> ManualNames(const fs::path& chapter) {
  std::vector<NamedItem> items;
  const std::string name = chapter.filename().string();
  const std::string text = Bytes(chapter);
  std::string heading;
  std::string prose;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line[0] == '|') {
      const std::vector<std::string> cells = Cells(line);
      if (heading.empty()) {
        heading = cells.empty() ? "-" : cells[0];
        continue;
      }
      if (cells.empty() || cells[0].find_first_not_of("-") == std::string::npos) continue;
      std::vector<std::string> names;
      if (heading == "Menu" && cells.size() >= 2) {
        AddPath(names, cells[0]);
        for (const std::string& item : ListItems(cells[1])) AddPath(names, item);
      } else if (heading == "Button" || heading == "Dialog") {
        names.push_back(cells[0]);
      }
      for (const std::string& n : names) {
        const std::string bare =
            std::regex_replace(n, std::regex(R"(\s*\([^()]*("[^"]*")?[^()]*\)$)"), "");
        items.push_back({n, bare, name});
      }
    } else {
      heading.clear();
    }
    if (line.rfind("    ", 0) == 0) continue;  // a code block
    prose += line + "\n";
  }
  prose = std::regex_replace(prose, std::regex("`[^`]*`"), "");
  prose = std::regex_replace(prose, std::regex(R"(!\[[^\]]*\]\([^)]*\))"), "");
  // Quotations and bold never run over a paragraph's end.
  prose = std::regex_replace(prose, std::regex(R"(\n[ \t]*\n)"), "\x01");
  std::size_t from = 0;
  while (from <= prose.size()) {
    std::size_t to = prose.find('\x01', from);
    if (to == std::string::npos) to = prose.size();
    const std::string paragraph = prose.substr(from, to - from);
    from = to + 1;
    static const std::regex quoted(R"re("([^"]+)")re");
    static const std::regex bold(R"re(\*\*([^*]+)\*\*)re");
    for (const std::regex* pattern : {&quoted, &bold}) {
      EachMatch(paragraph, *pattern, [&](const std::smatch& m) {
        std::vector<std::string> names;
        AddPath(names, m[1].str());
        for (const std::string& n : names) items.push_back({n, n, name});
      });
    }
  }
  return items;
}

TEST(ManualNames, EveryNamedItemIsOneTheProgramShows) {
  const std::set<std::string> names = ProgramNames();
  ASSERT_GT(names.size(), 500u);  // the resources were read
  EXPECT_TRUE(names.count("Define Soil Layers"));
  EXPECT_TRUE(names.count("Run Analysis"));
  int checked = 0;
  for (const fs::path& chapter : Chapters()) {
    for (const NamedItem& item : ManualNames(chapter)) {
      ++checked;
      EXPECT_TRUE(names.count(item.Name) || names.count(item.Alternative))
          << item.Chapter << ": \"" << item.Name << "\" is no text of the program";
    }
  }
  EXPECT_GT(checked, 300);
}

TEST(ManualNames, RuntimeTextsAreSetWhereTheTableSays) {
  for (const RuntimeText& t : kRuntimeTexts)
    EXPECT_NE(Bytes(kSource / t.File).find(LiteralOf(t)), std::string::npos)
        << t.File << " no longer sets \"" << t.Name << "\"";
}

TEST(ManualNames, NothingTheProgramHidesIsOffered) {
  std::map<std::string, const RuntimeText*> hidden;
  for (const RuntimeText& t : kHiddenTexts) {
    // Still hidden: else the manual may describe it again.
    EXPECT_NE(Bytes(kSource / t.File).find(LiteralOf(t)), std::string::npos)
        << t.File << " no longer hides \"" << t.Name << "\"";
    hidden[t.Name] = &t;
  }
  for (const fs::path& chapter : Chapters())
    for (const NamedItem& item : ManualNames(chapter))
      EXPECT_FALSE(hidden.count(item.Name) || hidden.count(item.Alternative))
          << item.Chapter << " offers \"" << item.Name << "\", which the program does not show";
}

}  // namespace
}  // namespace quelmar
