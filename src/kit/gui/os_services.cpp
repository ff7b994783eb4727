// Services of the operating system. Documents, folders and addresses are
// opened through the desktop's associations and programs are started with
// an argument list: nothing goes through a shell.
#include "kit/gui/os_services.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "kit/base/cp1252.h"
#include "kit/base/kit_error.h"
#include "kit/base/trim_text.h"
#include "kit/gui/desktop_programs.h"
#include "kit/gui/gui_errors.h"
#include "kit/gui/kit_internal.h"
#include "kit/gui/kit_texts.h"

namespace quelmar {

namespace kit {

// An empty KIT_APPDATA counts as unset. The folder is only named here, not created.
std::filesystem::path AppDataFolder() {
  const char* env = std::getenv("KIT_APPDATA");
  if (env != nullptr && *env != '\0') return std::filesystem::path(env);
  QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return std::filesystem::path(config.toStdString());
}

namespace {

// A name with its quotes and surrounding blanks removed.
std::string Unquoted(std::string_view text) {
  // Trimmed twice, since blanks inside the quotes come to the edge only when the quotes are gone:
  // `" a.txt "` becomes `a.txt`. Quotes in the middle are dropped too.
  std::string out;
  for (char c : TrimBlanks(text))
    if (c != '"') out.push_back(c);
  return std::string(TrimBlanks(out));
}

bool LooksLikeAddress(const std::string& s) {
  std::size_t colon = s.find("://");
  if (colon == std::string::npos || colon < 2) return false;
  for (std::size_t i = 0; i < colon; ++i) {
    char c = s[i];
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
              (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '.' || c == '-'));
    if (!ok) return false;
  }
  return true;
}

// `how` serves only the test record. In test mode the name is recorded before any check, even an
// empty or missing one, and nothing is opened.
bool Open(const char* how, std::string_view target) {
  if (!EnsureKit()) return false;
  std::string name = Unquoted(target);
  KitState& s = State();
  if (s.test.active) {
    s.test.opened.push_back({how, name});
    return !s.test.openingFails;
  }
  if (name.empty()) return false;
  if (LooksLikeAddress(name)) {
    // The opener returns before the browser starts, and says nothing when
    // there is none: the kit asks first, and leaves it to the opener when
    // the desktop cannot tell.
    if (DesktopProgramForAddress(name) == DesktopAnswer::kNoProgram) return false;
    return QDesktopServices::openUrl(QUrl(ToQ(name)));
  }
  const QString file = ToQPath(name);
  // Only a definite kNoProgram refuses the file; when the desktop cannot tell, the opener is still
  // tried.
  if (!QFileInfo::exists(file) ||
      DesktopProgramFor(file.toStdString()) == DesktopAnswer::kNoProgram)
    return false;
  // fromLocalFile keeps characters such as "#" and "%" as part of the file name, where parsing the
  // path as an address would give them a meaning.
  return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

// Brings keys and value names to one form so that they compare without regard to case or slash:
// "Software/Kit/" becomes "software\kit". Only A to Z are lowered.
std::string RegistryKey(std::string_view key) {
  std::string out;
  for (char c : TrimBlanks(key)) {
    if (c == '/') c = '\\';
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    out.push_back(c);
  }
  while (!out.empty() && out.back() == '\\') out.pop_back();
  return out;
}

std::filesystem::path RegistryFile() {
  const char* env = std::getenv("KIT_REGISTRY");
  if (env != nullptr && *env != '\0') return std::filesystem::path(env);
  // applicationDirPath needs the application object, so the kit is started first; if it cannot be,
  // the file beside the program is passed over.
  if (EnsureKit()) {
    std::filesystem::path beside =
        std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) /
        "registry.ini";
    std::error_code ec;
    if (std::filesystem::exists(beside, ec)) return beside;
  }
  // Returned without a check that it exists; IOsRegistryGet deals with a file that does not open.
  return AppDataFolder() / "registry.ini";
}

QDateTime Now() {
  KitState& s = State();
  return s.test.active ? s.test.clock : QDateTime::currentDateTime();
}

}  // namespace

}  // namespace kit

void IOsDirName(std::string& text) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::current_path(ec);
  // On an error the text is blank, not left as it was.
  kit_detail::FillKitText(text, ec ? std::string() : KitTextFromPath(p));
}

bool IOsDirChange(std::string_view path) {
  std::error_code ec;
  std::filesystem::current_path(kit::ToQPath(path).toStdString(), ec);
  // The error_code overload does not promise to set errno, which is what IOsLastError reads.
  if (ec) errno = ec.value();
  return !ec;
}

