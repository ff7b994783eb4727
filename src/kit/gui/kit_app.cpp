// The application object, the one event queue and the routines that run the
// window system's loop.
#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <cstdlib>
#include <iostream>

#include "kit/base/cp1252.h"
#include "kit/base/kit_error.h"
#include "kit/base/trim_text.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/gui_errors.h"
#include "kit/gui/kit_grid.h"
#include "kit/gui/kit_internal.h"
#include "kit/gui/kit_texts.h"

namespace quelmar {
namespace kit {

namespace {

// QApplication keeps references to argc and argv for its whole life.
int appArgc = 0;
// Owns the characters that appArgv points into. Changing these strings once the application exists
// would leave it with dangling pointers, so StartKit returns early when there is one.
std::vector<std::string> appArgStorage;
std::vector<char*> appArgv;

// Checked before the application object is built because QApplication ends the whole process when
// it finds no display, leaving no chance to report an error. A variable that is set but empty does
// not count.
bool DisplayAvailable() {
#if defined(Q_OS_LINUX) || defined(Q_OS_UNIX)
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0';
  };
  return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
#else
  return true;
#endif
}

}  // namespace

// Built on first use, so it can be called during static initialisation too.
KitState& State() {
  static KitState state;
  return state;
}

// Kinds not listed, such as 10 for changed grid cells and 11, stay off until EnableEventKind turns
// them on.
void ResetEventKinds() {
  KitState& s = State();
  for (bool& on : s.kindOn) on = false;
  for (int k : {1, 2, 3, 4, 7, 8, 9, 13, 14, 19}) s.kindOn[k] = true;
}

// Starts the kit on first use; later calls return at once while the application is known. It
// adopts a QApplication the host program already made, and otherwise builds one from the stored
// arguments.
bool EnsureKit() {
  KitState& s = State();
  if (s.app != nullptr) return true;
  if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) {
    s.app = existing;
  } else {
    // Qt allows one application object per process, so a plain QCoreApplication already running
    // rules out making a QApplication.
    if (QCoreApplication::instance() != nullptr || !DisplayAvailable()) {
      RecordKitError(kErrNoKit);
      return false;
    }
    // Reached with empty storage when a routine is used before StartKit; Qt still expects a
    // program name.
    if (appArgStorage.empty()) appArgStorage.push_back("quelmar");
    appArgv.clear();
    for (auto& a : appArgStorage) appArgv.push_back(a.data());
    // An argv array ends with a null pointer, which argc does not count.
    appArgv.push_back(nullptr);
    appArgc = static_cast<int>(appArgStorage.size());
    s.app = new QApplication(appArgc, appArgv.data());
    s.ownsApp = true;
  }
  if (s.args.empty()) {
    for (const QString& a : QCoreApplication::arguments()) s.args.push_back(FromQ(a));
  }
  // Runs once at start-up, past the early return, so later calls do not undo what EnableEventKind
  // has set.
  ResetEventKinds();
  InstallGraphicsHooks();
  return true;
}

bool KindOn(int kind) {
  const KitState& s = State();
  return kind >= 0 && kind < 32 && s.kindOn[kind];
}

// Puts an event in the queue that EventWait and EventPeek read. The commit of grid edits comes
// before the test for the kind, so it happens even when the event itself is switched off, and
// anything it raises is queued ahead of this event.
void Raise(int kind, const WindowMessage& msg) {
  // What is typed into a grid cell counts before a push button, menu
  // command, close box or tab change acts.
  if (kind == 2 || kind == 3 || kind == 9 || kind == 11) CommitGridEdits();
  if (!KindOn(kind)) return;
  NoteEventSource(kind, msg);
  KitState& s = State();
  // Repeated events of kind 8 for the same win and value4 collapse into one: the waiting entry
  // takes the new data but keeps its place in the queue.
  if (kind == 8) {
    for (QueuedEvent& e : s.queue) {
      if (e.kind == 8 && e.msg.win == msg.win && e.msg.value4 == msg.value4) {
        e.msg = msg;
        return;
      }
    }
  }
  s.queue.push_back({kind, msg});
}

// A counter rather than a flag, so that guards can nest: quiet ends when the outermost one is
// destroyed.
QuietPut::QuietPut() { ++State().quiet; }
QuietPut::~QuietPut() { --State().quiet; }
bool Quiet() { return State().quiet > 0; }

bool TestMode() { return State().test.active; }

void TestFailure(const std::string& what) {
  TestState& t = State().test;
  t.failures.push_back(what);
  if (t.failureHandler) {
    t.failureHandler(what);
  } else {
    std::cerr << "kit test failure: " << what << "\n";
  }
}

