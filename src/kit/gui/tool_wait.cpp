#include "kit/gui/tool_wait.h"

#include <dirent.h>
#include <signal.h>

#include <QElapsedTimer>
#include <QProcess>

#include <cctype>
#include <cstdio>
#include <string>

namespace quelmar::kit {

namespace {

// How often the tool's processes are looked at while it has not finished.
constexpr int kLookEveryMs = 50;

// The state letter and process group of a /proc/<pid>/stat (or of one of
// its threads' stat): "pid (name) S ppid pgrp ...", the name possibly
// holding blanks and parentheses, so the fields are read after the last ')'.
bool ReadStat(const std::string& path, char& state, long& group) {
  std::FILE* f = std::fopen(path.c_str(), "re");
  if (f == nullptr) return false;  // gone meanwhile
  char line[1024];
  const std::size_t n = std::fread(line, 1, sizeof line - 1, f);
  std::fclose(f);
  line[n] = '\0';
  const std::string text(line, n);
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return false;
  long parent = 0;
  return std::sscanf(text.c_str() + close + 1, " %c %ld %ld", &state, &parent, &group) == 3;
}

// Running or ready to run, or in a disk wait: the tool works, however long
// the machine makes it take.
bool Works(char state) { return state == 'R' || state == 'D'; }

// The numeric entries of a /proc folder.
template <typename Visit>
bool AnyNumbered(const std::string& folder, Visit visit) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return false;
  bool found = false;
  while (const dirent* e = ::readdir(dir)) {
    if (!std::isdigit(static_cast<unsigned char>(e->d_name[0]))) continue;
    if (visit(folder + '/' + e->d_name)) {
      found = true;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

// Whether a process of `group` works: its first thread, or another of its
// threads while the first waits on it.
bool GroupWorks(long group) {
  return AnyNumbered("/proc", [group](const std::string& process) {
    char state = 0;
    long pgrp = 0;
    if (!ReadStat(process + "/stat", state, pgrp) || pgrp != group) return false;
    if (Works(state)) return true;
    return AnyNumbered(process + "/task", [](const std::string& thread) {
      char s = 0;
      long g = 0;
      return ReadStat(thread + "/stat", s, g) && Works(s);
    });
  });
}

}  // namespace

bool WaitForTool(QProcess& p, const ToolWait& wait) {
  QElapsedTimer all, idle;
  all.start();
  idle.start();
  // Looks in a row that found it idle: on a busy machine this program may
  // itself be held for a while between two looks, which proves nothing.
  int idleLooks = 0;
  const int idleLooksNeeded = wait.idleMs / kLookEveryMs + 1;
  while (!p.waitForFinished(kLookEveryMs)) {
    if (p.state() == QProcess::NotRunning) return false;  // it could not start
    const qint64 group = p.processId();
    if (group > 0 && GroupWorks(static_cast<long>(group))) {
      idle.restart();
      idleLooks = 0;
    } else {
      ++idleLooks;
    }
    if ((idleLooks >= idleLooksNeeded && idle.hasExpired(wait.idleMs)) ||
        all.hasExpired(wait.mostMs)) {
      if (group > 0) ::kill(-static_cast<pid_t>(group), SIGKILL);
      p.kill();
      p.waitForFinished();
      return false;
    }
  }
  return true;
}

}  // namespace quelmar::kit
