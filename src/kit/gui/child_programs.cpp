// Programs started from an argument list with QProcess (never through a
// shell), or, in test mode, scripted outcomes that run on the test's clock.
#include "kit/gui/child_programs.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <filesystem>

#include <map>
#include <memory>

#include "kit/base/cp1252.h"
#include "kit/gui/kit_internal.h"
#include "kit/gui/kit_test.h"

namespace quelmar {

namespace {

constexpr qsizetype kKeptErrorOutput = 64 * 1024;

// The process pointer tells the two sorts apart: the routines below use the scripted outcome when
// it is null.
struct Program {
  std::unique_ptr<QProcess> process;  // null for a scripted program
  QByteArray errorOutput;
  // A scripted program: its outcome and the test clock at its start.
  KitTest::ProgramOutcome outcome;
  QDateTime started;
  bool stopped = false;
};

// Handles count up from 1 and are not used again after a release, so an old handle cannot reach a
// newer program. 0 is left to mean a failed start.
struct Programs {
  std::map<int, Program> byHandle;
  int next = 1;
};

Programs& All() {
  static Programs programs;
  return programs;
}

// The pointer stays good while other programs come and go, because a map does not move its
// entries. It ends with the release of its own handle.
Program* Find(int handle) {
  auto it = All().byHandle.find(handle);
  return it == All().byHandle.end() ? nullptr : &it->second;
}

// Takes what the program wrote to its error output, keeping the first 64 KB.
void Collect(Program& p) {
  if (!p.process) return;
  // Everything waiting is read even when the store is full, and the excess is dropped. With 60 KB
  // kept and 10 KB waiting, 4 KB are added.
  QByteArray more = p.process->readAllStandardError();
  qsizetype room = kKeptErrorOutput - p.errorOutput.size();
  if (room > 0) p.errorOutput.append(more.left(room));
}

// runsFor counts hundredths of a second on the test clock: 150 runs for 1500 ms and has ended at
// exactly that moment. A negative value runs until stopped.
bool ScriptedRunning(const Program& p) {
  if (p.stopped) return false;
  if (p.outcome.runsFor < 0) return true;
  return kit::State().test.clock < p.started.addMSecs(10LL * p.outcome.runsFor);
}

// Noted while the program is loaded, before main runs.
const std::filesystem::path kStartupFolder = [] {
  std::error_code ec;
  std::filesystem::path here = std::filesystem::current_path(ec);
  return ec ? std::filesystem::path() : here;
}();

int Remember(Program p) {
  Programs& all = All();
  int handle = all.next++;
  all.byHandle.emplace(handle, std::move(p));
  return handle;
}

}  // namespace

// Returns a handle, or 0 with the reason in why. In test mode a scripted outcome stands in for the
// process unless real programs are switched on.
int IOsProgramStart(const std::vector<std::string>& args, int, std::string& why) {
  why.clear();
  if (!kit::EnsureKit()) {
    why = "no window system";
    return 0;
  }
  if (args.empty() || args[0].empty()) {
    why = "no program named";
    return 0;
  }
  kit::KitState& s = kit::State();
  if (s.test.active) {
    // Noted before the outcome is looked at, so the test sees the command even when the start
    // fails.
    s.test.commands.push_back(args);
    if (!s.test.realPrograms) {
      if (s.test.programAnswers.empty()) {
        kit::TestFailure("program \"" + args[0] + "\" started with no scripted outcome");
        why = "no scripted outcome";
        return 0;
      }
      Program p;
      // Copied before the pop, which destroys the front element. Outcomes are used up in the order
      // they were scripted, one for each start.
      p.outcome = s.test.programAnswers.front();
      s.test.programAnswers.pop_front();
      if (!p.outcome.starts) {
        why = p.outcome.why;
        return 0;
      }
      p.started = s.test.clock;
      p.errorOutput = QByteArray::fromStdString(p.outcome.errorOutput);
      return Remember(std::move(p));
    }
  }
  QString program = kit::ToQPath(args[0]);
  QFileInfo info(program);
  // A bare name would be looked up along the search path: refuse it.
  if (!info.isAbsolute()) {
    why = "not a full path";
    return 0;
  }
  if (!info.exists()) {
    why = "no such file";
    return 0;
  }
  if (!info.isFile() || !info.isExecutable()) {
    why = "not an executable file";
    return 0;
  }
  Program p;
  p.process = std::make_unique<QProcess>();
  p.process->setProgram(program);
  QStringList rest;
  for (std::size_t i = 1; i < args.size(); ++i) rest << kit::ToQ(args[i]);
  p.process->setArguments(rest);
  // The program reads an immediate end of input and its normal output is discarded. Only the error
  // output comes back through a pipe, for Collect to read.
  p.process->setStandardInputFile(QProcess::nullDevice());
  p.process->setStandardOutputFile(QProcess::nullDevice());
  p.process->start(QIODevice::ReadOnly);
  // Blocks the caller for up to ten seconds. On failure the process object goes away with p and no
  // handle is given out.
  if (!p.process->waitForStarted(10000)) {
    why = kit::FromQ(p.process->errorString());
    return 0;
  }
  return Remember(std::move(p));
}

bool IOsProgramRunning(int handle) {
  Program* p = Find(handle);
  if (p == nullptr) return false;
  if (!p->process) return ScriptedRunning(*p);
  p->process->waitForFinished(0);  // takes in an end that has happened
  Collect(*p);
  return p->process->state() != QProcess::NotRunning;
}

// -1 covers an unknown handle, a program still running, one that was stopped and one that crashed.
// Asking IOsProgramRunning first also brings the process state up to date.
int IOsProgramExitStatus(int handle) {
  Program* p = Find(handle);
  if (p == nullptr || IOsProgramRunning(handle)) return -1;
  if (!p->process) return p->stopped ? -1 : p->outcome.exitStatus;
  if (p->stopped || p->process->exitStatus() != QProcess::NormalExit) return -1;
  return p->process->exitCode();
}

// Does not wait for the end: on a running program it gives what has arrived so far. Scripted text
// is returned byte for byte, without decoding.
std::string IOsProgramErrorOutput(int handle) {
  Program* p = Find(handle);
  if (p == nullptr) return {};
  Collect(*p);
  return p->process ? kit::FromQ(QString::fromLocal8Bit(p->errorOutput))
                    : p->errorOutput.toStdString();
}

void IOsProgramStop(int handle) {
  Program* p = Find(handle);
  // A program that has already ended is not marked as stopped, so its exit status can still be
  // read.
  if (p == nullptr || !IOsProgramRunning(handle)) return;
  p->stopped = true;
  if (kit::State().test.active) ++kit::State().test.stoppedPrograms;
  if (!p->process) return;
  p->process->kill();
  // Waiting up to five seconds lets the end be noticed, so that the last error output can be
  // collected.
  p->process->waitForFinished(5000);
  Collect(*p);
}

// Stops a program that is still running, so release the handle only when the program may end. Its
// exit status and error output are gone afterwards.
void IOsProgramRelease(int handle) {
  IOsProgramStop(handle);
  All().byHandle.erase(handle);
}

std::string IOsProgramFolder() {
  if (!kit::EnsureKit()) return {};
  const kit::TestState& t = kit::State().test;
  // An empty test folder counts as not set, and the real application folder is used.
  if (t.active && !t.programFolder.empty()) return t.programFolder;
  return kit::FromQ(QCoreApplication::applicationDirPath());
}

// The folder was read at loading, so later changes of the working directory do not show here.
std::string IOsStartupFolder() { return KitTextFromPath(kStartupFolder); }

void KitTest::SetProgramFolder(std::string_view folder) {
  kit::State().test.programFolder = std::string(folder);
}

void KitTest::ScriptProgram(const ProgramOutcome& outcome) {
  kit::State().test.programAnswers.push_back(outcome);
}

// When on, commands are still recorded in test mode, but they start real processes and use up no
// scripted outcome.
void KitTest::RealPrograms(bool on) { kit::State().test.realPrograms = on; }

int KitTest::StoppedPrograms() { return kit::State().test.stoppedPrograms; }

}  // namespace quelmar
