// The editor window: a rich-text widget showing the kit's text, which is
// kept beside it with its CR LF line breaks so that positions count them as
// two characters.
#include "kit/gui/editor.h"

#include <QAction>
#include <QFontDatabase>
#include <QMenu>
#include <QTextCursor>
#include <QTextEdit>

#include <fstream>
#include <sstream>

#include "kit/base/binary_file.h"
#include "kit/base/cp1252.h"
#include "kit/base/kit_error.h"
#include "kit/base/safe_save.h"
#include "kit/base/trim_text.h"
#include "kit/gui/choosers.h"
#include "kit/gui/editor_text.h"
#include "kit/gui/gui_errors.h"
#include "kit/gui/kit_internal.h"

namespace quelmar {

namespace kit {

namespace {

// Every public edit routine except WEditFile gets its state here, so the user's typing is folded
// into the text before positions are counted on it. The pointer belongs to the window and dies
// when WEditFile puts another editor there.
EditorState* CurrentEditor() {
  KitWindow* w = CurrentWindow();
  if (w == nullptr) return nullptr;
  if (!w->editor || w->editor->widget == nullptr) {
    RecordKitError(kErrControlKind);
    return nullptr;
  }
  EditorState* e = w->editor.get();
  if (e->stale) {
    e->text = FromQLines(e->widget->toPlainText());
    e->stale = false;
  }
  return e;
}

// Both ends are inclusive and 1-based; end + 1 turns the last character into the cursor place
// behind it. In "ab\r\ncd", 5..6 becomes widget places 3 to 5, which selects "cd". The text must
// match the widget when this runs.
QTextCursor Range(EditorState* e, int start, int end) {
  QTextCursor c(e->widget->document());
  c.setPosition(EditWidgetPosition(e->text, start));
  c.setPosition(EditWidgetPosition(e->text, end + 1), QTextCursor::KeepAnchor);
  return c;
}

// A negative value leaves its property unset, so mergeCharFormat keeps what the characters already
// have.
QTextCharFormat FormatOf(int bold, int underline, int italic, int fg, int bg) {
  QTextCharFormat f;
  if (bold >= 0) f.setFontWeight(bold != 0 ? QFont::Bold : QFont::Normal);
  if (underline >= 0) f.setFontUnderline(underline != 0);
  if (italic >= 0) f.setFontItalic(italic != 0);
  if (fg >= 0) f.setForeground(ColourOf(fg));
  if (bg >= 0) f.setBackground(ColourOf(bg));
  return f;
}

// Inserts `part` before position pos, as the widget shows it, with the
// pending format when it waits at that place.
void Insert(EditorState* e, int pos, std::string_view part) {
  int len = static_cast<int>(e->text.size());
  pos = std::clamp(pos, 1, len + 1);
  QuietPut quiet;
  QTextCursor c(e->widget->document());
  // The place is worked out on the text as it was before the insertion, so this has to come before
  // e->text is updated.
  c.setPosition(EditWidgetPosition(e->text, pos));
  // The empty format keeps the new text from taking on the look of its neighbours.
  c.insertText(ToQLines(part), QTextCharFormat());
  e->text = EditInsertAt(e->text, pos, part);
  // A waiting format is used only by an insertion at the very end, at or past its start. With 10
  // characters and 11..20 waiting, adding 5 formats 11..15.
  if (e->hasPending && pos == len + 1 && pos >= e->pendingStart) {
    int last = std::min(e->pendingEnd, static_cast<int>(e->text.size()));
    if (last >= pos) {
      Range(e, pos, last)
          .mergeCharFormat(FormatOf(e->pendingBold, e->pendingUnderline, e->pendingItalic,
                                    e->pendingFg, e->pendingBg));
    }
    // One insertion there uses the format up, even an empty one or one shorter than the range.
    e->hasPending = false;
  }
  e->stale = false;
}

void SaveAs(EditorState* e) {
  std::string name(256, ' ');
  WSelectFile("Text file (*.txt)|*.txt|All files (*.*)|*.*|", 1 + 2 + 32, name, "Save As");
  if (State().exitCode != 1) return;
  // The context menu gets here without CurrentEditor, so pending typing has to be read back here
  // too.
  if (e->stale) e->text = FromQLines(e->widget->toPlainText());
  e->stale = false;
  SafeSave save(PathFromKitText(name));
  int h = save.Open();
  // An empty text skips the write but is still committed, giving an empty file. Commit is reached
  // only after the whole text was written.
  bool ok =
      h >= 0 && (e->text.empty() || IFileWriteChar(h, e->text, static_cast<int>(e->text.size())));
  if (!ok || !save.Commit()) RecordKitError(kErrWrite);
}

}  // namespace

}  // namespace kit

void WEditFile(std::string_view name, int mode, int menu, int flags, int font, int size) {
  (void)menu;
  (void)flags;
  kit::KitWindow* w = kit::CurrentWindow();
  if (w == nullptr) return;
  std::string text;
  if (mode == kEditOpenFile) {
    // Binary mode keeps the CR LF pairs as they are, since positions count both characters. The
    // file is read before any widget is built, so a failed open leaves the present editor alone.
    std::ifstream in(PathFromKitText(name), std::ios::binary);
    if (!in) {
      RecordKitError(kErrFileOpen);
      return;
    }
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
  } else if (mode != kEditNewText) {
    RecordKitError(kErrBadArgument);
    return;
  }
  // The state lives on the heap, so the pointer held by the handlers below stays good when
  // ownership moves to the window.
  auto state = std::make_unique<kit::EditorState>();
  auto* edit = new QTextEdit;
  // Pasted text arrives plain, as the kept text has no place for formats.
  edit->setAcceptRichText(false);
  edit->setLineWrapMode(QTextEdit::NoWrap);
  QFont f = font == 4 ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QFont("Arial");
  if (size > 0) f.setPointSize(size);
  edit->setFont(f);
  state->widget = edit;
  kit::EditorState* e = state.get();
  // Typing only sets a mark; the whole text is converted once, when it is next needed, not at each
  // keystroke.
  QObject::connect(edit, &QTextEdit::textChanged, edit, [e] {
    if (!kit::Quiet()) e->stale = true;
  });
  edit->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(edit, &QWidget::customContextMenuRequested, edit, [e, edit](const QPoint& p) {
    // Qt hands this menu to the caller to delete. Closing it without a choice makes exec return
    // null, which matches no action.
    std::unique_ptr<QMenu> m(edit->createStandardContextMenu());
    m->addSeparator();
    QAction* save = m->addAction("Save &As...");
    if (m->exec(edit->mapToGlobal(p)) == save) kit::SaveAs(e);
  });
  {
    // Without the quiet guard this fill would count as typing, and the next call would rebuild the
    // text from the widget in place of the bytes loaded.
    kit::QuietPut quiet;
    edit->setPlainText(kit::ToQLines(text));
  }
  state->text = text;
  w->SetContent(edit);
  // This frees the previous editor's state, which the old widget's handlers point to, so it
  // follows the change of content.
  w->editor = std::move(state);
}

void WEditPutText(std::string_view text) {
  kit::EditorState* e = kit::CurrentEditor();
  if (e == nullptr) return;
  kit::QuietPut quiet;
  e->widget->setPlainText(kit::ToQLines(text));
  e->text = std::string(text);
  // A waiting format was placed by the length of the old text and means nothing in the new one.
  e->hasPending = false;
}

void WEditLinePut(int after, std::string_view text) {
  kit::EditorState* e = kit::CurrentEditor();
  if (e == nullptr) return;
  std::string updated = kit::EditInsertLine(e->text, after, text);
  // The same change made through an insertion keeps the formats in place.
  int count = kit::EditLineCount(e->text);
  int pos = after < count ? kit::EditLinePosition(e->text, std::max(after, 0) + 1)
                          : static_cast<int>(e->text.size()) + 1;
  std::string part =
      updated.substr(static_cast<std::size_t>(pos - 1), updated.size() - e->text.size());
  kit::Insert(e, pos, part);
}

void WEditPutTextPart(std::string_view text, int pos) {
  kit::EditorState* e = kit::CurrentEditor();
  if (e == nullptr) return;
  kit::Insert(e, pos, text);
}

int WEditInfo(int code) {
  kit::EditorState* e = kit::CurrentEditor();
  if (e == nullptr) return 0;
  if (code != 1) {
    RecordKitError(kErrBadArgument);
    return 0;
  }
  return kit::EditLineCount(e->text);
}

// On an unknown mode or without an editor, out keeps its old value.
void WEditPos(int mode, int n, int& out) {
  kit::EditorState* e = kit::CurrentEditor();
  if (e == nullptr) return;
  if (mode == 2) {
    out = kit::EditLinePosition(e->text, n);
  } else if (mode == 1) {
    out = kit::EditLineOfPosition(e->text, n);
  } else {
    RecordKitError(kErrBadArgument);
  }
}

int WEditLineLength(int line) {
  kit::EditorState* e = kit::CurrentEditor();
  if (e == nullptr) return 0;
  return kit::EditLineLength(e->text, line);
}

// The range is split at the end of the text: with 10 characters, 8..15 formats 8..10 now and
// leaves 11..15 waiting for Insert. A later waiting range replaces an earlier one.
void WEditFormatText(int start, int end, int bold, int underline, int italic, int fg, int bg) {
  kit::EditorState* e = kit::CurrentEditor();
  if (e == nullptr) return;
  if (start < 1 || end < start) {
    RecordKitError(kErrBadArgument);
    return;
  }
  int len = static_cast<int>(e->text.size());
  // Qt emits textChanged for format changes too, and these leave the text as it is.
  kit::QuietPut quiet;
  if (start <= len) {
    kit::Range(e, start, std::min(end, len))
        .mergeCharFormat(kit::FormatOf(bold, underline, italic, fg, bg));
  }
  if (end > len) {
    e->hasPending = true;
    e->pendingStart = std::max(start, len + 1);
    e->pendingEnd = end;
    e->pendingBold = bold;
    e->pendingUnderline = underline;
    e->pendingItalic = italic;
    e->pendingFg = fg;
    e->pendingBg = bg;
  }
}

}  // namespace quelmar
