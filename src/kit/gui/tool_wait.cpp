#include "kit/gui/tool_wait.h"

#include <dirent.h>
#include <signal.h>

#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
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
void EachNumbered(const std::string& folder, Visit visit) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* e = ::readdir(dir)) {
    if (!std::isdigit(static_cast<unsigned char>(e->d_name[0]))) continue;
    visit(folder + '/' + e->d_name);
  }
  ::closedir(dir);
}

// The state letters of the processes of `group` and of their threads.
std::string GroupStates(long group) {
  std::string states;
  EachNumbered("/proc", [group, &states](const std::string& process) {
    char state = 0;
    long pgrp = 0;
    if (!ReadStat(process + "/stat", state, pgrp) || pgrp != group) return;
    states += state;
    EachNumbered(process + "/task", [&states](const std::string& thread) {
      char s = 0;
      long g = 0;
      if (ReadStat(thread + "/stat", s, g)) states += s;
    });
  });
  return states;
}

// Whether more than `limit` ms have passed; a negative limit never passes
// (as QElapsedTimer::hasExpired has it).
bool Passed(long long elapsed, int limit) { return limit >= 0 && elapsed > limit; }

// The started QProcess, its group as /proc shows it, and a monotonic clock.
class ProcessWatch final : public ToolWatch {
 public:
  explicit ProcessWatch(QProcess& p) : p_(p) { clock_.start(); }
  bool WaitFinished(int ms) override { return p_.waitForFinished(ms); }
  bool Running() override { return p_.state() != QProcess::NotRunning; }
  std::string States() override {
    const qint64 group = p_.processId();
    return group > 0 ? GroupStates(static_cast<long>(group)) : std::string();
  }
  long long NowMs() override { return clock_.elapsed(); }
  void Stop() override {
    const qint64 group = p_.processId();
    if (group > 0) ::kill(-static_cast<pid_t>(group), SIGKILL);
    p_.kill();
    p_.waitForFinished();
  }

 private:
  QProcess& p_;
  QElapsedTimer clock_;
};

}  // namespace

bool WaitForTool(QProcess& p, const ToolWait& wait) {
  ProcessWatch watch(p);
  return WaitForTool(watch, wait);
}

bool WaitForTool(ToolWatch& watch, const ToolWait& wait) {
  const long long start = watch.NowMs();
  long long idleSince = start;
  // Looks in a row that found it idle: on a busy machine this program may
  // itself be held for a while between two looks, which proves nothing.
  int idleLooks = 0;
  const int idleLooksNeeded = wait.idleMs / kLookEveryMs + 1;
  while (!watch.WaitFinished(kLookEveryMs)) {
    if (!watch.Running()) return false;  // it could not start
    const std::string states = watch.States();
    if (std::any_of(states.begin(), states.end(), Works)) {
      idleSince = watch.NowMs();
      idleLooks = 0;
    } else {
      ++idleLooks;
    }
    const long long now = watch.NowMs();
    if ((idleLooks >= idleLooksNeeded && Passed(now - idleSince, wait.idleMs)) ||
        Passed(now - start, wait.mostMs)) {
      watch.Stop();
      return false;
    }
  }
  return true;
}

}  // namespace quelmar::kit
