#include "kit/gui/tree_tooltips.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QToolTip>
#include <QTreeWidget>

namespace quelmar::kit {

namespace {

class WholeTextDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override {
    if (event == nullptr || view == nullptr || event->type() != QEvent::ToolTip ||
        !index.isValid() || index.data(Qt::ToolTipRole).isValid())
      return QStyledItemDelegate::helpEvent(event, view, option, index);
    QStyleOptionViewItem full = option;
    initStyleOption(&full, index);
    // What the item needs beside what the tree gives it: its column, less
    // any part beyond the visible area.
    const QRect shown = view->visualRect(index).intersected(view->viewport()->rect());
    if (sizeHint(full, index).width() > shown.width()) {
      const QString text = index.data(Qt::DisplayRole).toString();
      // The text as it stands, never read as markup.
      QToolTip::showText(event->globalPos(),
                         Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text) : text,
                         view->viewport(), shown);
      return true;
    }
    QToolTip::hideText();
    event->ignore();
    return true;
  }
};

}  // namespace

void ShowCutItemsWhole(QTreeWidget* tree) {
  if (tree != nullptr) tree->setItemDelegate(new WholeTextDelegate(tree));
}

}  // namespace quelmar::kit
