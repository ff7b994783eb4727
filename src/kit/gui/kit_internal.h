#pragma once
// The kit's own state, shared by its implementation files. Qt appears here
// and in the kit's .cpp files only; no header the program includes pulls it
// in.
#include <QAction>
#include <QColor>
#include <QDateTime>
#include <QDialog>
#include <QMainWindow>
#include <QPalette>
#include <QPointer>
#include <QRect>
#include <QString>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/graphics/display_list.h"
#include "kit/graphics/graphics_hosts.h"
#include "kit/gui/extra_settings.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/window_message.h"

class QAbstractButton;
class QApplication;
class QButtonGroup;
class QLabel;
class QMessageBox;
class QSplitter;
class QTextEdit;
class QTreeWidgetItem;

namespace quelmar::kit {

class KitDialog;
class KitGrid;
class KitWindow;
struct EditorState;

// ---- Text and colour at the Qt boundary ------------------------------------

// Windows-1252 bytes <-> Qt text.
QString ToQ(std::string_view text);
std::string FromQ(const QString& text);
// CR LF (and a lone CR) become the line feed Qt widgets use, and back.
QString ToQLines(std::string_view text);
std::string FromQLines(const QString& text);
// A path from a kit text: blanks around it trimmed, "\" taken as "/".
QString ToQPath(std::string_view text);
std::string TrimmedText(std::string_view text);
QColor ColourOf(int rgb);
int RgbOf(const QColor& colour);

// ---- Message boxes ------------------------------------------------------------

// Fills a message box as WMessageBox shows it; returns its buttons in the
// order of their exit codes (none for an unknown button set).
std::vector<QAbstractButton*> BuildMessageBox(QMessageBox& box, int buttons, int icon,
                                              int default_button, std::string_view text,
                                              std::string_view title);
// The width a window's title needs beside the title bar's icon and buttons.
int TitleBarWidth(const QString& title);
int MessageBoxTitleWidth(const QMessageBox& box);
// A text too tall for the free area of the screen, with the box's title bar
// and buttons, is put in a part of the box that scrolls, so the box and its
// buttons stay on the screen. BuildMessageBox does it last.
void FitTextToScreen(QMessageBox& box);

// ---- Events -----------------------------------------------------------------

struct QueuedEvent {
  int kind = 0;
  WindowMessage msg;
};

// Queues an event when its kind is switched on. Resize events of one target
// still waiting replace each other, so a drag yields only its last size.
void Raise(int kind, const WindowMessage& msg);
bool KindOn(int kind);

// Put routines change widgets without raising events: while one of these
// lives, widget signals are not turned into kit events.
class QuietPut {
 public:
  QuietPut();
  ~QuietPut();
  QuietPut(const QuietPut&) = delete;
  QuietPut& operator=(const QuietPut&) = delete;
};
bool Quiet();

// ---- Resources ---------------------------------------------------------------

// The bytes of a resource file ("dialogs/dlg105.ui", "menus.json"): from the
// resource folder when one is set and holds it, else from the compiled-in
// resources. False when neither has it.
bool ReadResource(const QString& relative, QByteArray& bytes);

struct MenuItemSpec {
  int id = 0;  // 0 for a popup or separator
  QString text;
  bool separator = false;
  bool enabled = true;
  bool checked = false;
  std::vector<MenuItemSpec> items;  // a popup's items
};
struct ToolButtonSpec {
  int id = 0;
  int icon = 0;
  bool separator = false;
};
// Menus by resource id (a menu bar's popups, or a floating menu's items).
const std::vector<MenuItemSpec>* MenuResource(int id);
const std::vector<ToolButtonSpec>* ToolbarResource(int id);
QString StringResource(int id);
bool IconResource(int id, QIcon& icon);
bool CursorResource(int id, QCursor& cursor);
void ForgetResources();
// Why menus.json could not be read, empty when it was (or is absent).
std::vector<std::string> MenuResourceErrors();

// ---- Windows ------------------------------------------------------------------

enum class WindowRole { kFrame, kPane, kChild };

class KitWindow : public QMainWindow {
 public:
  KitWindow(int number, WindowRole role, QWidget* parent);
  ~KitWindow() override;

