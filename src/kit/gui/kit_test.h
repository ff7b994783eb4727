#pragma once
// Test support. After KitTest::Begin() the kit runs for tests:
// - message boxes, the file and colour choosers, floating menus and the
//   hard-copy and print options dialogs take
//   scripted answers from queues instead of showing themselves; one shown
//   with its queue empty is a test failure that names it (it then answers
//   as if cancelled);
// - what the program shows or starts is recorded: message boxes, choosers,
//   documents, folders and addresses opened (and not opened), commands
//   started (and not started), titles, status texts, menu states, cursors,
//   beeps, clipboard images;
// - the screen size and the clock are the test's, and IOsWait does not
//   sleep but moves the clock on;
// - EventWait on an empty queue is a failure instead of blocking for ever.
// Widget drivers act on the real widgets, so the translation of what the
// user does into events is what is tested.
#include <array>
#include <functional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "kit/graphics/display_list.h"
#include "kit/gui/window_message.h"

namespace quelmar {

class KitTest {
 public:
  // --- Mode ---------------------------------------------------------------
  static void Begin();
  static bool Active();
  // Closes every window, unloads every dialog, empties the event queue, the
  // answer queues and the recorders, restores the event-kind switches, the
  // tree refusal, the screen size and the clock.
  static void Reset();
  // Where failures go (a test framework's failure call); without a handler
  // they are written to stderr. Failures() keeps them all since Reset().
  static void SetFailureHandler(std::function<void(const std::string&)> handler);
  static const std::vector<std::string>& Failures();

  // --- Scripted answers ---------------------------------------------------
  // A message box's exit code (1 OK/Yes/first, 2 No/second, 3 Ignore, 0
  // Cancel/Abort/close box).
  static void AnswerMessageBox(int exitCode);
  // The file chooser: confirmed with this name, or cancelled.
  static void AnswerFile(std::string_view name);
  static void CancelFile();
  // Documents, folders and addresses opened from now on find no program
  // for them (recorded all the same).
  static void FailOpening(bool on);
  static void AnswerColour(int rgb);
  static void CancelColour();
  // A floating menu: the command chosen, 0 for none.
  static void AnswerFloatingMenu(int command);
  // The hard-copy options dialog: confirmed with a driver (kDriverPrinter
  // ... kDriverCgm of kit/graphics/graphics_hosts.h) and the file it
  // writes, or cancelled.
  static void AnswerHardcopyOptions(int driver, std::string_view file);
  static void CancelHardcopyOptions();
  // The print options dialogs (WPrintImageOptions, WPrintGridOptions).
  static void AnswerPrintOptions(int driver, std::string_view file);
  static void CancelPrintOptions();
  // A program started with IOsProgramStart: whether the start succeeds (else
  // `why` is the reason), how many hundredths of a second of IOsWait it runs
  // (-1 until it is stopped), its exit status and error output. A start with
  // no scripted outcome fails the test, unless RealPrograms is on.
  struct ProgramOutcome {
    bool starts = true;
    std::string why;
    int runsFor = 0;
    int exitStatus = 0;
    std::string errorOutput;
  };
  static void ScriptProgram(const ProgramOutcome& outcome);
  // On: programs are really started and IOsWait really waits (the clock
  // moves on as well), so a test can follow a real program to its end.
  static void RealPrograms(bool on);
  static int StoppedPrograms();  // how many IOsProgramStop stopped
  // The folder IOsProgramFolder gives (empty: the test program's own).
  static void SetProgramFolder(std::string_view folder);
  // Answers scripted and not yet used, named ("message box", ...).
  static std::vector<std::string> UnusedAnswers();

