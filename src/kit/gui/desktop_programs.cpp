#include "kit/gui/desktop_programs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>
#include <optional>

#include "kit/gui/tool_wait.h"

namespace quelmar::kit {

namespace {

// The desktop's lists and entries are small text files. Anything else where
// one belongs (a pipe, whose reader waits for a writer for ever; a device;
// a file of megabytes) is not read: the check must answer at once.
constexpr qint64 kMostListBytes = 1 << 20;
constexpr qsizetype kMostLineLength = 4096;
// An id is a file name, at most this long.
constexpr qsizetype kMostIdBytes = 255;
// Files looked at below an "applications" folder for an id.
constexpr int kMostEntriesWalked = 20000;

// What stands at a path, found without opening it: nothing (or a folder,
// which nobody reads as a list), a regular file of a readable size, a file
// of another kind (a reader could wait on it for ever), or a regular file
// too large to read at once.
enum class ListFile { kAbsent, kReadable, kNotRegular, kTooLarge };

ListFile ListFileAt(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0 || S_ISDIR(st.st_mode))
    return ListFile::kAbsent;
  if (!S_ISREG(st.st_mode)) return ListFile::kNotRegular;
  return st.st_size > kMostListBytes ? ListFile::kTooLarge : ListFile::kReadable;
}

// The lines of a small regular file; none for anything else. It is opened
// without waiting and looked at again once open, since what the name
// stands for may have changed; lines beyond kMostLineLength are left out.
QStringList ReadLines(const QString& path) {
  if (ListFileAt(path) != ListFile::kReadable) return {};
  const int fd =
      ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return {};
  QByteArray bytes;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMostListBytes) {
    bytes.resize(kMostListBytes + 1);
    qint64 got = 0;
    while (got < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + got, static_cast<size_t>(bytes.size() - got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += n;
    }
    // A file that grew past the limit meanwhile is not read either.
    bytes.resize(got > kMostListBytes ? 0 : got);
  }
  ::close(fd);
  QStringList lines;
  for (const QByteArray& line : bytes.split('\n'))
    if (line.size() <= kMostLineLength) lines << QString::fromUtf8(line);
  return lines;
}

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

// Whether `id` can be the name of an entry's file. It is a name, never a
// pattern: the opener looks for the file of that very name, so "g?od.desktop"
// does not stand for good.desktop.
bool NamesAFile(const QString& id) {
  const QByteArray name = QFile::encodeName(id);
  return !name.isEmpty() && name.size() <= kMostIdBytes && !name.contains('/') &&
         !name.contains('\0') && name != "." && name != "..";
}

// The desktop entry of an id such as "vim.desktop", in any folder below
// "applications" (an id "kde-okular.desktop" may stand as kde/okular.desktop).
QString FindEntry(const QString& id) {
  if (!NamesAFile(id)) return {};
  QString nested = id;
  if (const auto dash = nested.indexOf('-'); dash > 0) nested[dash] = '/';
  for (const QString& folder : DataFolders()) {
    const QDir apps(folder + QStringLiteral("/applications"));
    if (!apps.exists()) continue;
    for (const QString& name : {id, nested})
      if (QFileInfo(apps.filePath(name)).isFile()) return apps.filePath(name);
    QDirIterator it(apps.path(), QDir::Files, QDirIterator::Subdirectories);
    for (int walked = 0; it.hasNext() && walked < kMostEntriesWalked; ++walked) {
      it.next();
      if (it.fileName() == id) return it.filePath();
    }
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
  bool inGroup = false;
  for (const QString& read : ReadLines(path)) {
    const QString line = read.trimmed();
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

// The ids the lists name for a type, in the order their defaults count:
// the mimeapps.list files, then the data folders' defaults.list and
// mimeinfo.cache.
QStringList ListedIdsFor(const QString& type) {
  QStringList desktops;
  for (const QString& d :
       qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(':', Qt::SkipEmptyParts))
    desktops << d.toLower() + QStringLiteral("-mimeapps.list");
  const QString group = QStringLiteral("[Default Applications]");
  QStringList ids;
  for (const QString& folder : ConfigFolders())
    for (const QString& name : desktops + QStringList{QStringLiteral("mimeapps.list")})
      ids += ListedIds(folder + '/' + name, group, type);
  for (const QString& data : DataFolders()) {
    const QString apps = data + QStringLiteral("/applications/");
    ids += ListedIds(apps + QStringLiteral("defaults.list"), group, type);
    ids += ListedIds(apps + QStringLiteral("mimeinfo.cache"), QStringLiteral("[MIME Cache]"), type);
  }
  return ids;
}

// The default entry of a type read from the lists themselves, for when
// xdg-mime names none: it passes over an entry whose program is written in
// quotes, which the desktops' own openers start. The first listed entry
// that is installed; then the entries that declare the type.
QString ListedDefault(const QString& type) {
  for (const QString& id : ListedIdsFor(type))
    if (!FindEntry(id).isEmpty()) return id;
  return {};
}

// Whether the desktop entries that the desktop's tool reads for a type's
// default let it answer at once: it reads the entry of each id the lists
// name, wherever below "applications" (or "applnk") it stands, and every
// entry when none of them is installed, whatever they are. One that is a
// pipe or a device would keep it waiting for ever.
bool EntriesReadable(const QString& type) {
  QStringList names;  // file names, or paths below the folder for an id "kde-name.desktop"
  for (const QString& id : ListedIdsFor(type)) {
    if (!NamesAFile(id)) continue;
    names << id;
    if (const auto dash = id.indexOf('-'); dash > 0) names << QString(id).replace(dash, 1, '/');
  }
  const bool any = ListedDefault(type).isEmpty();
  int walked = 0;
  for (const QString& data : DataFolders()) {
    for (const QString& folder : {QStringLiteral("/applications"), QStringLiteral("/applnk")}) {
      const QDir apps(data + folder);
      QDirIterator it(apps.path(), QDir::Files | QDir::System | QDir::Hidden,
                      QDirIterator::Subdirectories);
      for (; it.hasNext() && walked < kMostEntriesWalked; ++walked) {
        const QString path = it.next();
        const bool read =
            any ? it.fileName().endsWith(QStringLiteral(".desktop"))
                : names.contains(it.fileName()) || names.contains(apps.relativeFilePath(path));
        if (read && ListFileAt(path) == ListFile::kNotRegular) return false;
      }
    }
  }
  return true;
}

// Whether the lists that the desktop's tool (and so the opener) reads for a
// default program let it answer at once. It passes over a mimeapps.list
// that is not a regular file, but reads the caches whatever they are: one
// that is a pipe or a device would keep it waiting for ever, and a list of
// megabytes for long. Then no program is known.
bool DesktopListsReadable() {
  QStringList names{QStringLiteral("mimeapps.list")};
  for (const QString& d :
       qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(':', Qt::SkipEmptyParts))
    names << d.toLower() + QStringLiteral("-mimeapps.list");
  for (const QString& folder : ConfigFolders())
    for (const QString& name : names)
      if (ListFileAt(folder + '/' + name) == ListFile::kTooLarge) return false;
  for (const QString& data : DataFolders()) {
    for (const QString& prefix : {qEnvironmentVariable("XDG_MENU_PREFIX"), QString()}) {
      const QString apps = data + QStringLiteral("/applications/") + prefix;
      for (const QString& cache :
           {apps + QStringLiteral("defaults.list"), apps + QStringLiteral("mimeinfo.cache")}) {
        const ListFile f = ListFileAt(cache);
        if (f == ListFile::kNotRegular || f == ListFile::kTooLarge) return false;
      }
    }
  }
  return true;
}

// The keys of the entry's [Desktop Entry] group.
struct Entry {
  QString exec, tryExec;
  bool terminal = false;
};

Entry ReadEntry(const QString& path) {
  Entry e;
  bool inGroup = false;
  for (const QString& read : ReadLines(path)) {
    const QString line = read.trimmed();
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

// What `xdg-mime query ...` prints, trimmed, up to a ';'; nothing when the
// tool gave no answer (it could not start, or was given up on).
std::optional<QString> AskXdgMime(const QString& tool, const QStringList& query,
                                  const ToolWait& wait) {
  QProcess p;
  // In a process group of its own: the tool is a script, and what it has
  // started (a grep waiting on a pipe) is watched and goes with it.
  p.setChildProcessModifier([] { ::setpgid(0, 0); });
  p.start(tool, QStringList{QStringLiteral("query")} + query);
  if (!WaitForTool(p, wait)) return std::nullopt;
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

DesktopAnswer DesktopProgramFor(const std::string& file, const ToolWait& wait) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
  if (tool.isEmpty()) return DesktopAnswer::kCouldNotTell;  // the opener decides
  if (!DesktopListsReadable()) return DesktopAnswer::kNoProgram;
  const QString path = QString::fromStdString(file);
  // The type as the opener finds it, else as Qt's database knows it.
  const std::optional<QString> asked = AskXdgMime(tool, {QStringLiteral("filetype"), path}, wait);
  if (!asked) return DesktopAnswer::kCouldNotTell;
  const QString type = asked->isEmpty() ? QMimeDatabase().mimeTypeForFile(path).name() : *asked;
  if (!EntriesReadable(type)) return DesktopAnswer::kNoProgram;
  const std::optional<QString> id = AskXdgMime(tool, {QStringLiteral("default"), type}, wait);
  if (!id) return DesktopAnswer::kCouldNotTell;
  return EntryStartable(id->isEmpty() ? ListedDefault(type) : *id) ? DesktopAnswer::kProgram
                                                                   : DesktopAnswer::kNoProgram;
}

DesktopAnswer DesktopProgramForAddress(const std::string& address, const ToolWait& wait) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
  if (tool.isEmpty()) return DesktopAnswer::kCouldNotTell;  // the opener decides
  const QString url = QString::fromStdString(address);
  const QString scheme = url.section(QStringLiteral("://"), 0, 0).toLower();
  const QString type = QStringLiteral("x-scheme-handler/") + scheme;
  // The opener asks the same lists first, and would wait on them as well.
  if (!DesktopListsReadable() || !EntriesReadable(type)) return DesktopAnswer::kNoProgram;
  const std::optional<QString> id = AskXdgMime(tool, {QStringLiteral("default"), type}, wait);
  if (!id) return DesktopAnswer::kCouldNotTell;
  if (EntryStartable(id->isEmpty() ? ListedDefault(type) : *id)) return DesktopAnswer::kProgram;
  // The browsers the opener tries next: the user's, then on a display the
  // usual ones by name.
  for (const QString& named : qEnvironmentVariable("BROWSER").split(':', Qt::SkipEmptyParts))
    if (Startable(FirstWord(named))) return DesktopAnswer::kProgram;
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    return DesktopAnswer::kNoProgram;
  for (const char* name : kDisplayBrowsers)
    if (Startable(QString::fromLatin1(name))) return DesktopAnswer::kProgram;
  return DesktopAnswer::kNoProgram;
}

}  // namespace quelmar::kit