  int number;
  WindowRole role;
  bool closing = false;       // the kit itself closes it: no kind 9
  QPointer<QWidget> content;  // the area events report on (central widget)
  QPointer<KitDialog> paneDialog;
  QSplitter* split = nullptr;
  // Command id -> the menu-bar items and toolbar buttons with it.
  std::multimap<int, QPointer<QAction>> menuItems;
  std::multimap<int, QPointer<QAction>> toolButtons;
  std::vector<int> statusWidths;  // 1/10000 of the width, -1 the rest
  std::vector<QLabel*> statusLabels;
  std::vector<int> statusPixels;
  int cursorShape = 0;
  int menuId = 0;
  QPointer<QWidget> owner;  // the window it was opened from (none for the frame)
  std::unique_ptr<EditorState> editor;
  QPointer<KitGrid> gridEditor;  // WGridEdit's grid, addressed as grid 0
  QSize lastReportedSize;

  void SetContent(QWidget* widget);
  void EnsureStatusBar();
  void LayoutStatusParts();
  QAction* AddMenuAction(QMenu* menu, const MenuItemSpec& spec);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

KitWindow* FindWindow(int number);
KitWindow* CurrentWindow();  // records error 36 when there is none
// The grid editor of the current window (grid 0); records an error when the
// window holds none.
KitGrid* CurrentGridEditor();
KitWindow* MainFrame();

// The part of the screen windows may take (the test's screen in test mode).
QRect AvailableScreenArea();
// Keeps a top-level window's whole frame, title bar included, inside the
// available area: shrunk where the area cannot hold it, then moved in.
void FitFrameOnScreen(QWidget* w);

// A status-bar part's text as it shows: cut with "…" where the part is too
// narrow for it; and the rectangle it is written in.
QString ShownStatusText(const QLabel& part);
QRect StatusTextRect(const QLabel& part);

// Enables or disables a top-level widget on behalf of semi-modeless dialogs:
// a widget stays disabled while any of them holds it.
void HoldDisabled(QWidget* widget);
void ReleaseDisabled(QWidget* widget);
// The program's top-level windows now shown (frame, children, dialogs).
std::vector<QWidget*> ShownTopLevels();

// ---- Owners ---------------------------------------------------------------------

// Notes the window or dialog a user's action (a queued event) was taken in.
void NoteEventSource(int kind, const WindowMessage& msg);
// The window a dialog, window, message box or chooser about to be shown is
// opened from: the one last acted in, or, when that is gone, the one that
// opened it; the newest semi-modeless dialog while it greys the rest; else
// the main frame. Never `shown` itself nor a hidden window.
QWidget* OwnerForShow(QWidget* shown);
// Makes `shown` transient for `owner` (none: for nothing).
void SetTransientOwner(QWidget* shown, QWidget* owner);
void OwnBeforeShow(QWidget* shown);

// ---- Dialogs -------------------------------------------------------------------

enum class CtlKind {
  kLabel,
  kEdit,
  kMultiEdit,
  kButton,
  kCheck,
  kRadio,
  kCombo,
  kList,
  kSpin,
  kDoubleSpin,
  kGroup,
  kProgress,
  kTab,
  kTree,
  kGrid,
  kPicture,
  kOther,
};

enum class FieldType { kText, kInteger, kReal };

struct Control {
  int id = 0;
  CtlKind kind = CtlKind::kOther;
  QWidget* widget = nullptr;
  FieldType type = FieldType::kText;
  std::string format;  // edit descriptor of the extra settings
  bool hasRange = false;
  double lo = 0.0;
  double hi = 0.0;
  int state = 1;
  QLabel* buddy = nullptr;  // the label that names this control
  QPalette palette;         // the template's look, for colour -1
  QPalette buddyPalette;
  int fg = -1;
  int bg = -1;
  // The text last put or committed: an edit that leaves it unchanged is not
  // a change, and a refused edit reverts to it.
  QString committed;
  // The text last put or committed within the field's range: while the
  // field shows an entry outside the range, reads give this one's value.
  QString accepted;
  // Exact values of the last put, returned until the user edits the field.
  bool hasBytes = false;
  std::string bytes;
  QString bytesShown;
  bool hasExact = false;
  double exact = 0.0;
  QString exactShown;
  // Radio buttons: the group's first control id and this button's place.
  int groupFirst = 0;
  QButtonGroup* group = nullptr;
  // Trees: item by id.
  std::map<int, QTreeWidgetItem*> treeItems;
  // Tab controls: page dialog ids in tab order.
  std::vector<int> pages;
  KitGrid* grid = nullptr;
  QRect designRect;  // the template's geometry, for the resize rules
  // Column-template dialogs: the heading of the column this control makes.
  bool hasHeading = false;
  QString heading;
};

struct ExtraSettings;

class KitDialog : public QDialog {
 public:
  explicit KitDialog(int id);
  ~KitDialog() override;