  // --- Recorders ----------------------------------------------------------
  struct MessageBoxRecord {
    int buttons = 0;
    int icon = 0;
    int defaultButton = 0;
    std::string text;
    std::string title;
  };
  struct FileChooserRecord {
    std::string filter;
    int flags = 0;
    std::string name;  // the name proposed
    std::string title;
  };
  struct OpenedRecord {
    std::string how;  // "document", "folder", "help"
    std::string target;
  };
  struct WindowText {
    int window = 0;
    int part = 0;  // status bar part; 0 for a title
    std::string text;
  };
  struct MenuStateRecord {
    int window = 0;
    int id = 0;
    int what = 0;
    int value = 0;
  };
  static const std::vector<MessageBoxRecord>& MessageBoxes();
  static const std::vector<FileChooserRecord>& FileChoosers();
  static const std::vector<std::string>& ColourChoosers();  // their titles
  static const std::vector<int>& FloatingMenus();
  static const std::vector<OpenedRecord>& Opened();
  static const std::vector<std::vector<std::string>>& Commands();  // argument words
  static const std::vector<WindowText>& Titles();
  static const std::vector<WindowText>& StatusTexts();
  static const std::vector<MenuStateRecord>& MenuStates();
  static const std::vector<std::pair<int, int>>& Cursors();  // window, shape
  static const std::vector<std::string>& TraceLines();       // the debug trace
  static int Beeps();
  // Every image put on the clipboard, oldest first.
  static const std::vector<RasterImage>& ClipboardImages();

