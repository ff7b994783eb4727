// The graphics layer's hooks into the kit: where IGrSelect looks, the
// hard-copy and print options dialogs, exit codes and the clipboard.
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <map>
#include <tuple>

#include "kit/base/kit_error.h"
#include "kit/graphics/hardcopy.h"
#include "kit/gui/file_filter.h"
#include "kit/gui/gui_errors.h"
#include "kit/gui/kit_internal.h"

namespace quelmar::kit {

namespace {

using HostKey = std::tuple<int, int, int>;

std::map<HostKey, const void*>& Hosts() {
  static std::map<HostKey, const void*> hosts;
  return hosts;
}

// The patterns of a driver's files for a file dialog: "*.pdf", in any case.
QString DriverNameFilter(int driver) {
  QStringList patterns;
  for (const std::string& e : HardcopyDriverExtensions(driver))
    patterns << QString::fromStdString(CaseFreePattern("*" + e));
  return QStringLiteral("%1 (%2)").arg(ToQ(HardcopyDriverName(driver)), patterns.join(' '));
}

// The options dialog a user sees: a driver and the file it writes. OK takes
// the file only when it may be written (MayWriteNamedFile); otherwise the
// dialog stays for another name.
bool AskChoice(const QString& title, const std::vector<int>& drivers, HardcopyChoice& choice) {
  QDialog dialog(OwnerForShow(nullptr));
  dialog.setWindowTitle(title);
  auto* form = new QFormLayout(&dialog);
  auto* driverBox = new QComboBox(&dialog);
  for (int d : drivers) {
    driverBox->addItem(ToQ(HardcopyDriverName(d)), d);
    if (d == choice.driver) driverBox->setCurrentIndex(driverBox->count() - 1);
  }
  form->addRow(QStringLiteral("Driver"), driverBox);
  auto* fileRow = new QHBoxLayout;
  auto* fileEdit = new QLineEdit(ToQ(choice.file), &dialog);
  auto* browse = new QPushButton(QStringLiteral("..."), &dialog);
  fileRow->addWidget(fileEdit);
  fileRow->addWidget(browse);
  form->addRow(QStringLiteral("File"), fileRow);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  form->addRow(buttons);
  QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
  // Every driver writes a file (the printer's is a PDF): no file, no OK.
  auto sync = [fileEdit, ok] { ok->setEnabled(!fileEdit->text().trimmed().isEmpty()); };
  sync();
  QObject::connect(fileEdit, &QLineEdit::textChanged, &dialog, sync);
  // Another driver: a name ending with the last driver's extension takes
  // the new one's, so that a PNG is not written as "plot.pdf.png".
  int shownDriver = driverBox->currentData().toInt();
  QObject::connect(driverBox, &QComboBox::currentIndexChanged, &dialog,
                   [driverBox, fileEdit, &shownDriver] {
                     const int now = driverBox->currentData().toInt();
                     const std::vector<std::string> was = HardcopyDriverExtensions(shownDriver);
                     const std::vector<std::string> next = HardcopyDriverExtensions(now);
                     shownDriver = now;
                     if (next.empty()) return;
                     const QString text = fileEdit->text().trimmed();
                     for (const std::string& e : was) {
                       const QString ext = QString::fromStdString(e);
                       if (text.size() > ext.size() && text.endsWith(ext, Qt::CaseInsensitive)) {
                         fileEdit->setText(text.left(text.size() - ext.size()) +
                                           QString::fromStdString(next.front()));
                         return;
                       }
                     }
                   });
  QObject::connect(browse, &QPushButton::clicked, &dialog, [&dialog, fileEdit, driverBox] {
    // The question on an existing file comes once, at OK.
    QString name = QFileDialog::getSaveFileName(
        &dialog, QString(), fileEdit->text(), DriverNameFilter(driverBox->currentData().toInt()),
        nullptr, QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    if (!name.isEmpty()) fileEdit->setText(name);
  });
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
    std::string file = FromQ(fileEdit->text().trimmed());
    if (!MayWriteNamedFile(file, HardcopyDriverExtensions(driverBox->currentData().toInt()),
                           FromQ(title), &dialog))
      return;
    fileEdit->setText(ToQ(file));
    dialog.accept();
  });
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  if (dialog.exec() != QDialog::Accepted) return false;
  choice.driver = driverBox->currentData().toInt();
  choice.file = FromQ(fileEdit->text().trimmed());
  return true;
}

// Takes the next scripted answer of a queue; an empty queue fails the test
// and answers as cancelled. A file that may not be written is answered as
// the real dialog answers it, and the next answer is the user's next try.
bool ScriptedChoice(std::deque<TestState::PrintAnswer>& answers, const char* name,
                    const std::string& title, HardcopyChoice& choice) {
  for (;;) {
    if (answers.empty()) {
      TestFailure(std::string(name) + " shown with no scripted answer");
      RecordKitError(kErrNoAnswer);
      return false;
    }
    TestState::PrintAnswer a = answers.front();
    answers.pop_front();
    if (!a.confirm) return false;
    std::string file = a.file;
    if (!MayWriteNamedFile(file, HardcopyDriverExtensions(a.driver), title, nullptr)) continue;
    choice.driver = a.driver;
    choice.file = file;
    return true;
  }
}

class KitGraphicsChooser : public GraphicsChooser {
 public:
  bool HardcopyOptions(const std::vector<int>& drivers, HardcopyChoice& choice) override {
    if (!EnsureKit()) return false;
    if (TestMode())
      return ScriptedChoice(State().test.hardcopyAnswers, "hard-copy options dialog",
                            "Hard copy options", choice);
    return AskChoice(QStringLiteral("Hard copy options"), drivers, choice);
  }
  bool PrintImageOptions(HardcopyChoice& choice) override { return AskPrintOptions(choice); }
};

}  // namespace

bool AskPrintOptions(HardcopyChoice& choice) {
  if (!EnsureKit()) return false;
  if (TestMode())
    return ScriptedChoice(State().test.printAnswers, "print options dialog", "Print options",
                          choice);
  return AskChoice(QStringLiteral("Print options"), OfferedHardcopyDrivers(), choice);
}

void InstallGraphicsHooks() {
  static KitGraphicsChooser chooser;
  SetGraphicsContext([] { return State().currentWindow; }, [] { return State().currentDialog; });
  SetGraphicsChooser(&chooser);
  SetGraphicsExitCodeSink([](int code) { State().exitCode = code; });
  SetClipboardObserver([](const RasterImage& image) {
    if (TestMode()) State().test.clipboardImages.push_back(image);
  });
}

void HostGraphicsTarget(int kind, int owner, int id, const void* host, GraphicsSurface surface) {
  Hosts()[{kind, owner, id}] = host;
  RegisterGraphicsTarget(kind, owner, id, std::move(surface));
}

void UnhostGraphicsTarget(int kind, int owner, int id, const void* host) {
  auto it = Hosts().find({kind, owner, id});
  if (it == Hosts().end() || it->second != host) return;
  Hosts().erase(it);
  UnregisterGraphicsTarget(kind, owner, id);
}

}  // namespace quelmar::kit