  int id;
  bool embedded = false;  // a pane's content or a tab page
  bool unloaded = false;
  int holder = 0;  // the dialog whose tab control shows this page
  int holderTab = 0;
  int showType = 0;
  int graphicsField = 0;
  std::map<int, int> doubleClickButtons;  // list -> the button a double click presses
  std::map<int, ResizeSettings> resizeRules;
  QSize designSize;
  std::map<int, Control> controls;
  std::vector<int> order;                       // controls in template order
  std::vector<QPointer<QWidget>> heldDisabled;  // what showing it semi-modeless disabled
  int shownSerial = 0;                          // the order dialogs were last shown in
  QString templateTitle;
  QPointer<QWidget> owner;  // the window it was last opened from

  Control* Find(int ctl);  // records error 34 when missing
  void Embed(QWidget* parent);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 public:
  void reject() override;
};

KitDialog* FindDialog(int id);
KitDialog* CurrentDialog();  // records error 33 when there is none
// The control `ctl` of the current dialog; records 33 or 34 when missing.
Control* CurrentControl(int ctl, KitDialog** dialog = nullptr);
// Loads dialog id when it is not loaded (without changing the current
// dialog); null when it cannot be built.
KitDialog* EnsureDialogLoaded(int id);
void UnloadDialog(KitDialog* dialog);
void HideDialog(KitDialog* dialog);
void ApplyFieldState(Control& c, int state);
// Text and background colours of a control (and of its buddy label); -1
// the template's.
void ApplyColour(Control& c, int fg, int bg);
// Builds dialog id from its template, or null with the reason. problems
// (when given) receives what the template and its settings hold that the
// kit does not understand.
KitDialog* BuildDialog(int id, QString& why, std::vector<std::string>* problems = nullptr);
// Shows a loaded dialog as WDialogShow does.
void ShowDialog(KitDialog* d, bool placed, int x, int y, int focus, int type);
// Whether a field holds numbers (a real or integer type, or a range).
bool IsNumberField(const Control& c);
// Reads an entry the user typed (blanks ignored, all blank 0) without
// touching the recorded error; false when it is no number.
bool ParseEntry(const QString& text, double& x);
// Whether an entry the user typed may stand in the field (type and range).
bool AcceptEntry(const Control& c, const QString& text);
void TabChanged(KitDialog* d, int ctl, int index);

// Field-changed event of a dialog's control.
void RaiseFieldChanged(KitDialog* dialog, int ctl);

// ---- Editor ----------------------------------------------------------------------

struct EditorState {
  QTextEdit* widget = nullptr;
  std::string text;    // the text, CR LF line breaks, exactly as put
  bool stale = false;  // the user edited the widget since the text was taken
  bool hasPending = false;
  int pendingStart = 0;  // 1-based positions the pending format covers
  int pendingEnd = 0;
  int pendingBold = -1, pendingUnderline = -1, pendingItalic = -1, pendingFg = -1, pendingBg = -1;
};

// ---- Graphics ---------------------------------------------------------------------

// Gives the graphics layer the kit's current window and dialog, its options
// dialogs (scripted in test mode), the exit codes WInfoDialog(15) reports
// and the clipboard recorder. The graphics layer forgets its hooks when it
// is reset, so a test reset installs them again.
void InstallGraphicsHooks();
// A widget hosting a graphics target. Unhosting is ignored unless `host`
// is the widget registered last under that key, so a widget that was
// replaced cannot take its successor's target with it.
void HostGraphicsTarget(int kind, int owner, int id, const void* host, GraphicsSurface surface);
void UnhostGraphicsTarget(int kind, int owner, int id, const void* host);
// The print options dialog (image and grid printing): true when confirmed,
// with `choice` (in: the last choice, out: the new one).
bool AskPrintOptions(HardcopyChoice& choice);

// Whether an output file the user named in an options dialog may be
// written. `file` (kit text) becomes the full path written: the name gets
// the first of `extensions` unless it ends with one of them, in any case (an
// existing file whose added extension differs only in case is the file
// meant). The open project is refused with a message; an existing file asks
// "<name> already exists. Do you want to replace it?" (No the default). A
// refusal or No gives false, and the dialog stays for another name. The
// message boxes belong to `owner` (null: the kit picks) and carry `title`.
bool MayWriteNamedFile(std::string& file, const std::vector<std::string>& extensions,
                       const std::string& title, QWidget* owner);

// ---- The kit's state --------------------------------------------------------------

struct TestState {
  bool active = false;
  std::function<void(const std::string&)> failureHandler;
  std::vector<std::string> failures;
  std::deque<int> messageAnswers;
  struct FileAnswer {
    bool confirm = false;
    std::string name;
  };
  std::deque<FileAnswer> fileAnswers;
  struct ColourAnswer {
    bool confirm = false;
    int rgb = 0;
  };
  std::deque<ColourAnswer> colourAnswers;
  std::deque<int> floatingAnswers;
  struct PrintAnswer {
    bool confirm = false;
    int driver = 0;
    std::string file;
  };
  std::deque<PrintAnswer> hardcopyAnswers;
  std::deque<PrintAnswer> printAnswers;
  std::vector<RasterImage> clipboardImages;
  std::vector<KitTest::MessageBoxRecord> messageBoxes;
  std::vector<KitTest::FileChooserRecord> fileChoosers;
  std::vector<std::string> colourChoosers;
  std::vector<int> floatingMenus;
  std::vector<KitTest::OpenedRecord> opened;
  bool openingFails = false;  // the desktop has no program for what is opened
  std::vector<std::vector<std::string>> commands;
  std::vector<KitTest::WindowText> titles;
  std::vector<KitTest::WindowText> statusTexts;
  std::vector<KitTest::MenuStateRecord> menuStates;
  std::vector<std::pair<int, int>> cursors;
  std::vector<std::string> traceLines;
  int beeps = 0;
  int screenWidth = 1920;
  int screenHeight = 1080;
  QRect availableArea;  // of the test's screen; empty: the whole screen
  QDateTime clock;
  long long waited = 0;
  std::deque<KitTest::ProgramOutcome> programAnswers;
  bool realPrograms = false;
  int stoppedPrograms = 0;
  std::string programFolder;
};

struct KitState {
  QApplication* app = nullptr;
  bool ownsApp = false;
  std::vector<std::string> args;
  std::deque<QueuedEvent> queue;
  bool kindOn[32] = {};
  int quiet = 0;
  std::map<int, QPointer<KitWindow>> windows;
  int currentWindow = 0;
  int nextPane = 1;
  int nextChild = 1001;
  std::map<int, QPointer<KitDialog>> dialogs;
  int currentDialog = 0;
  std::vector<QPointer<KitDialog>> semiModeless;
  int shownSerial = 0;
  int frontDialog = 0;           // the dialog the kit last brought to the front
  int frontWindow = -1;          // the window WindowRaise brought to the front last
  QPointer<QWidget> lastSource;  // the top-level window a user last acted in
  bool treeRefuse = true;
  int exitCode = 0;
  // Grid printing: the print options confirmed last and the options set.
  bool gridPrintChosen = false;
  HardcopyChoice gridPrintChoice;
  std::map<int, int> gridPrintOptions;
  QString resourceFolder;
  TestState test;
};

KitState& State();
// Starts the kit when needed; false when no application object exists.
bool EnsureKit();
void ResetEventKinds();
bool TestMode();
void TestFailure(const std::string& what);
// A control id the dialog does not have: a test failure, or a trace line.
void ReportMissingControl(int dialog, int control);
// Let the window system deliver what is pending.
void DispatchPending();
// The per-user app-data folder: KIT_APPDATA, else the user's configuration
// folder.
std::filesystem::path AppDataFolder();

}  // namespace quelmar::kit