  // --- Inspection of what is on the screen --------------------------------
  // A menu item's or toolbar button's state in window n (what 1 enabled, 2
  // ticked): 1 or 0, -1 when the window has no such id.
  static int MenuState(int window, int id, int what);
  static std::string MenuText(int window, int id);    // "" when absent
  static std::string ToolbarTip(int window, int id);  // "" when absent
  static std::vector<int> MenuBarIds(int window);     // every command id of the menu bar, in order
  static std::string Title(int window);
  static std::string StatusText(int window, int part);
  // The part's text as it shows in the part's width now (cut with "…").
  static std::string ShownStatusText(int window, int part);
  static std::vector<int> StatusPartWidths(int window);  // in pixels
  static int Cursor(int window);
  static bool WindowOpenNow(int window);
  // What is not where it belongs: every shown top-level widget other than
  // the main frame, the child windows and the dialogs shown on their own,
  // and every pane or embedded dialog that is not inside one of those.
  // Empty when each window is whole.
  static std::vector<std::string> StrayWindows();
  static bool WindowEnabled(int window);
  static int WindowWidth(int window);
  static int WindowHeight(int window);
  // The window's frame as the window system places it, title bar and
  // borders included: left, top, width, height in screen pixels.
  static std::array<int, 4> WindowFrame(int window);
  static int CurrentWindow();
  static int CurrentDialog();
  static bool DialogLoaded(int id);
  static bool DialogShown(int id);
  static bool DialogEnabled(int id);  // usable: not disabled by a semi-modeless dialog
  static std::string DialogTitle(int id);
  // The window a dialog (by id) or window (by number) is transient for, as
  // the window system holds it: 0 the main frame, a child window's number
  // or a dialog's id; kNoOwner for none, kHiddenOwner for a window of the
  // program not on show, kForeignOwner for one that is not the program's.
  static constexpr int kNoOwner = -1;
  static constexpr int kHiddenOwner = -2;
  static constexpr int kForeignOwner = -3;
  static int TransientOwner(int id);
  static bool DialogOnItsOwn(int id);  // shown as a window, not as a pane or tab page
  // The owner, in the same numbers, a message box or chooser shown now gets.
  static int OwnerOfNextBox();
  // The dialog the kit brought to the front last (shown, or raised again
  // when a semi-modeless dialog above it went); 0 none.
  static int FrontDialog();
  // The window WindowRaise brought to the front last; -1 none.
  static int FrontWindow();
  // The field state 0-3 as the widget shows it; -1 for an unknown control.
  static int FieldState(int dialog, int ctl);
  static std::string FieldText(int dialog, int ctl);  // what the widget shows (CR LF line breaks)
  static int FieldColour(int dialog, int ctl, int which);  // which 1 text, 2 background; -1 default
  static std::string FieldTooltip(int dialog, int ctl);
  // The labels, check boxes, radio buttons and push buttons of a loaded
  // dialog whose text needs more width than the control has, at the
  // dialog's font.
  static std::vector<int> ClippedTexts(int dialog);
  // Every text of a loaded dialog cut by its control, one line each naming
  // the control and the text: labels, check boxes, radio buttons, push
  // buttons, group-box titles, combo items (the box shows one whole line of
  // the longest item) and grid headings, with the template's texts that
  // have no id (named by their template name); and the title of a dialog
  // shown as a window of its own (not a pane or tab page) when the dialog
  // is narrower than the title beside the title bar's buttons (control 0).
  static std::vector<std::string> CutTexts(int dialog);
  // Labels left on show beside a hidden field: a visible label that ends
  // left of a hidden edit, spin or combo on its row with nothing shown
  // between them.
  static std::vector<int> LabelsOfHiddenFields(int dialog);
  // The texts a message box would cut: its title beside the title bar's
  // buttons, or a line of its text.
  static std::vector<std::string> CutMessageBoxTexts(std::string_view text, std::string_view title);
  // The text a message box shows, read back from the box as the kit builds
  // it.
  static std::string ShownMessageBoxText(std::string_view text, std::string_view title);
  // A message box (OK only) as the kit shows it on the test's screen, once
  // laid out: its size, its OK button's place within it (left, top, width,
  // height), and whether its text scrolls.
  struct MessageBoxShape {
    int width = 0;
    int height = 0;
    std::array<int, 4> button{};
    bool scrolls = false;
  };
  static MessageBoxShape ShownMessageBoxShape(std::string_view text, std::string_view title);
  static int FocusField(int dialog);                     // the control that has the focus, 0 none
  static std::string SelectedText(int dialog, int ctl);  // of an edit or spin field
  struct TreeItem {
    int id = 0;
    int parent = 0;
    std::string text;
  };
  // Depth first, in the order shown.
  static std::vector<TreeItem> TreeItems(int dialog, int ctl);
  static bool TreeItemExpanded(int dialog, int ctl, int id);
  // The tooltip a shown tree shows while the mouse rests on item `id` (in
  // the middle of what the tree shows of it); "" for none.
  static std::string TreeItemTip(int dialog, int ctl, int id);
  static int CurrentTab(int dialog, int ctl);  // the page dialog shown
  static bool TabEnabled(int dialog, int ctl, int page);
  static int ProgressValue(int dialog, int ctl);
  static std::vector<std::string> MenuItems(int dialog, int ctl);  // a list's or combo's items
  // Grids: a cell as shown, its state and colours. Grid 0 names the grid
  // editor of window `dialog`.
  static std::string CellText(int dialog, int grid, int col, int row);
  static int CellState(int dialog, int grid, int col, int row);
  static int CellColour(int dialog, int grid, int col, int row, int which);  // 1 text, 2 background
  static std::string RowLabel(int dialog, int grid, int row);
  static std::string ColumnHeading(int dialog, int grid, int col);
  static int GridColumnCount(int dialog, int grid);
  static int GridRowCount(int dialog, int grid);
  // A column's width in pixels (col 0: the row labels) once the grid has
  // fitted its columns to what it shows.
  static int ColumnWidth(int dialog, int grid, int col);
  // The pixels a text takes at the grid's font, in a cell or in the header
  // (in bold, as the header draws the current row's and column's; the
  // widest of its lines).
  static int GridTextWidth(int dialog, int grid, std::string_view text, bool heading);
  // How many dark pixels a column heading shows as drawn (col 0: the
  // heading of the row labels, in the corner).
  static int HeadingInk(int dialog, int grid, int col);
  // How many columns (across) or rows a shown grid scrolls by once laid
  // out; 0 when all it holds shows whole at its size.
  static int GridScrollRange(int dialog, int grid, bool across);
  // The editor window of window n: its whole text (CR LF), and the format
  // at a position (1-based): bit 1 bold, 2 underline, 4 italic.
  static std::string EditorText(int window);
  static int EditorFormat(int window, int pos);
  static int EditorColour(int window, int pos, int which);  // 1 text, 2 background

