// Services of the operating system: folders, paths, the registry file, and
// documents and programs started without a shell (recorded in test mode).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "kit/base/fixed_text.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "kit/gui/desktop_programs.h"
#include "kit/gui/os_services.h"
#include "kit/gui/tool_wait.h"

namespace quelmar {

namespace kit {
// Answers by name in a failure's text.
void PrintTo(DesktopAnswer answer, std::ostream* out) {
  *out << (answer == DesktopAnswer::kProgram     ? "a program"
           : answer == DesktopAnswer::kNoProgram ? "no program"
                                                 : "could not tell");
}
}  // namespace kit

namespace {

namespace fs = std::filesystem;

class OsServicesTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    start_ = fs::current_path();
    dir_ = fs::temp_directory_path() / ("kit_gui_os_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::current_path(start_);
    fs::remove_all(dir_);
    unsetenv("KIT_REGISTRY");
    KitGuiTest::TearDown();
  }
  fs::path start_, dir_;
};

// Whether a program of that name stands in a folder of PATH.
bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  for (std::string folders = path != nullptr ? path : ""; !folders.empty();) {
    const std::size_t colon = folders.find(':');
    if (fs::exists(fs::path(folders.substr(0, colon)) / program)) return true;
    folders = colon == std::string::npos ? "" : folders.substr(colon + 1);
  }
  return false;
}

// The full path of a program found in a folder of PATH; "" when none.
std::string FoundOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  for (std::string folders = path != nullptr ? path : ""; !folders.empty();) {
    const std::size_t colon = folders.find(':');
    const fs::path candidate = fs::path(folders.substr(0, colon)) / program;
    if (fs::exists(candidate)) return candidate.string();
    folders = colon == std::string::npos ? "" : folders.substr(colon + 1);
  }
  return {};
}

