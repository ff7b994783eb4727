// Resources: files looked up in the resource folder, then in the resources
// compiled into the program; menus, toolbars, strings and cursor hot spots
// from menus.json; icons and cursors as pictures.
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>

#include <optional>

#include "kit/gui/kit_internal.h"

namespace quelmar::kit {

namespace {

// A negative coordinate makes QCursor put the hot spot in the middle of the picture, so a cursor
// without an entry in menus.json is still usable.
struct CursorSpot {
  int x = -1;
  int y = -1;
};

// What menus.json yielded, kept for the whole run or until ForgetResources. The maps are keyed by
// resource id; errors holds what stopped the parse, for MenuResourceErrors.
struct MenuResources {
  bool loaded = false;
  std::map<int, std::vector<MenuItemSpec>> menus;
  std::map<int, std::vector<ToolButtonSpec>> toolbars;
  std::map<int, QString> strings;
  std::map<int, CursorSpot> cursors;
  std::vector<std::string> errors;
};

MenuResources& Menus() {
  static MenuResources r;
  return r;
}

// An id may be written as a number or as text: 12 and "12" both give 12. Anything else, such as
// "abc", gives 0.
int IdOf(const QJsonValue& v) {
  if (v.isDouble()) return v.toInt();
  if (v.isString()) return v.toString().toInt();
  return 0;
}

// Keeps the order of the array and calls itself for submenus. An entry that is not an object reads
// as an empty one and still takes its place, as an enabled item with id 0 and no text.
std::vector<MenuItemSpec> ParseItems(const QJsonArray& array) {
  std::vector<MenuItemSpec> items;
  for (const QJsonValue& v : array) {
    QJsonObject o = v.toObject();
    MenuItemSpec spec;
    // A separator keeps only its flag; an id or text beside it is ignored.
    if (o.value("separator").toBool()) {
      spec.separator = true;
    } else {
      spec.id = IdOf(o.value("id"));
      spec.text = o.value("text").toString();
      spec.enabled = o.value("enabled").toBool(true);
      spec.checked = o.value("checked").toBool(false);
      if (o.contains("items")) spec.items = ParseItems(o.value("items").toArray());
    }
    items.push_back(std::move(spec));
  }
  return items;
}

void LoadMenus() {
  MenuResources& r = Menus();
  if (r.loaded) return;
  // Set before the read, so that an absent or malformed file is tried once and not again at each
  // lookup.
  r.loaded = true;
  QByteArray bytes;
  if (!ReadResource("menus.json", bytes)) return;
  QJsonParseError error;
  QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) {
    r.errors.push_back("menus.json at offset " + std::to_string(error.offset) + ": " +
                       error.errorString().toStdString());
    return;
  }
  QJsonObject root = doc.object();
  QJsonObject menus = root.value("menus").toObject();
  // Object keys are always text in JSON, hence toInt: "120" becomes 120, and a key that is no
  // number lands under 0.
  for (auto it = menus.begin(); it != menus.end(); ++it)
    r.menus[it.key().toInt()] = ParseItems(it.value().toArray());
  QJsonObject toolbars = root.value("toolbars").toObject();
  for (auto it = toolbars.begin(); it != toolbars.end(); ++it) {
    std::vector<ToolButtonSpec> buttons;
    for (const QJsonValue& v : it.value().toArray()) {
      QJsonObject o = v.toObject();
      ToolButtonSpec b;
      b.separator = o.value("separator").toBool();
      b.id = IdOf(o.value("id"));
      b.icon = IdOf(o.value("icon"));
      buttons.push_back(b);
    }
    r.toolbars[it.key().toInt()] = std::move(buttons);
  }
  QJsonObject strings = root.value("strings").toObject();
  for (auto it = strings.begin(); it != strings.end(); ++it)
    r.strings[it.key().toInt()] = it.value().toString();
  QJsonObject cursors = root.value("cursors").toObject();
  for (auto it = cursors.begin(); it != cursors.end(); ++it) {
    QJsonObject o = it.value().toObject();
    // A coordinate left out stays -1, the same as having no entry for it.
    r.cursors[it.key().toInt()] = {o.value("hotX").toInt(-1), o.value("hotY").toInt(-1)};
  }
}

// False both when the picture is not found and when its bytes are in no format Qt can decode.
bool LoadPixmap(const QString& relative, QPixmap& pixmap) {
  QByteArray bytes;
  if (!ReadResource(relative, bytes)) return false;
  return pixmap.loadFromData(bytes);
}

}  // namespace

// The folder wins over the compiled-in resource of the same relative path, so one file can be
// replaced without a build. A file that cannot be opened there falls through to the compiled one;
// bytes is untouched when both fail.
bool ReadResource(const QString& relative, QByteArray& bytes) {
  const QString& folder = State().resourceFolder;
  if (!folder.isEmpty()) {
    QFile f(QDir(folder).filePath(relative));
    if (f.open(QIODevice::ReadOnly)) {
      bytes = f.readAll();
      return true;
    }
  }
  QFile f(":/" + relative);
  if (f.open(QIODevice::ReadOnly)) {
    bytes = f.readAll();
    return true;
  }
  return false;
}

// The pointer leads into the shared store and holds until ForgetResources replaces it; later
// lookups do not move the entries. Null when the id is unknown.
const std::vector<MenuItemSpec>* MenuResource(int id) {
  LoadMenus();
  auto it = Menus().menus.find(id);
  return it == Menus().menus.end() ? nullptr : &it->second;
}

const std::vector<ToolButtonSpec>* ToolbarResource(int id) {
  LoadMenus();
  auto it = Menus().toolbars.find(id);
  return it == Menus().toolbars.end() ? nullptr : &it->second;
}

QString StringResource(int id) {
  LoadMenus();
  auto it = Menus().strings.find(id);
  return it == Menus().strings.end() ? QString() : it->second;
}

// The picture is read afresh at each call, and icon is left alone on failure.
bool IconResource(int id, QIcon& icon) {
  QPixmap pixmap;
  if (!LoadPixmap(QString("icons/%1.png").arg(id), pixmap)) return false;
  icon = QIcon(pixmap);
  return true;
}

bool CursorResource(int id, QCursor& cursor) {
  // Needed for the hot spots, which live in menus.json and not with the picture.
  LoadMenus();
  QPixmap pixmap;
  if (!LoadPixmap(QString("cursors/%1.png").arg(id), pixmap)) return false;
  CursorSpot spot;
  auto it = Menus().cursors.find(id);
  if (it != Menus().cursors.end()) spot = it->second;
  cursor = QCursor(pixmap, spot.x, spot.y);
  return true;
}

// Also clears the loaded flag, so the next lookup reads menus.json again. Pointers given out by
// MenuResource and ToolbarResource are dead after this.
void ForgetResources() { Menus() = MenuResources{}; }

// Adds to the parse error the toolbar buttons without a tip. A tip is the string with the button's
// own id: a button 310 needs an entry "310" under strings.
std::vector<std::string> MenuResourceErrors() {
  LoadMenus();
  std::vector<std::string> out = Menus().errors;
  for (const auto& [id, buttons] : Menus().toolbars)
    for (const ToolButtonSpec& b : buttons)
      if (!b.separator && Menus().strings.count(b.id) == 0)
        out.push_back("toolbar " + std::to_string(id) + ": button " + std::to_string(b.id) +
                      " has no tip string");
  return out;
}

}  // namespace quelmar::kit