  // --- Injection and widget drivers ---------------------------------------
  // Queues an event directly.
  static void Post(int kind, const WindowMessage& msg);
  // Lets the window system deliver what is pending, then takes every queued
  // event out and gives them, oldest first.
  struct Event {
    int kind = 0;
    WindowMessage msg;
  };
  static std::vector<Event> Drain();
  // Each driver returns false when the control is missing, hidden or cannot
  // take the action (a disabled or read-only control ignores the user).
  static bool Press(int dialog, int button);  // clicks a push button
  // Replaces an edit's text and commits it; with leave false the field
  // keeps the focus and the typing, as when the user next clicks a close box.
  static bool Type(int dialog, int ctl, std::string_view text, bool leave = true);
  static bool Click(int dialog, int ctl);             // check box toggled, radio set
  static bool Choose(int dialog, int ctl, int item);  // list or combo item (1-based)
  static bool ChooseTreeItem(int dialog, int ctl, int id);
  static bool ChooseTab(int dialog, int ctl, int page);
  static bool DoubleClickItem(int dialog, int ctl, int item);  // a list row
  static bool CloseBox(int dialog);                            // the dialog's close box
  // The focus leaves a field (as when a message box comes up over it).
  static bool FocusLeaves(int dialog, int ctl);
  static bool Escape(int dialog);
  static bool Enter(int dialog);
  static bool CloseWindow(int window);     // a window's close box
  static bool MinimiseWindow(int window);  // a window's minimise button
  static bool WindowMinimised(int window);
  static bool ChooseMenu(int window, int id);     // a menu item or toolbar button
  static bool Key(int dialog, int ctl, int key);  // a key in a pane dialog (ctl 0) or picture
  static bool ResizeWindow(int window, int width, int height);
  static bool ResizeDialog(int dialog, int width, int height);  // as a user drags or maximises it
  // The mouse over a picture, at a pixel inside it: button 1 left, 2 middle,
  // 3 right; a move with the buttons held (bits 1 left, 2 middle, 4 right);
  // the wheel turned away from the user or towards them.
  static bool MousePress(int dialog, int picture, int button, int px, int py);
  static bool MouseRelease(int dialog, int picture, int button, int px, int py);
  static bool MouseMove(int dialog, int picture, int held, int px, int py, bool ctrl = false,
                        bool shift = false);
  static bool Wheel(int dialog, int picture, bool away, int px, int py);
  // Grids.
  // Types into a cell's editor and presses Enter; with enter false the
  // editor is left open, as when the user clicks elsewhere next.
  static bool EditCell(int dialog, int grid, int col, int row, std::string_view text,
                       bool enter = true);
  static bool ClickCell(int dialog, int grid, int col,
                        int row);  // focus; toggles a check box; presses a button
  static bool ChooseCell(int dialog, int grid, int col, int row, int item);
  static bool ClickHeader(int dialog, int grid, int col, int row, bool shift);

  // --- Resources -------------------------------------------------------------
  // What dialog template id and its settings hold that the kit does not
  // understand (unknown classes, settings naming no control, lines not
  // understood), or why it cannot be built; empty when it is sound.
  static std::vector<std::string> TemplateProblems(int id);
  // The control ids template id defines (its own, not its tab pages'); empty
  // when it cannot be built.
  static std::vector<int> TemplateControls(int id);
  // The same controls with what each is, in template order.
  enum class ControlKind {
    kLabel,
    kEdit,
    kButton,
    kCheck,
    kRadio,
    kCombo,
    kList,
    kSpin,
    kTree,
    kGrid,
    kPicture,
    kTab,
    kOther
  };
  struct TemplateControl {
    int id = 0;
    ControlKind kind = ControlKind::kOther;
  };
  static std::vector<TemplateControl> TemplateControlKinds(int id);
  // What menus.json holds that the kit cannot read; empty when it is sound.
  static std::vector<std::string> MenuResourceProblems();
  // Whether a resource file ("menus.json", "dialogs/dlg105.ui") is found.
  static bool ResourceExists(std::string_view relative);

  // --- Replaceable environment ---------------------------------------------
  // The screen's size; the area windows may take is the whole of it until
  // SetAvailableArea leaves out the room of panels and task bars.
  static void SetScreenSize(int width, int height);
  static void SetAvailableArea(int x, int y, int width, int height);
  static void SetClock(int year, int month, int day, int hour, int minute, int second);
  static long long WaitedCentiseconds();  // the sum of IOsWait times
};

}  // namespace quelmar
