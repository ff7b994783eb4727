#include "kit/gui/desktop_programs.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

namespace quelmar::kit {

namespace {

// The folders desktop entries are looked for in, as xdg-open looks.
QStringList DataFolders() {
  QString home = qEnvironmentVariable("XDG_DATA_HOME");
  if (home.isEmpty()) home = QDir::homePath() + QStringLiteral("/.local/share");
  QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
  if (dirs.isEmpty()) dirs = QStringLiteral("/usr/local/share/:/usr/share/");
  QStringList out{home};
  out += dirs.split(':', Qt::SkipEmptyParts);
  return out;
}

// The desktop entry of an id such as "vim.desktop", in any folder below
// "applications" (an id "kde-okular.desktop" may stand as kde/okular.desktop).
QString FindEntry(const QString& id) {
  QString nested = id;
  if (const auto dash = nested.indexOf('-'); dash > 0) nested[dash] = '/';
  for (const QString& folder : DataFolders()) {
    const QDir apps(folder + QStringLiteral("/applications"));
    if (!apps.exists()) continue;
    for (const QString& name : {id, nested})
      if (QFileInfo(apps.filePath(name)).isFile()) return apps.filePath(name);
    QDirIterator it(apps.path(), {id}, QDir::Files, QDirIterator::Subdirectories);
    if (it.hasNext()) return it.next();
  }
  return {};
}

// The folders of the mimeapps.list files, in the order their defaults
// count: the user's configuration, the system's, then the data folders'
// "applications".
QStringList ConfigFolders() {
  QString home = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (home.isEmpty()) home = QDir::homePath() + QStringLiteral("/.config");
  QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
  if (dirs.isEmpty()) dirs = QStringLiteral("/etc/xdg");
  QStringList out{home};
  out += dirs.split(':', Qt::SkipEmptyParts);
  for (const QString& data : DataFolders()) out << data + QStringLiteral("/applications");
  return out;
}

// The ids a key of a group lists in a file ("a.desktop;b.desktop;").
QStringList ListedIds(const QString& path, const QString& group, const QString& key) {
  QStringList ids;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return ids;
  QTextStream in(&file);
  bool inGroup = false;
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    if (line.startsWith('[')) {
      inGroup = line == group;
      continue;
    }
    const auto eq = line.indexOf('=');
    if (!inGroup || eq <= 0 || line.left(eq).trimmed() != key) continue;
    for (const QString& id : line.mid(eq + 1).split(';', Qt::SkipEmptyParts))
      if (!id.trimmed().isEmpty()) ids << id.trimmed();
  }
  return ids;
}

// The default entry of a type read from the lists themselves, for when
// xdg-mime names none: it passes over an entry whose program is written in
// quotes, which the desktops' own openers start. The first listed entry
// that is installed; then the entries that declare the type.
QString ListedDefault(const QString& type) {
  QStringList desktops;
  for (const QString& d :
       qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(':', Qt::SkipEmptyParts))
    desktops << d.toLower() + QStringLiteral("-mimeapps.list");
  const QString group = QStringLiteral("[Default Applications]");
  for (const QString& folder : ConfigFolders()) {
    for (const QString& name : desktops + QStringList{QStringLiteral("mimeapps.list")})
      for (const QString& id : ListedIds(folder + '/' + name, group, type))
        if (!FindEntry(id).isEmpty()) return id;
  }
  for (const QString& data : DataFolders()) {
    const QString apps = data + QStringLiteral("/applications/");
    for (const QString& id : ListedIds(apps + QStringLiteral("defaults.list"), group, type) +
                                 ListedIds(apps + QStringLiteral("mimeinfo.cache"),
                                           QStringLiteral("[MIME Cache]"), type))
      if (!FindEntry(id).isEmpty()) return id;
  }
  return {};
}

// The keys of the entry's [Desktop Entry] group.
struct Entry {
  QString exec, tryExec;
  bool terminal = false;
};

Entry ReadEntry(const QString& path) {
  Entry e;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return e;
  QTextStream in(&file);
  bool inGroup = false;
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    if (line.startsWith('[')) {
      inGroup = line == QStringLiteral("[Desktop Entry]");
      continue;
    }
    if (!inGroup) continue;
    const auto eq = line.indexOf('=');
    if (eq <= 0) continue;
    const QString key = line.left(eq).trimmed();
    const QString value = line.mid(eq + 1).trimmed();
    if (key == QStringLiteral("Exec")) e.exec = value;
    if (key == QStringLiteral("TryExec")) e.tryExec = value;
    if (key == QStringLiteral("Terminal")) e.terminal = value == QStringLiteral("true");
  }
  return e;
}

