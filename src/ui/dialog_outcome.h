#pragma once
// What a dialog's handler returns: whether it took the event, and what the
// program must do after it. The router in the main program carries it out in
// one place, in a fixed order (see ApplyDialogOutcome there).

namespace quelmar {

// The refreshes a change asks for; several may be or-ed together.
enum Refresh : unsigned {
  kRefreshNone = 0,
  kRefreshModelChanged = 1u << 0,   // the model differs from the saved file
  kRefreshMesh = 1u << 1,           // pile length, layers or sections changed: mesh again
  kRefreshInputTree = 1u << 2,      // the input tree of the main window
  kRefreshGroundProfile = 1u << 3,  // the ground-profile view
  kRefreshModelView3D = 1u << 4,    // the 3D model view
  kRefreshMenuStates = 1u << 5,     // menu and toolbar states (results, lock)
  kRefreshTitle = 1u << 6,          // the main window's title and status bar
  kRefreshSectionList = 1u << 7,    // the pile page's section list
  kRefreshLoadCaseList = 1u << 8,   // the load page's load-case list
  kRefreshRunAnalysis = 1u << 9,    // run "Run Analysis" as its command does (the panes' "Run")
  kRefreshMainPane = 1u << 10,      // the results view when the main window shows it, else
                                    // the ground profile
};

struct DialogOutcome {
  bool Handled = false;
  unsigned Refreshes = kRefreshNone;
  int OpenDialog = 0;  // a module to open after this one, 0 for none
  int OpenMode = 0;    // the mode it is opened in

  static DialogOutcome NotHandled() { return {}; }
  static DialogOutcome Done(unsigned refreshes = kRefreshNone) {
    DialogOutcome o;
    o.Handled = true;
    o.Refreshes = refreshes;
    return o;
  }
  static DialogOutcome Open(int dialog, int mode = 0, unsigned refreshes = kRefreshNone) {
    DialogOutcome o = Done(refreshes);
    o.OpenDialog = dialog;
    o.OpenMode = mode;
    return o;
  }
  bool Asks(unsigned refresh) const { return (Refreshes & refresh) != 0; }
};

}  // namespace quelmar