void DispatchPending() {
  if (!EnsureKit()) return;
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// ---- Text at the boundary ------------------------------------------------------

QString ToQ(std::string_view text) { return QString::fromStdString(KitTextToUtf8(text)); }

std::string FromQ(const QString& text) { return Utf8ToKitText(text.toStdString()); }

// Reduces CR LF and a lone CR to LF before conversion, so "a", CR LF, "b", CR, "c" becomes three
// lines with no empty one between them.
QString ToQLines(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out.push_back('\n');
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return ToQ(out);
}

std::string FromQLines(const QString& text) {
  QString t = text;
  // Qt's own separators become LF while the text is still Unicode, so that the loop below sees
  // every break as a single byte and can write it as CR LF.
  t.replace(QChar::ParagraphSeparator, QChar('\n'));
  t.replace(QChar::LineSeparator, QChar('\n'));
  std::string bytes = FromQ(t);
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 16);
  for (char c : bytes) {
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
  return out;
}

std::string TrimmedText(std::string_view text) { return std::string(TrimBlanks(text)); }

QString ToQPath(std::string_view text) {
  QString p = ToQ(TrimBlanks(text));
  p.replace(QChar('\\'), QChar('/'));
  return p;
}

// Red sits in the lowest byte: 255 is pure red and 16711680 pure blue. RgbOf packs the same way,
// so red 10, green 20, blue 30 gives 1971210.
QColor ColourOf(int rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

int RgbOf(const QColor& colour) {
  return colour.red() + 256 * colour.green() + 65536 * colour.blue();
}

}  // namespace kit

// ---- The kit's routines ------------------------------------------------------------

bool StartKit(int argc, char** argv) {
  kit::KitState& s = kit::State();
  if (s.app != nullptr) return true;
  // The arguments must be stored before EnsureKit runs, since it builds argv from this storage.
  kit::appArgStorage.clear();
  for (int i = 0; i < argc; ++i) kit::appArgStorage.emplace_back(argv[i] != nullptr ? argv[i] : "");
  if (!kit::EnsureKit()) return false;
  // The program's own words, as they came: the application object may have
  // taken its options out of them.
  s.args.clear();
  for (int i = 0; i < argc; ++i) s.args.emplace_back(argv[i] != nullptr ? argv[i] : "");
  return true;
}

// Blocks until an event is queued and hands over the oldest. A kind of -1 means that none could be
// had, because the kit did not start or a test would have waited for ever.
void EventWait(int& kind, WindowMessage& msg) {
  kit::KitState& s = kit::State();
  if (!kit::EnsureKit()) {
    kind = -1;
    msg = WindowMessage{};
    return;
  }
  // Test mode gets a single pass over pending window events. If that queues nothing, the test
  // fails here instead of hanging in the loop below.
  if (s.queue.empty() && kit::TestMode()) {
    kit::DispatchPending();
    if (s.queue.empty()) {
      kit::TestFailure("EventWait with no event queued: it would wait for ever");
      kind = -1;
      msg = WindowMessage{};
      return;
    }
  }
  while (s.queue.empty()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  kind = s.queue.front().kind;
  msg = s.queue.front().msg;
  s.queue.pop_front();
}

void EventPeek(int& kind, WindowMessage& msg) {
  kit::KitState& s = kit::State();
  // Window events are processed just when the queue is empty; events already waiting are handed
  // out first.
  if (s.queue.empty() && kit::EnsureKit()) kit::DispatchPending();
  if (s.queue.empty()) {
    kind = -1;
    std::int32_t* words = reinterpret_cast<std::int32_t*>(&msg);
    for (int i = 0; i < 17; ++i) words[i] = -1;
    msg.gx = -1.0f;
    msg.gy = -1.0f;
    return;
  }
  kind = s.queue.front().kind;
  msg = s.queue.front().msg;
  s.queue.pop_front();
}

void EnableEventKind(int kind, int on) {
  // Must come before the switch is set: the first start resets all kinds and would wipe out a
  // choice made earlier.
  if (!kit::EnsureKit()) return;
  if (kind < 1 || kind >= 32) {
    RecordKitError(kErrBadArgument);
    return;
  }
  kit::State().kindOn[kind] = on != 0;
}

void ReadCommandLineArgument(int n, std::string& text) {
  kit::EnsureKit();
  const auto& args = kit::State().args;
  std::string arg;
  if (n >= 0 && n < static_cast<int>(args.size())) arg = args[static_cast<std::size_t>(n)];
  kit_detail::FillKitText(text, arg);
}

// Waits cs hundredths of a second, so 25 means 250 ms; a negative count is taken as 0. Under test
// the clock is moved forward instead, and real time passes only when realPrograms is set.
void IOsWait(int cs) {
  if (!kit::EnsureKit()) return;
  kit::KitState& s = kit::State();
  if (cs < 0) cs = 0;
  if (s.test.active) {
    s.test.clock = s.test.clock.addMSecs(10LL * cs);
    s.test.waited += cs;
    if (!s.test.realPrograms) {
      kit::DispatchPending();
      return;
    }
  }
  // A local event loop, not a sleep, keeps windows painting and lets new events join the queue
  // during the wait.
  QEventLoop loop;
  QTimer::singleShot(10 * cs, &loop, &QEventLoop::quit);
  loop.exec();
}

void IOsBeep() {
  if (!kit::EnsureKit()) return;
  kit::KitState& s = kit::State();
  if (s.test.active) {
    ++s.test.beeps;
    return;
  }
  QApplication::beep();
}

void SetKitResourceFolder(std::string_view folder) {
  kit::State().resourceFolder = kit::ToQPath(folder);
  kit::ForgetResources();
}

}  // namespace quelmar