// The program a command line starts: its first word, quotes allowed.
QString FirstWord(const QString& command) {
  const QString c = command.trimmed();
  if (c.startsWith('"')) {
    const auto close = c.indexOf('"', 1);
    return close > 0 ? c.mid(1, close - 1) : c.mid(1);
  }
  return c.section(' ', 0, 0, QString::SectionSkipEmpty);
}

bool Startable(const QString& program) {
  if (program.isEmpty()) return false;
  if (program.contains('/')) {
    const QFileInfo info(program);
    return info.isFile() && info.isExecutable();
  }
  return !QStandardPaths::findExecutable(program).isEmpty();
}

// A program that shows a terminal for an entry that asks for one: the
// user's ($TERMINAL) or one the desktops start.
bool TerminalAvailable() {
  const QString chosen = qEnvironmentVariable("TERMINAL");
  if (!chosen.isEmpty()) return Startable(FirstWord(chosen));
  for (const char* name : {"x-terminal-emulator", "xdg-terminal-exec", "gnome-terminal", "kgx",
                           "konsole", "xfce4-terminal", "mate-terminal", "tilix", "xterm"})
    if (Startable(QString::fromLatin1(name))) return true;
  return false;
}

// What `xdg-mime query ...` prints, trimmed, up to a ';'; `ok` false when
// the tool did not answer in time.
QString AskXdgMime(const QString& tool, const QStringList& query, bool& ok) {
  QProcess p;
  p.start(tool, QStringList{QStringLiteral("query")} + query);
  ok = p.waitForFinished(10000);
  if (!ok) {
    p.kill();
    p.waitForFinished();
    return {};
  }
  return QString::fromUtf8(p.readAllStandardOutput())
      .trimmed()
      .section(';', 0, 0, QString::SectionSkipEmpty)
      .trimmed();
}

// Whether the desktop entry `id` names a program that can start.
bool EntryStartable(const QString& id) {
  if (id.isEmpty()) return false;
  const QString entry = FindEntry(id);
  if (entry.isEmpty()) return false;
  const Entry e = ReadEntry(entry);
  if (!e.tryExec.isEmpty() && !Startable(e.tryExec)) return false;
  if (!Startable(FirstWord(e.exec))) return false;
  return !e.terminal || TerminalAvailable();
}

}  // namespace

bool DesktopHasProgramFor(const std::string& file) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
  if (tool.isEmpty()) return true;  // nothing to ask: the opener decides
  const QString path = QString::fromStdString(file);
  // The type as the opener finds it, else as Qt's database knows it.
  bool ok = true;
  QString type = AskXdgMime(tool, {QStringLiteral("filetype"), path}, ok);
  if (!ok) return true;
  if (type.isEmpty()) type = QMimeDatabase().mimeTypeForFile(path).name();
  QString id = AskXdgMime(tool, {QStringLiteral("default"), type}, ok);
  if (!ok) return true;
  if (id.isEmpty()) id = ListedDefault(type);
  return EntryStartable(id);
}

bool DesktopHasProgramForAddress(const std::string& address) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
  if (tool.isEmpty()) return true;  // nothing to ask: the opener decides
  const QString url = QString::fromStdString(address);
  const QString scheme = url.section(QStringLiteral("://"), 0, 0).toLower();
  const QString type = QStringLiteral("x-scheme-handler/") + scheme;
  bool ok = true;
  QString id = AskXdgMime(tool, {QStringLiteral("default"), type}, ok);
  if (!ok) return true;
  if (id.isEmpty()) id = ListedDefault(type);
  if (EntryStartable(id)) return true;
  // The browsers the opener tries next: the user's, then on a display the
  // usual ones by name.
  for (const QString& named : qEnvironmentVariable("BROWSER").split(':', Qt::SkipEmptyParts))
    if (Startable(FirstWord(named))) return true;
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    return false;
  for (const char* name : kDisplayBrowsers)
    if (Startable(QString::fromLatin1(name))) return true;
  return false;
}

}  // namespace quelmar::kit
