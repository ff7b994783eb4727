#pragma once
// Waiting on a small tool of the desktop (a shell script such as xdg-mime)
// that the kit asks a question. A busy machine makes such a tool slow, not
// wrong, so it is not given up on for the time it takes while it works: only
// once it has waited on something else than the machine (a pipe, a service
// that does not answer) for a while, or after a long time in all. The tool
// must run in a process group of its own (its id that of the group), so
// that what it has started is watched, and stopped, with it.
#include <string>

class QProcess;

namespace quelmar::kit {

struct ToolWait {
  // How long the tool may wait without any of its processes running or
  // ready to run (or reading the disk).
  int idleMs = 5000;
  // How long it may take in all, however busy it is.
  int mostMs = 60000;
};

// True when the started tool `p` finished; false when it could not start or
// was given up on, which stops it and everything in its group.
bool WaitForTool(QProcess& p, const ToolWait& wait);

// What the wait reads of the tool and of the clock, so that the rules of
// the wait can be held to a tool and a machine made up for the purpose.
class ToolWatch {
 public:
  virtual ~ToolWatch() = default;
  // Waits at most `ms` for the tool to finish: true once it has.
  virtual bool WaitFinished(int ms) = 0;
  // False once the tool is not running without having finished (it could
  // not start).
  virtual bool Running() = 0;
  // The state letters the system shows for the tool's processes and their
  // threads ('R' running or ready to run, 'D' waiting on the disk, 'S'
  // waiting on something else, ...); empty when none could be read.
  virtual std::string States() = 0;
  // Milliseconds since some fixed moment.
  virtual long long NowMs() = 0;
  // Stops the tool and everything in its group.
  virtual void Stop() = 0;
};

// The wait itself, over `watch`.
bool WaitForTool(ToolWatch& watch, const ToolWait& wait);

}  // namespace quelmar::kit
