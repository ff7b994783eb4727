// Message boxes and the file and colour choosers, with their exit codes.
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QStyle>
#include <QScrollArea>
#include <QLabel>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

#include "kit/base/kit_error.h"
#include "kit/base/trim_text.h"
#include "kit/gui/choosers.h"
#include "kit/gui/file_filter.h"
#include "kit/gui/gui_errors.h"
#include "kit/gui/kit_internal.h"
#include "kit/gui/kit_texts.h"

namespace quelmar {

namespace {

struct ButtonSet {
  std::vector<QMessageBox::StandardButton> buttons;
  std::vector<int> codes;  // exit code of each button
};

bool SetOf(int buttons, ButtonSet& set) {
  using B = QMessageBox;
  switch (buttons) {
    case 0: set = {{B::Ok}, {1}}; return true;
    case 1: set = {{B::Ok, B::Cancel}, {1, 0}}; return true;
    case 2: set = {{B::Retry, B::Cancel}, {1, 0}}; return true;
    case 3: set = {{B::Yes, B::No}, {1, 2}}; return true;
    case 4: set = {{B::Yes, B::No, B::Cancel}, {1, 2, 0}}; return true;
    case 5: set = {{B::Abort, B::Retry, B::Ignore}, {0, 2, 3}}; return true;
    default: return false;
  }
}

std::string Shorten(const std::string& text) {
  std::string one;
  for (char c : text) one.push_back(c == '\r' || c == '\n' ? ' ' : c);
  return one.size() > 80 ? one.substr(0, 77) + "..." : one;
}

}  // namespace

namespace kit {

std::vector<QAbstractButton*> BuildMessageBox(QMessageBox& box, int buttons, int icon,
                                              int default_button, std::string_view text,
                                              std::string_view title) {
  std::vector<QAbstractButton*> made;
  ButtonSet set;
  if (!SetOf(buttons, set)) return made;
  box.setWindowTitle(ToQ(TrimBlanks(title)));
  box.setText(ToQLines(TrimTrailingBlanks(text)));
  switch (icon) {
    case 1: box.setIcon(QMessageBox::Critical); break;
    case 2: box.setIcon(QMessageBox::Question); break;
    case 3: box.setIcon(QMessageBox::Warning); break;
    case 4: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  for (auto b : set.buttons) made.push_back(box.addButton(b));
  if (default_button >= 1 && default_button <= static_cast<int>(made.size()))
    box.setDefaultButton(
        static_cast<QPushButton*>(made[static_cast<std::size_t>(default_button - 1)]));
  // The box is at least as wide as its title beside the title bar's icon
  // and buttons, which a window manager would otherwise cut short.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    const int need = MessageBoxTitleWidth(box);
    grid->addItem(new QSpacerItem(need, 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
  FitTextToScreen(box);
  return made;
}

void FitTextToScreen(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  if (grid == nullptr || label == nullptr || grid->indexOf(label) < 0) return;
  const QRect area = AvailableScreenArea();
  // The width the box gives its text: a line as long as it is up to half
  // the screen (500 pixels at most), wider text wrapped there; never so wide
  // that the box outgrows a small screen.
  const int hardLimit = area.width() <= 1024 ? area.width() : std::min(area.width() - 480, 1000);
  const int softLimit = std::min(area.width() / 2, 500);
  label->setWordWrap(false);
  const int natural = label->sizeHint().width();
  const int width = std::max(100, std::min({natural, softLimit, hardLimit - 200}));
  label->setWordWrap(true);
  const int textHeight = label->heightForWidth(width);
  label->setWordWrap(false);
  // What the box needs beside its text: the title bar and frame, the
  // margins and the row of buttons.
  int buttons = 0;
  if (auto* row = box.findChild<QDialogButtonBox*>()) buttons = row->sizeHint().height();
  const QMargins margins = grid->contentsMargins();
  const int titleBar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight) + 16;
  const int room = area.height() - titleBar - margins.top() - margins.bottom() -
                   2 * std::max(grid->verticalSpacing(), 6) - buttons - 24;
  if (textHeight <= room) return;
  // Taller than the screen leaves room for: the text scrolls within the
  // room, and the buttons stay below it, on the screen.
  int row = 0, column = 0, rows = 1, columns = 1;
  grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
  grid->removeWidget(label);
  auto* scroll = new QScrollArea(&box);
  scroll->setObjectName(QStringLiteral("kit_msgbox_scroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  scroll->setWidgetResizable(true);
  label->setWordWrap(true);
  scroll->setWidget(label);
  const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
  scroll->setFixedSize(width + bar + 2, std::max(room, 60));
  grid->addWidget(scroll, row, column, rows, columns);
}

int TitleBarWidth(const QString& title) {
  constexpr int kTitleBarButtons = 130;  // icon, minimise, maximise, close
  return QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(title) +
         kTitleBarButtons;
}

int MessageBoxTitleWidth(const QMessageBox& box) { return TitleBarWidth(box.windowTitle()); }

}  // namespace kit

namespace kit {

namespace {

// Shows a message box owned by `owner` (null: the kit picks) and sets the
// exit code.
void ShowMessageBox(QWidget* owner, int buttons, int icon, int default_button,
                    std::string_view text, std::string_view title) {
  if (!EnsureKit()) return;
  KitState& s = State();
  s.exitCode = 0;
  ButtonSet set;
  if (!SetOf(buttons, set)) {
    RecordKitError(kErrBadArgument);
    return;
  }
  std::string textBytes(TrimTrailingBlanks(text));
  std::string titleBytes(TrimBlanks(title));
  if (s.test.active) {
    s.test.messageBoxes.push_back({buttons, icon, default_button, textBytes, titleBytes});
    std::string name = "message box \"" + titleBytes + "\" (" + Shorten(textBytes) + ")";
    if (s.test.messageAnswers.empty()) {
      TestFailure(name + " shown with no scripted answer");
      RecordKitError(kErrNoAnswer);
      return;
    }
    int answer = s.test.messageAnswers.front();
    s.test.messageAnswers.pop_front();
    std::set<int> possible(set.codes.begin(), set.codes.end());
    possible.insert(0);  // the close box
    if (possible.count(answer) == 0) {
      TestFailure(name + " cannot answer " + std::to_string(answer));
      return;
    }
    s.exitCode = answer;
    return;
  }
  QMessageBox box(owner != nullptr ? owner : OwnerForShow(nullptr));
  std::vector<QAbstractButton*> made =
      BuildMessageBox(box, buttons, icon, default_button, textBytes, titleBytes);
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  for (std::size_t i = 0; i < made.size(); ++i)
    if (made[i] == clicked) s.exitCode = set.codes[i];
}

std::function<std::string()>& OpenProjectQuery() {
  static std::function<std::string()> query;
  return query;
}

// Whether `file` (a UTF-8 path) is the open project.
bool IsOpenProject(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  if (!OpenProjectQuery()) return false;
  const std::string project = OpenProjectQuery()();
  if (TrimBlanks(project).empty()) return false;
  const fs::path open(ToQPath(project).toStdString());
  std::error_code ec;
  if (fs::equivalent(file, open, ec)) return true;  // the same file, by any name
  const fs::path a = fs::absolute(file, ec).lexically_normal();
  const fs::path b = fs::absolute(open, ec).lexically_normal();
  return a == b;
}

// Refuses the open project as the file the user named: says so and gives
// true.
bool RefusedAsOpenProject(const std::filesystem::path& file, const std::string& title,
                          QWidget* owner) {
  if (!IsOpenProject(file)) return false;
  ShowMessageBox(owner, kMessageOk, kMessageStop, 1,
                 FromQ(QString::fromStdString(file.filename().string())) +
                     " is the open project and cannot be replaced.\r\nPlease choose another "
                     "file name.",
                 title);
  State().exitCode = 0;
  return true;
}

// Asks before an existing `file` is replaced; true when it may be (it does
// not exist, or the user said Yes).
bool MayReplace(const std::filesystem::path& file, const std::string& title, QWidget* owner) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return true;
  ShowMessageBox(owner, kMessageYesNo, kMessageExclamation, 2,
                 FromQ(QString::fromStdString(file.filename().string())) +
                     " already exists.\r\nDo you want to replace it?",
                 title);
  return State().exitCode == 1;
}

}  // namespace

bool MayWriteNamedFile(std::string& file, const std::vector<std::string>& extensions,
                       const std::string& title, QWidget* owner) {
  FileFilter own;
  for (const std::string& e : extensions) own.patterns.push_back("*" + e);
  const QString typed = ToQPath(TrimBlanks(file));
  if (typed.isEmpty()) return false;
  const std::string chosen =
      ChosenFileName(QFileInfo(typed).absoluteFilePath().toStdString(), own, true);
  const std::filesystem::path path(chosen);
  if (RefusedAsOpenProject(path, title, owner)) return false;
  if (!MayReplace(path, title, owner)) return false;
  file = FromQ(QString::fromStdString(chosen));
  return true;
}

}  // namespace kit

void SetOpenProjectQuery(std::function<std::string()> query) {
  kit::OpenProjectQuery() = std::move(query);
}

void WMessageBox(int buttons, int icon, int default_button, std::string_view text,
                 std::string_view title) {
  kit::ShowMessageBox(nullptr, buttons, icon, default_button, text, title);
}

namespace {

// Whether a chooser may end on `file`. A save chooser that asks before
// replacing asks here, on the name it ends with, whatever was typed: the
// extension it adds can name an existing file that the dialog's own check
// never saw. No, or the close box, sends the user back to the chooser. A
// save chooser ends on the open project only through a filter that names
// its kind of file (Save As): a text or a table saved under "All files"
// never replaces it. `file` is a UTF-8 path.
bool MayEndOn(const std::string& file, const kit::FileFilter& used, int flags,
              const std::string& title) {
  if ((flags & kFileSave) == 0) return true;
  const std::filesystem::path path(file);
  bool projectKind = false;
  for (const std::string& p : used.patterns)
    projectKind = projectKind || (kit::FilterExtension({"", {p}}) != "" &&
                                  kit::MatchesPattern(path.filename().string(), p));
  if (!projectKind && kit::RefusedAsOpenProject(path, title, nullptr)) return false;
  if ((flags & kFileAskOverwrite) == 0) return true;
  return kit::MayReplace(path, title, nullptr);
}

}  // namespace

void WSelectFile(std::string_view filter, int flags, std::string& name, std::string_view title) {
  if (!kit::EnsureKit()) return;
  kit::KitState& s = kit::State();
  s.exitCode = 0;
  std::vector<kit::FileFilter> filters = kit::ParseFileFilter(filter);
  std::string titleBytes(TrimBlanks(title));
  const bool save = (flags & kFileSave) != 0;
  // The real dialog is kept while the user is sent back to it, with what
  // was typed.
  std::unique_ptr<QFileDialog> dialog;
  QStringList qtFilters;
  for (;;) {
    std::string chosen;  // UTF-8, for the file system
    kit::FileFilter used = filters.empty() ? kit::FileFilter{} : filters.front();
    if (s.test.active) {
      s.test.fileChoosers.push_back({std::string(TrimTrailingBlanks(filter)), flags,
                                     std::string(TrimBlanks(name)), titleBytes});
      if (s.test.fileAnswers.empty()) {
        kit::TestFailure("file chooser \"" + titleBytes + "\" shown with no scripted answer");
        RecordKitError(kErrNoAnswer);
        return;
      }
      kit::TestState::FileAnswer a = s.test.fileAnswers.front();
      s.test.fileAnswers.pop_front();
      if (!a.confirm) return;
      // What the user typed, as the chooser gives it back: a full path.
      QString typed = kit::ToQPath(a.name);
      chosen = QFileInfo(typed).absoluteFilePath().toStdString();
    } else {
      if (!dialog) {
        dialog = std::make_unique<QFileDialog>(kit::OwnerForShow(nullptr), kit::ToQ(titleBytes),
                                               QDir::currentPath());
        dialog->setOption(QFileDialog::DontUseNativeDialog, true);
        dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        // The question comes after the extension is added (MayEndOn).
        dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
        for (const kit::FileFilter& f : filters) {
          QStringList pats;
          for (const std::string& p : f.patterns)
            pats << QString::fromStdString(kit::CaseFreePattern(p));
          QString description = kit::ToQ(f.description);
          int paren = static_cast<int>(description.lastIndexOf('('));
          if (paren > 0 && description.endsWith(')'))
            description = description.left(paren).trimmed();
          qtFilters << QString("%1 (%2)").arg(description, pats.join(' '));
        }
        if (!qtFilters.isEmpty()) dialog->setNameFilters(qtFilters);
        QString proposed = kit::ToQPath(name);
        if (!proposed.isEmpty()) dialog->selectFile(proposed);
      }
      s.exitCode = 0;
      if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return;
      int which = static_cast<int>(qtFilters.indexOf(dialog->selectedNameFilter()));
      if (which >= 0 && which < static_cast<int>(filters.size()))
        used = filters[static_cast<std::size_t>(which)];
      chosen = dialog->selectedFiles().front().toStdString();
    }
    chosen = kit::ChosenFileName(chosen, used, (flags & kFileAppendExt) != 0);
    if (!MayEndOn(chosen, used, flags, titleBytes)) {
      s.exitCode = 0;
      continue;
    }
    if ((flags & kFileFollowFolder) != 0) {
      QString folder = QFileInfo(QString::fromStdString(chosen)).absolutePath();
      QDir::setCurrent(folder);
    }
    // The chosen path replaces the proposal whole: cutting it to the length
    // of the proposed name would save to, or open, another file.
    name = kit::FromQ(QString::fromStdString(chosen));
    s.exitCode = 1;
    return;
  }
}

void WSelectColour(int& rgb, std::string_view title) {
  if (!kit::EnsureKit()) return;
  kit::KitState& s = kit::State();
  s.exitCode = 0;
  std::string titleBytes(TrimBlanks(title));
  if (s.test.active) {
    s.test.colourChoosers.push_back(titleBytes);
    if (s.test.colourAnswers.empty()) {
      kit::TestFailure("colour chooser \"" + titleBytes + "\" shown with no scripted answer");
      RecordKitError(kErrNoAnswer);
      return;
    }
    kit::TestState::ColourAnswer a = s.test.colourAnswers.front();
    s.test.colourAnswers.pop_front();
    if (!a.confirm) return;
    rgb = a.rgb;
    s.exitCode = 1;
    return;
  }
  QColor c = QColorDialog::getColor(kit::ColourOf(std::max(rgb, 0)), kit::OwnerForShow(nullptr),
                                    kit::ToQ(titleBytes));
  if (!c.isValid()) return;
  rgb = kit::RgbOf(c);
  s.exitCode = 1;
}

}  // namespace quelmar
