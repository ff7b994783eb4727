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
  const QString id = AskXdgMime(tool, {QStringLiteral("default"), type}, ok);
  if (!ok) return true;
  return EntryStartable(id);
}

bool DesktopHasProgramForAddress(const std::string& address) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
  if (tool.isEmpty()) return true;  // nothing to ask: the opener decides
  const QString url = QString::fromStdString(address);
  const QString scheme = url.section(QStringLiteral("://"), 0, 0).toLower();
  bool ok = true;
  const QString id = AskXdgMime(
      tool, {QStringLiteral("default"), QStringLiteral("x-scheme-handler/") + scheme}, ok);
  if (!ok || EntryStartable(id)) return true;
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
