// The list of fields the English-unit tests type into is whole: every edit
// field a user can type into and every number column of a grid, in every
// dialog template, is listed with its quantity or exempted with a reason. A
// dialog added later with a number field fails here until it is listed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "app/english_units_field_list.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;
using app_test::EnglishUnitExemptions;
using app_test::EnglishUnitFields;

const fs::path& Folder() {
  static const fs::path folder = fs::path(QUELMAR_SOURCE_DIR) / "src/resources/dialogs";
  return folder;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A template's controls in template order: id, whether it is a field a user
// types a number or a text into.
std::vector<std::pair<int, bool>> Controls(int dialog) {
  const std::string text = ReadAll(Folder() / ("dlg" + std::to_string(dialog) + ".ui"));
  // Innermost widgets only: the template's own widget holds all the others.
  const std::regex widget(R"re(<widget class="(\w+)"[^>]*>((?:(?!<widget)[\s\S])*?)</widget>)re");
  const std::regex kitId(R"(kitId[^<]*<number>(\d+)</number>)");
  std::vector<std::pair<int, bool>> controls;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), widget);
       it != std::sregex_iterator(); ++it) {
    const std::string body = (*it)[2];
    std::smatch id;
    if (!std::regex_search(body, id, kitId)) continue;
    // Edit fields and real spins; an integer spin holds a count.
    const bool edit = ((*it)[1] == "QLineEdit" || (*it)[1] == "QDoubleSpinBox") &&
                      body.find(R"(name="readOnly"><bool>true)") == std::string::npos;
    controls.emplace_back(std::stoi(id[1]), edit);
  }
  return controls;
}

// The extra settings' lines "<control> <key> <value>".
std::multimap<std::pair<int, std::string>, std::string> Settings(int dialog) {
  std::multimap<std::pair<int, std::string>, std::string> settings;
  std::ifstream ext(Folder() / ("dlg" + std::to_string(dialog) + ".ext"));
  const std::regex line(R"(^\s*(\d+)\s+(\w+)\s+(\S+))");
  for (std::string l; std::getline(ext, l);) {
    std::smatch m;
    if (std::regex_search(l, m, line)) settings.insert({{std::stoi(m[1]), m[2]}, m[3]});
  }
  return settings;
}

struct Field {
  int dialog, control, column;
  bool operator<(const Field& o) const {
    return std::tie(dialog, control, column) < std::tie(o.dialog, o.control, o.column);
  }
};

// Every typed number field: the edit fields of each dialog (those its
// settings do not make text) and each grid's number columns a user can type
// into (column n: the column template's n-th control).
std::set<Field> TypedNumberFields(std::set<int>& columnTemplates) {
  std::map<int, std::vector<std::pair<int, int>>> grids;  // dialog: (grid, column template)
  std::set<int> dialogs;
  for (const fs::directory_entry& e : fs::directory_iterator(Folder())) {
    if (e.path().extension() != ".ui") continue;
    const int dialog = std::stoi(e.path().stem().string().substr(3));
    dialogs.insert(dialog);
    for (const auto& [key, value] : Settings(dialog)) {
      if (key.second != "columns") continue;
      grids[dialog].emplace_back(key.first, std::stoi(value));
      columnTemplates.insert(std::stoi(value));
    }
  }
  std::set<Field> fields;
  for (int dialog : dialogs) {
    if (columnTemplates.count(dialog) != 0) continue;
    const auto settings = Settings(dialog);
    for (const auto& [id, edit] : Controls(dialog)) {
      const auto type = settings.find({id, "type"});
      if (edit && (type == settings.end() || type->second != "text"))
        fields.insert({dialog, id, 0});
    }
    for (const auto& [grid, columns] : grids[dialog]) {
      const auto settings = Settings(columns);
      int column = 0;
      for (const auto& [id, edit] : Controls(columns)) {
        ++column;
        const auto type = settings.find({id, "type"});
        if (edit && type != settings.end() && (type->second == "real" || type->second == "integer"))
          fields.insert({dialog, grid, column});
      }
    }
  }
  return fields;
}

bool Exempt(const Field& f) {
  for (const app_test::FieldExemption& e : EnglishUnitExemptions())
    if (e.dialog == f.dialog && (e.control == 0 || e.control == f.control) &&
        (e.column < 0 || e.column == f.column))
      return true;
  return false;
}

bool Listed(const Field& f) {
  for (const app_test::FieldUnit& u : EnglishUnitFields())
    if (u.dialog == f.dialog && u.control == f.control && u.column == f.column) return true;
  return false;
}

TEST(EnglishUnitsCoverage, EveryTypedNumberFieldIsListedOrExempted) {
  std::set<int> columnTemplates;
  const std::set<Field> fields = TypedNumberFields(columnTemplates);
  // The scan finds the fields it must: a dialog's own field and a grid's.
  EXPECT_EQ(fields.count({222, 1086, 0}), 1u);
  EXPECT_EQ(fields.count({177, 1460, 5}), 1u);
  EXPECT_EQ(fields.count({163, 1358, 3}), 1u);
  EXPECT_GE(fields.size(), 80u);
  for (const Field& f : fields) {
    EXPECT_TRUE(Listed(f) || Exempt(f))
        << "dialog " << f.dialog << " control " << f.control << " column " << f.column
        << ": a number field with no quantity listed and no reason";
  }
  // What the list names is a field of the templates, and no exemption
  // stands for a listed field.
  for (const app_test::FieldUnit& u : EnglishUnitFields()) {
    const Field f{u.dialog, u.control, u.column};
    EXPECT_EQ(fields.count(f), 1u)
        << "listed, no such field: " << u.dialog << " " << u.control << " " << u.column;
    EXPECT_FALSE(Exempt(f)) << "listed and exempted: " << u.dialog << " " << u.control;
  }
  for (const app_test::FieldExemption& e : EnglishUnitExemptions()) {
    bool any = false;
    for (const Field& f : fields)
      any |= f.dialog == e.dialog && (e.control == 0 || e.control == f.control) &&
             (e.column < 0 || e.column == f.column);
    EXPECT_TRUE(any) << "exempted, no such field: " << e.dialog << " " << e.control;
  }
}

}  // namespace
}  // namespace quelmar