// An xdg-mime of the test's own, a shell script, found first on PATH until
// it goes.
class ToolOnPath {
 public:
  ToolOnPath(const fs::path& folder, const std::string& script) {
    fs::create_directories(folder);
    std::ofstream(folder / "xdg-mime") << "#!/bin/sh\n" << script;
    fs::permissions(folder / "xdg-mime", fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    if (path != nullptr) saved_ = path;
    setenv("PATH", (folder.string() + ":" + saved_).c_str(), 1);
  }
  ~ToolOnPath() { setenv("PATH", saved_.c_str(), 1); }
  ToolOnPath(const ToolOnPath&) = delete;
  ToolOnPath& operator=(const ToolOnPath&) = delete;

 private:
  std::string saved_;
};

// The processes whose command line names something in `dir` and that live
// on: neither ended (a zombie) nor on their way out with a kill pending.
std::vector<std::string> LeftRunning(const fs::path& dir) {
  std::vector<std::string> left;
  std::error_code ec;
  for (const fs::directory_entry& proc : fs::directory_iterator("/proc", ec)) {
    std::ifstream in(proc.path() / "cmdline");
    const std::string line((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (line.find(dir.string()) == std::string::npos) continue;
    bool going = false;
    std::ifstream status(proc.path() / "status");
    for (std::string field; std::getline(status, field);) {
      if (field.rfind("State:", 0) == 0 && field.find('Z') != std::string::npos) going = true;
      // SIGKILL (9) pending, for the process or its whole group.
      if (field.rfind("SigPnd:", 0) == 0 || field.rfind("ShdPnd:", 0) == 0)
        going = going || (std::stoull(field.substr(7), nullptr, 16) & (1ull << 8)) != 0;
    }
    if (!going) left.push_back(proc.path().filename().string() + ": " + line);
  }
  return left;
}

// The desktop of a test: the variables named are cleared and the desktop's
// folders are the test's own (`dir`/config, `dir`/data) until it goes,
// when every variable gets back what it had.
class TestDesktop {
 public:
  TestDesktop(const fs::path& dir, std::vector<const char*> names) : names_(std::move(names)) {
    for (const char* n : names_)
      if (const char* v = std::getenv(n)) saved_.emplace_back(n, v);
    for (const char* n : names_) unsetenv(n);
    const fs::path config = dir / "config", data = dir / "data";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    setenv("XDG_CONFIG_DIRS", config.c_str(), 1);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    setenv("XDG_DATA_DIRS", data.c_str(), 1);
  }
  ~TestDesktop() {
    for (const char* n : names_) unsetenv(n);
    for (const auto& [n, v] : saved_) setenv(n, v.c_str(), 1);
  }
  TestDesktop(const TestDesktop&) = delete;
  TestDesktop& operator=(const TestDesktop&) = delete;

 private:
  std::vector<const char*> names_;
  std::vector<std::pair<const char*, std::string>> saved_;
};

TEST_F(OsServicesTest, FoldersAndFullPaths) {
  ASSERT_TRUE(IOsDirChange(dir_.string()));
  FixedText<256> here;
  IOsDirName(here);
  EXPECT_EQ(here.Trimmed(), dir_.string());
  std::string full;
  IOsFullPathname("sub\\..\\pile.kvx", full);  // either separator
  EXPECT_EQ(full, (dir_ / "pile.kvx").string());
  EXPECT_TRUE(IOsDirMake("a/b/c"));
  EXPECT_TRUE(IOsExists("a\\b\\c"));
  EXPECT_FALSE(IOsExists("   "));  // an empty name counts as missing
  EXPECT_FALSE(IOsDirChange("no such folder"));
  EXPECT_NE(IOsLastError(), 0);
  EXPECT_TRUE(IOsCaseSensitive());
}

TEST_F(OsServicesTest, RegistryValuesComeFromTheIniFile) {
  fs::path ini = dir_ / "registry.ini";
  std::ofstream(ini) << "; the kit's registry\n"
                        "[HKEY_LOCAL_MACHINE\\Software\\Orvandel\\Quelmar]\n"
                        "InstallDir = \"/opt/quelmar\"\n"
                        "[HKEY_LOCAL_MACHINE\\Software\\Other]\n"
                        "InstallDir=/elsewhere\n";
  setenv("KIT_REGISTRY", ini.c_str(), 1);
  FixedText<256> value;
  // Key paths and names compare without regard to case or separator.
  EXPECT_EQ(IOsRegistryGet("HKEY_LOCAL_MACHINE\\Software\\Orvandel\\Quelmar", "InstallDir", value),
            0);
  EXPECT_EQ(value.Trimmed(), "/opt/quelmar");
  EXPECT_EQ(IOsRegistryGet("hkey_local_machine/software/orvandel/quelmar", "installdir", value), 0);
  EXPECT_LT(IOsRegistryGet("HKEY_LOCAL_MACHINE\\Software\\Orvandel\\Quelmar", "Missing", value), 0);
  EXPECT_TRUE(value.IsBlank());
  setenv("KIT_REGISTRY", (dir_ / "none.ini").c_str(), 1);
  EXPECT_LT(IOsRegistryGet("HKEY_LOCAL_MACHINE\\Software\\Orvandel\\Quelmar", "InstallDir", value),
            0);
}

TEST_F(OsServicesTest, DocumentsAndProgramsAreRecordedNotStarted) {
  IOsOpenDocument("\"/home/u/My Project.DAT\"  ");
  IOsOpenDir("/home/u");
  WHelpFile("https://example.org/quelmar");
  IOsCommand("\"/opt/quelmar/export helper\" \"/home/u/a b.Out\" -q", 1);
  const auto& opened = KitTest::Opened();
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[0].how, "document");
  EXPECT_EQ(opened[0].target, "/home/u/My Project.DAT");  // quotes stripped
  EXPECT_EQ(opened[1].how, "folder");
  EXPECT_EQ(opened[2].target, "https://example.org/quelmar");
  ASSERT_EQ(KitTest::Commands().size(), 1u);
  EXPECT_EQ(KitTest::Commands()[0],
            (std::vector<std::string>{"/opt/quelmar/export helper", "/home/u/a b.Out", "-q"}));
  IOsBeep();
  IOsBeep();
  EXPECT_EQ(KitTest::Beeps(), 2);
}

// A document goes to the desktop only when the default program of its type
// is installed and can start: xdg-open returns before that program starts
// and says nothing when it cannot. The desktop here is a folder of the
// test's own (its mimeapps.list and desktop entries).
TEST_F(OsServicesTest, TheDesktopNeedsAStartableProgramForADocument) {
  if (!OnPath("xdg-mime")) GTEST_SKIP() << "no xdg-mime: the opener decides alone";
  const std::vector<const char*> names = {
      "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS",     "XDG_DATA_HOME",    "XDG_DATA_DIRS",
      "TERMINAL",        "XDG_CURRENT_DESKTOP", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID",
      "DESKTOP_SESSION"};
  const TestDesktop desktop(dir_, names);
  const fs::path config = dir_ / "config", data = dir_ / "data", apps = data / "applications";
  const fs::path report = dir_ / "Pier 4.txt";
  std::ofstream(report) << "report\n";
  // A program of the test's own, in a folder whose name has a blank.
  const fs::path programs = dir_ / "My Programs";
  fs::create_directories(programs);
  std::ofstream(programs / "view") << "#!/bin/sh\n";
  fs::permissions(programs / "view", fs::perms::owner_all);

  struct Case {
    const char* name;
    const char* id;     // the default for text/plain; "" for none
    const char* entry;  // where the entry stands below "applications"; "" for nowhere
    const char* keys;
    const char* terminal;  // TERMINAL; "" unset
    bool opens;
  } cases[] = {
      {"no default program", "", "", "", "", false},
      {"a default without its entry", "viewer.desktop", "", "", "", false},
      {"a program not installed", "viewer.desktop", "viewer.desktop",
       "Exec=quelmar-no-such-viewer %f\n", "", false},
      {"an installed program", "viewer.desktop", "viewer.desktop", "Exec=sh %f\n", "", true},
      {"its full path", "viewer.desktop", "viewer.desktop", "Exec=/bin/sh %f\n", "", true},
      {"a quoted program", "viewer.desktop", "viewer.desktop", "Exec=\"/bin/sh\" %f\n", "", true},
      {"a quoted program name", "viewer.desktop", "viewer.desktop", "Exec=\"sh\" -c true %f\n", "",
       true},
      {"a quoted program in a folder with a blank", "viewer.desktop", "viewer.desktop",
       "Exec=\"@PROGRAMS@/view\" %f\n", "", true},
      {"a quoted program not installed", "viewer.desktop", "viewer.desktop",
       "Exec=\"@PROGRAMS@/quelmar-no-such-viewer\" %f\n", "", false},
      {"TryExec not installed", "viewer.desktop", "viewer.desktop",
       "TryExec=quelmar-no-such-viewer\nExec=sh %f\n", "", false},
      {"a terminal program without a terminal", "viewer.desktop", "viewer.desktop",
       "Exec=sh %f\nTerminal=true\n", "quelmar-no-such-terminal", false},
      {"a terminal program with one", "viewer.desktop", "viewer.desktop",
       "Exec=sh %f\nTerminal=true\n", "sh -e", true},
      {"an entry in a subfolder", "kde-viewer.desktop", "kde/viewer.desktop", "Exec=sh %f\n", "",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(config);
    fs::remove_all(data);
    fs::create_directories(config);
    fs::create_directories(apps / "kde");
    if (*c.id != '\0')
      std::ofstream(config / "mimeapps.list")
          << "[Default Applications]\ntext/plain=" << c.id << "\n";
    std::string keys = c.keys;
    if (const std::size_t at = keys.find("@PROGRAMS@"); at != std::string::npos)
      keys.replace(at, 10, programs.string());
    if (*c.entry != '\0')
      std::ofstream(apps / c.entry) << "[Desktop Entry]\nType=Application\nName=Viewer\n"
                                    << keys << "[Desktop Action Other]\nExec=sh\n";
    if (*c.terminal != '\0')
      setenv("TERMINAL", c.terminal, 1);
    else
      unsetenv("TERMINAL");
    EXPECT_EQ(kit::DesktopProgramFor(report.string()),
              c.opens ? kit::DesktopAnswer::kProgram : kit::DesktopAnswer::kNoProgram);
  }
}

// A web address goes to the desktop only when a browser can take it: the
// desktop's default for its scheme, one named in BROWSER, or on a display
// one of the browsers the opener tries by name.
TEST_F(OsServicesTest, TheDesktopNeedsABrowserForAnAddress) {
  if (!OnPath("xdg-mime")) GTEST_SKIP() << "no xdg-mime: the opener decides alone";
  bool browserByName = false;
  for (const char* name : kit::kDisplayBrowsers) browserByName = browserByName || OnPath(name);
  const std::vector<const char*> names = {
      "XDG_CONFIG_HOME",     "XDG_CONFIG_DIRS",  "XDG_DATA_HOME",
      "XDG_DATA_DIRS",       "BROWSER",          "DISPLAY",
      "XDG_CURRENT_DESKTOP", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID",
      "DESKTOP_SESSION",     "WAYLAND_DISPLAY"};
  const TestDesktop desktop(dir_, names);
  const fs::path config = dir_ / "config", data = dir_ / "data", apps = data / "applications";
  struct Case {
    const char* name;
    const char* exec;     // the https handler's program; "" for no handler
    const char* browser;  // BROWSER; "" unset
    bool display;
    bool opens;
  } cases[] = {
      {"nothing at all", "", "", false, false},
      {"a handler not installed", "quelmar-no-such-browser %u", "", false, false},
      {"an installed handler", "sh %u", "", false, true},
      {"a browser named by the user", "", "quelmar-no-such-browser:sh", false, true},
      {"a named browser not installed", "", "quelmar-no-such-browser", false, false},
      {"a display and no browser by name", "", "", true, browserByName},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(config);
    fs::remove_all(data);
    fs::create_directories(config);
    fs::create_directories(apps);
    if (*c.exec != '\0') {
      std::ofstream(config / "mimeapps.list")
          << "[Default Applications]\nx-scheme-handler/https=browser.desktop\n";
      std::ofstream(apps / "browser.desktop")
          << "[Desktop Entry]\nType=Application\nName=Browser\nExec=" << c.exec << "\n";
    }
    if (*c.browser != '\0')
      setenv("BROWSER", c.browser, 1);
    else
      unsetenv("BROWSER");
    if (c.display)
      setenv("DISPLAY", ":99", 1);
    else
      unsetenv("DISPLAY");
    EXPECT_EQ(kit::DesktopProgramForAddress("https://quelmar.example/"),
              c.opens ? kit::DesktopAnswer::kProgram : kit::DesktopAnswer::kNoProgram);
  }
}

// What the desktop's lists hold is not trusted to be small or to be files:
// a list that is a named pipe, a list of megabytes in one line, an id of a
// line's length and an id written with a pattern's characters each give an
// answer at once, and one that says what the opener would find; nothing
// is left waiting on a pipe. A pipe is refused before the desktop's tool is
// asked (which would wait on it): the tool here is the desktop's own behind
// a script that notes each question. A watchdog ends the test program if a
// check does not come back.
TEST_F(OsServicesTest, TheDesktopCheckAnswersWhateverItsListsHold) {
  if (!OnPath("xdg-mime")) GTEST_SKIP() << "no xdg-mime: the opener decides alone";
  const std::vector<const char*> names = {
      "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS",         "XDG_DATA_HOME",    "XDG_DATA_DIRS",
      "XDG_MENU_PREFIX", "XDG_CURRENT_DESKTOP",     "KDE_FULL_SESSION", "TERMINAL",
      "DESKTOP_SESSION", "GNOME_DESKTOP_SESSION_ID"};
  const TestDesktop desktop(dir_, names);
  const fs::path config = dir_ / "config", data = dir_ / "data", apps = data / "applications";
  const fs::path report = dir_ / "report.txt";
  std::ofstream(report) << "report\n";
  const fs::path asked = dir_ / "asked.txt";
  const ToolOnPath tool(dir_ / "tools", "echo \"$*\" >> '" + asked.string() + "'\nexec '" +
                                            FoundOnPath("xdg-mime") + "' \"$@\"\n");

  const std::string hugeId(50 << 20, 'g');
  const std::string longId(200 << 10, 'g');
  enum class Where { kMimeapps, kCache, kEntry, kOtherEntry };
  struct Case {
    const char* name;
    Where where;     // the file the case is about
    bool pipe;       // that file is a named pipe
    std::string id;  // the default for text/plain written there (no pipe), or in
                     // mimeapps.list beside another entry
    bool opens;
  } cases[] = {
      // good.desktop is installed and can start.
      {"the installed entry by its name", Where::kMimeapps, false, "good.desktop", true},
      {"mimeapps.list a named pipe", Where::kMimeapps, true, "", false},
      {"mimeinfo.cache a named pipe", Where::kCache, true, "", false},
      {"the default's entry a named pipe", Where::kEntry, true, "", false},
      // Without a default the desktop's tool reads every entry; with one,
      // only that one.
      {"another entry a named pipe, no default", Where::kOtherEntry, true, "", false},
      {"another entry a named pipe beside the default", Where::kOtherEntry, true, "good.desktop",
       true},
      {"a list of 50 MB in one line", Where::kMimeapps, false, hugeId + ".desktop", false},
      {"an id of 200 kB", Where::kMimeapps, false, longId + ".desktop", false},
      {"an id with a wildcard", Where::kMimeapps, false, "g?od.desktop", false},
      {"an id with a star", Where::kMimeapps, false, "*.desktop", false},
      {"an id with brackets", Where::kMimeapps, false, "[g]ood.desktop", false},
      // An id is a name, never a path, though this one leads to good.desktop.
      {"an id with a slash", Where::kMimeapps, false, "../applications/good.desktop", false},
  };

  std::mutex m;
  std::condition_variable cv;
  bool done = false;
  std::string running;
  std::thread watchdog([&] {
    std::unique_lock<std::mutex> lock(m);
    if (!cv.wait_for(lock, std::chrono::seconds(120), [&] { return done; })) {
      std::fprintf(stderr, "The desktop check did not come back: %s\n", running.c_str());
      std::_Exit(1);
    }
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      const std::lock_guard<std::mutex> lock(m);
      running = c.name;
    }
    fs::remove_all(config);
    fs::remove_all(data);
    fs::create_directories(config);
    fs::create_directories(apps);
    std::ofstream(apps / "good.desktop") << "[Desktop Entry]\nType=Application\nExec=sh %f\n";
    const fs::path file = c.where == Where::kMimeapps ? config / "mimeapps.list"
                          : c.where == Where::kCache  ? apps / "mimeinfo.cache"
                          : c.where == Where::kEntry  ? apps / "viewer.desktop"
                                                      : apps / "other.desktop";
    if (c.where == Where::kEntry)
      std::ofstream(config / "mimeapps.list")
          << "[Default Applications]\ntext/plain=viewer.desktop\n";
    if (c.where == Where::kOtherEntry)
      std::ofstream(config / "mimeapps.list")
          << "[Default Applications]\ntext/plain=" << c.id << "\n";
    if (c.pipe) {
      ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    } else {
      std::ofstream(file) << "[Default Applications]\ntext/plain=" << c.id << "\n";
    }
    fs::remove(asked);
    EXPECT_EQ(kit::DesktopProgramFor(report.string()),
              c.opens ? kit::DesktopAnswer::kProgram : kit::DesktopAnswer::kNoProgram);
    // A pipe the tool would wait on for ever is refused before the tool is
    // asked for the default (it passes over a mimeapps.list that is not a
    // regular file, but reads the caches and the entries whatever they are).
    if (c.pipe && !c.opens && c.where != Where::kMimeapps) {
      std::ifstream in(asked);
      const std::string questions((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
      EXPECT_EQ(questions.find("query default"), std::string::npos) << questions;
    }
  }
  {
    const std::lock_guard<std::mutex> lock(m);
    done = true;
  }
  cv.notify_one();
  watchdog.join();
  // Nothing the check started is left waiting on the test's files.
  EXPECT_EQ(LeftRunning(dir_), std::vector<std::string>{});
}

// The desktop's tool is a shell script that a busy machine makes slow: it is
// waited for while it works, however long that takes, and given up on only
// once it waits on something else (here a pipe nobody writes) or has taken
// longer than the most it may. Given up on, it is stopped with what it
// started, and the desktop could not tell: the opener then decides, since a
// slow tool says nothing about the program.
TEST_F(OsServicesTest, TheDesktopToolIsWaitedForWhileItWorks) {
  const std::vector<const char*> names = {"XDG_CONFIG_HOME",
                                          "XDG_CONFIG_DIRS",
                                          "XDG_DATA_HOME",
                                          "XDG_DATA_DIRS",
                                          "TERMINAL",
                                          "BROWSER",
                                          "DISPLAY",
                                          "WAYLAND_DISPLAY",
                                          "XDG_MENU_PREFIX",
                                          "XDG_CURRENT_DESKTOP",
                                          "KDE_FULL_SESSION",
                                          "DESKTOP_SESSION",
                                          "GNOME_DESKTOP_SESSION_ID"};
  const TestDesktop desktop(dir_, names);
  const fs::path apps = dir_ / "data" / "applications";
  fs::create_directories(apps);
  fs::create_directories(dir_ / "config");
  std::ofstream(apps / "good.desktop") << "[Desktop Entry]\nType=Application\nExec=sh %f\n";
  const fs::path report = dir_ / "report.txt";
  std::ofstream(report) << "report\n";
  const fs::path fifo = dir_ / "nobody writes";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path go = dir_ / "go";
  // The answers of a desktop whose default for everything is good.desktop,
  // or else none.desktop, which is not installed.
  const auto answers = [](const char* id) {
    return std::string("case \"$2\" in filetype) echo text/plain;; *) echo ") + id + ";; esac\n";
  };
  using kit::DesktopAnswer;
  struct Case {
    const char* name;
    std::string script;
    kit::ToolWait wait;
    bool address;         // asked of a web address, else of the report
    bool goAfterASecond;  // `go` is made a second after the question
    DesktopAnswer says;
  } cases[] = {
      {"an answer at once",
       answers("good.desktop"),
       {200, 60000},
       false,
       false,
       DesktopAnswer::kProgram},
      {"an answer of a program not installed",
       answers("none.desktop"),
       {200, 60000},
       false,
       false,
       DesktopAnswer::kNoProgram},
      {"a tool waiting on a pipe",
       "cat '" + fifo.string() + "'\n" + answers("good.desktop"),
       {200, 60000},
       false,
       false,
       DesktopAnswer::kCouldNotTell},
      {"a tool waiting on a pipe, for an address",
       "cat '" + fifo.string() + "'\n" + answers("good.desktop"),
       {200, 60000},
       true,
       false,
       DesktopAnswer::kCouldNotTell},
      // Busy for longer than it may wait idle: it works all the while.
      {"a tool working a second before a program",
       "while [ ! -e '" + go.string() + "' ]; do :; done\n" + answers("good.desktop"),
       {200, 60000},
       false,
       true,
       DesktopAnswer::kProgram},
      // Its first thread waits while a second one works.
      {"a tool working a second on a second thread",
       "'" QUELMAR_SECOND_THREAD_TOOL "' '" + go.string() + "'\n" + answers("good.desktop"),
       {200, 60000},
       false,
       true,
       DesktopAnswer::kProgram},
      {"a tool working a second before no program",
       "while [ ! -e '" + go.string() + "' ]; do :; done\n" + answers("none.desktop"),
       {200, 60000},
       true,
       true,
       DesktopAnswer::kNoProgram},
      {"a tool working for ever",
       "while :; do :; done\n",
       {60000, 300},
       false,
       false,
       DesktopAnswer::kCouldNotTell},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(go);
    const ToolOnPath tool(dir_ / "tools", c.script);
    std::jthread maker;
    if (c.goAfterASecond)
      maker = std::jthread([&go] {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        std::ofstream(go) << "go\n";
      });
    const DesktopAnswer said =
        c.address ? kit::DesktopProgramForAddress("https://quelmar.example/", c.wait)
                  : kit::DesktopProgramFor(report.string(), c.wait);
    EXPECT_EQ(said, c.says);
    // Given up on, the tool and the cat it started were stopped.
    EXPECT_EQ(LeftRunning(dir_), std::vector<std::string>{});
  }
}

// A made-up tool on a made-up machine: what each look at it finds (the
// list gone round again and again), the look before whose end it finishes,
// and how much time passes over each wait for it.
class ScriptedTool final : public kit::ToolWatch {
 public:
  ScriptedTool(std::vector<std::string> looks, int finishesAt, int msEachWait, bool starts)
      : looks_(std::move(looks)),
        finishesAt_(finishesAt),
        msEachWait_(msEachWait),
        starts_(starts) {}
  bool WaitFinished(int) override {
    now_ += msEachWait_;
    return ++waits_ == finishesAt_;
  }
  bool Running() override { return starts_; }
  std::string States() override { return looks_[looksTaken_++ % looks_.size()]; }
  long long NowMs() override { return now_; }
  void Stop() override { ++stops_; }
  int looksTaken_ = 0, stops_ = 0;

 private:
  std::vector<std::string> looks_;
  int finishesAt_, msEachWait_;
  bool starts_;
  int waits_ = 0;
  long long now_ = 1000;
};

// The rules of the wait on the desktop's tool, held to made-up tools and
// clocks: a tool that runs, reads the disk, or has one thread working is
// waited for; one idle is given up on only once it has been found idle by
// enough looks in a row to cover the idle time (this program may itself be
// held for seconds between two looks on a busy machine); and any is given
// up on after the most it may take in all. Given up on, it is stopped.
TEST(ToolWaitTest, TheToolIsGivenUpOnlyWhenFoundIdleLongEnough) {
  struct Case {
    const char* name;
    std::vector<std::string> found;  // by each look, gone round again and again
    int finishesAt;                  // the wait it finishes in (0: never)
    int msEachWait;
    kit::ToolWait wait;
    bool finished;  // the answer: finished, or given up on and stopped
    int looks;      // the looks taken at it
  };
  const Case cases[] = {
      {"a tool that answers at once", {"S"}, 1, 50, {200, 60000}, true, 0},
      {"a tool running a while", {"R"}, 40, 50, {200, 60000}, true, 39},
      {"a tool reading the disk a while", {"D"}, 40, 50, {200, 60000}, true, 39},
      {"a tool whose second thread works", {"SSR"}, 40, 50, {200, 60000}, true, 39},
      {"a tool idle now and then, never five looks in a row",
       {"S", "S", "S", "S", "R"},
       40,
       50,
       {200, 60000},
       true,
       39},
      {"a tool waiting on a pipe", {"S"}, 0, 50, {200, 60000}, false, 5},
      {"a tool whose processes cannot be read", {""}, 0, 50, {200, 60000}, false, 5},
      // Held ten seconds between two looks: a look that finds the tool
      // idle says nothing of the time between them.
      {"a program held between looks at a tool that answers",
       {"S"},
       4,
       10000,
       {200, 60000},
       true,
       3},
      {"a program held between looks at a tool on a pipe", {"S"}, 0, 10000, {200, 60000}, false, 5},
      {"a tool working for ever", {"R"}, 0, 50, {60000, 300}, false, 7},
      {"a tool reading the disk for ever", {"D"}, 0, 50, {60000, 300}, false, 7},
      // A negative limit is none.
      {"a tool working with no most time", {"R"}, 1000, 50, {200, -1}, true, 999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedTool tool(c.found, c.finishesAt, c.msEachWait, true);
    EXPECT_EQ(kit::WaitForTool(tool, c.wait), c.finished);
    EXPECT_EQ(tool.stops_, c.finished ? 0 : 1);
    EXPECT_EQ(tool.looksTaken_, c.looks);
  }
  // A tool that could not start is not waited for, nor stopped.
  ScriptedTool unstarted({"S"}, 0, 50, false);
  EXPECT_FALSE(kit::WaitForTool(unstarted, {}));
  EXPECT_EQ(unstarted.stops_, 0);
  EXPECT_EQ(unstarted.looksTaken_, 0);
}

}  // namespace
}  // namespace quelmar

#include "kit/gui/debug_trace.h"

namespace quelmar {
namespace {

TEST_F(OsServicesTest, TheDebugTrace) {
  WDebugTrace("  IWINERROR ", 2);
  WDebugText("No such file or directory");
  WDebugTrace("Bitmap width ", -640);
  // (G15.5E2) of 1228800 is " 0.12288E+07" right-justified; blanks dropped.
  WDebugReal("Total", 1228800.0);
  EXPECT_EQ(KitTest::TraceLines(),
            (std::vector<std::string>{"IWINERROR=2", "No such file or directory",
                                      "Bitmap width=-640", "Total=0.12288E+07"}));
}

}  // namespace
}  // namespace quelmar