bool IOsDirMake(std::string_view path) {
  std::filesystem::path p(kit::ToQPath(path).toStdString());
  if (p.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(p, ec);
  if (ec) errno = ec.value();
  // Asks for the result on disk, because create_directories also returns false when the folder was
  // already there. errno is saved first, as this call overwrites `ec`.
  return std::filesystem::is_directory(p, ec);
}

void IOsFullPathname(std::string_view name, std::string& full) {
  QString n = kit::ToQPath(name);
  // Works on the text alone, so the name need not exist: in /a/b, "../c" gives /a/c. An absolute
  // name is only cleaned.
  QString path =
      n.isEmpty() ? QDir::currentPath() : QDir::cleanPath(QDir::current().absoluteFilePath(n));
  kit_detail::FillKitText(full, kit::FromQ(path));
}

void WInfoFilename(int code, std::string& path) {
  if (code != 16) {
    RecordKitError(kErrBadArgument);
    kit_detail::FillKitText(path, "");
    return;
  }
  kit_detail::FillKitText(path, KitTextFromPath(kit::AppDataFolder()));
}

bool IOsExists(std::string_view path) {
  QString p = kit::ToQPath(path);
  if (p.isEmpty()) return false;
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::path(p.toStdString()), ec);
}

bool IOsCaseSensitive() {
#if defined(_WIN32) || defined(__APPLE__)
  return false;
#else
  return true;
#endif
}

bool IOsOpenDocument(std::string_view path) { return kit::Open("document", path); }
bool IOsOpenDir(std::string_view path) { return kit::Open("folder", path); }
bool WHelpFile(std::string_view pathOrUrl) { return kit::Open("help", pathOrUrl); }

// Quotes group but do not split: `view "a b" ""` gives three words, the last one empty, and `a"b
// c"d` gives the single word `ab cd`. An unclosed quote runs to the end of the line.
void IOsCommand(std::string_view commandLine, int) {
  if (!kit::EnsureKit()) return;
  std::vector<std::string> words;
  std::string word;
  bool quoted = false, inWord = false;
  for (char c : TrimBlanks(commandLine)) {
    if (c == '"') {
      quoted = !quoted;
      // Marks a word as begun even if nothing follows inside the quotes; without it an empty
      // argument would be lost.
      inWord = true;
    } else if (c == ' ' && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word.push_back(c);
      inWord = true;
    }
  }
  // The last word has no blank after it to close it.
  if (inWord) words.push_back(word);
  if (words.empty()) return;
  kit::KitState& s = kit::State();
  if (s.test.active) {
    s.test.commands.push_back(words);
    return;
  }
  QStringList args;
  for (std::size_t i = 1; i < words.size(); ++i) args << kit::ToQ(words[i]);
  QProcess::startDetached(kit::ToQPath(words[0]), args);
}

int IOsRegistryGet(std::string_view key, std::string_view name, std::string& value) {
  // Blanked first so that each failure leaves it blank. The length does not change, so the later
  // fill still has the caller's width, or takes the whole value if it came in empty.
  kit_detail::FillKitText(value, "");
  std::ifstream in(kit::RegistryFile(), std::ios::binary);
  if (!in) return -1;
  std::string wantKey = kit::RegistryKey(key);
  std::string wantName = kit::RegistryKey(name);
  std::string line, section;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string_view t = TrimBlanks(line);
    if (t.empty() || t[0] == ';' || t[0] == '#') continue;
    if (t.front() == '[' && t.back() == ']') {
      section = kit::RegistryKey(t.substr(1, t.size() - 2));
      continue;
    }
    std::size_t eq = t.find('=');
    // The first match in the file wins, also when a section appears twice. Entries above the first
    // section belong to the empty key.
    if (eq == std::string_view::npos || section != wantKey) continue;
    if (kit::RegistryKey(t.substr(0, eq)) != wantName) continue;
    std::string_view v = TrimBlanks(t.substr(eq + 1));
    // Removes one pair of quotes after the trimming, so quoted values can keep blanks at their
    // ends. A lone quote is left.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    kit_detail::FillKitText(value, Utf8ToCp1252(v));
    return 0;
  }
  // -1 means the file did not open, -2 that it holds no such value.
  return -2;
}

void IOsDate(int& year, int& month, int& day) {
  kit::EnsureKit();
  // One reading of the clock gives all three parts, so they belong to the same day.
  QDate d = kit::Now().date();
  year = d.year();
  month = d.month();
  day = d.day();
}

void IOsTime(int& hour, int& minute, int& second) {
  kit::EnsureKit();
  QTime t = kit::Now().time();
  hour = t.hour();
  minute = t.minute();
  second = t.second();
}

// Later library calls may change errno, so it has to be read right after the call that failed.
int IOsLastError() { return errno; }

void IOsErrorText(int code, std::string& text) {
  kit_detail::FillKitText(text, Utf8ToCp1252(std::strerror(code)));
}

}  // namespace quelmar
