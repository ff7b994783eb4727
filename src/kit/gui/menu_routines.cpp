// Menu bars, toolbars and floating menus from the resources.
#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "kit/base/kit_error.h"
#include "kit/base/trim_text.h"
#include "kit/gui/gui_errors.h"
#include "kit/gui/kit_internal.h"
#include "kit/gui/menus.h"

namespace quelmar {
namespace kit {

namespace {

// The tick the program last set, kept apart from the action's own checked state because Qt flips
// that on a click.
constexpr const char* kTicked = "kitTicked";
constexpr const char* kCommand = "kitCommand";

// Takes the window's number rather than its pointer, so a handler can hold it without holding the
// window; the command id travels in value1 of an event of kind 2.
void Command(int window, int id) {
  WindowMessage m;
  m.win = window;
  m.value1 = id;
  Raise(2, m);
}

// A triggered item does not tick itself: the program ticks it.
void KeepTick(QAction* a) {
  // Qt has already toggled a checkable action when it emits triggered, so the handlers call this
  // first to put back the state held in kTicked. setChecked does not emit triggered, so this
  // cannot start the handler again.
  if (a->isCheckable()) a->setChecked(a->property(kTicked).toBool());
}

// An item with children, or with id 0, becomes a submenu, even if it has nothing in it; its own id
// is then not used. The rest are commands, which AddMenuAction connects and enters in the window's
// map.
void FillMenu(KitWindow* w, QMenu* menu, const std::vector<MenuItemSpec>& items) {
  for (const MenuItemSpec& spec : items) {
    if (spec.separator) {
      menu->addSeparator();
    } else if (!spec.items.empty() || spec.id == 0) {
      QMenu* sub = menu->addMenu(spec.text);
      FillMenu(w, sub, spec.items);
    } else {
      w->AddMenuAction(menu, spec);
    }
  }
}

// A floating menu's items: commands carry their id.
void FillFloating(QMenu* menu, const std::vector<MenuItemSpec>& items, std::vector<int>* ids) {
  // Connects no handler, unlike FillMenu: WMenuFloating reads the id from the action that exec
  // returns. The menu lives for one showing, so ticks need no KeepTick either. A null `ids`
  // collects nothing.
  for (const MenuItemSpec& spec : items) {
    if (spec.separator) {
      menu->addSeparator();
    } else if (!spec.items.empty() || spec.id == 0) {
      FillFloating(menu->addMenu(spec.text), spec.items, ids);
    } else {
      QAction* a = menu->addAction(spec.text);
      a->setProperty(kCommand, spec.id);
      a->setEnabled(spec.enabled);
      if (spec.checked) {
        a->setCheckable(true);
        a->setChecked(true);
      }
      if (ids != nullptr) ids->push_back(spec.id);
    }
  }
}

// Lists the commands in the order shown, going down into submenus, and keeps duplicates. A
// submenu's own id is left out, since it cannot be chosen.
void CollectIds(const std::vector<MenuItemSpec>& items, std::vector<int>& ids) {
  for (const MenuItemSpec& spec : items) {
    if (spec.id != 0 && spec.items.empty()) ids.push_back(spec.id);
    CollectIds(spec.items, ids);
  }
}

}  // namespace

// Only an item ticked from the start is made checkable here; WMenuSetState does it for the others
// when they are first ticked.
QAction* KitWindow::AddMenuAction(QMenu* menu, const MenuItemSpec& spec) {
  QAction* a = menu->addAction(spec.text);
  int window = number;
  int id = spec.id;
  a->setProperty(kCommand, id);
  a->setEnabled(spec.enabled);
  a->setProperty(kTicked, spec.checked);
  if (spec.checked) {
    a->setCheckable(true);
    a->setChecked(true);
  }
  // The action is also the context object, so the connection ends with it and the captured pointer
  // cannot outlive it.
  QObject::connect(a, &QAction::triggered, a, [a, window, id] {
    KeepTick(a);
    Command(window, id);
  });
  // The map keeps several actions under one id, so a command that appears in two menus gets both
  // entries, and state calls reach both.
  menuItems.emplace(id, a);
  return a;
}

void InstallMenuBar(KitWindow* w, int menu) {
  const std::vector<MenuItemSpec>* spec = MenuResource(menu);
  if (spec == nullptr) {
    RecordKitError(kErrResource);
    return;
  }
  // Set only once the resource is found, so a failed call leaves the earlier number in place.
  w->menuId = menu;
  QMenuBar* bar = w->menuBar();
  for (const MenuItemSpec& top : *spec) {
    if (top.separator) continue;
    if (top.items.empty() && top.id != 0) {
      // A command straight on the bar.
      QAction* a = bar->addAction(top.text);
      int window = w->number;
      int id = top.id;
      a->setProperty(kCommand, id);
      a->setEnabled(top.enabled);
      QObject::connect(a, &QAction::triggered, a, [a, window, id] {
        KeepTick(a);
        Command(window, id);
      });
      w->menuItems.emplace(id, a);
      continue;
    }
    FillMenu(w, bar->addMenu(top.text), top.items);
  }
}

// A button has no text in the toolbar resource: its label and tip are the string resource with the
// same number as its command.
void InstallToolbar(KitWindow* w, int toolbar) {
  const std::vector<ToolButtonSpec>* spec = ToolbarResource(toolbar);
  if (spec == nullptr) {
    RecordKitError(kErrResource);
    return;
  }
  QToolBar* bar = w->addToolBar(QString::number(toolbar));
  bar->setObjectName(QString("toolbar%1").arg(toolbar));
  bar->setIconSize(QSize(16, 16));
  bar->setMovable(false);
  for (const ToolButtonSpec& b : *spec) {
    if (b.separator) {
      bar->addSeparator();
      continue;
    }
    QString tip = StringResource(b.id);
    QIcon icon;
    // IconResource fills `icon` as the condition is evaluated, before addAction uses it. With no
    // icon number, or when the lookup fails, the button shows the text instead.
    QAction* a =
        b.icon > 0 && IconResource(b.icon, icon) ? bar->addAction(icon, tip) : bar->addAction(tip);
    a->setToolTip(tip);
    a->setProperty(kCommand, b.id);
    a->setProperty(kTicked, false);
    int window = w->number;
    int id = b.id;
    QObject::connect(a, &QAction::triggered, a, [a, window, id] {
      KeepTick(a);
      Command(window, id);
    });
    w->toolButtons.emplace(id, a);
  }
}

// Menu items come before toolbar buttons, so where both exist, front() is a menu item. An id used
// by two menu items and one button gives three actions. Entries whose action is already gone are
// skipped.
std::vector<QAction*> ActionsOf(KitWindow* w, int id) {
  std::vector<QAction*> out;
  for (auto* map : {&w->menuItems, &w->toolButtons}) {
    auto range = map->equal_range(id);
    for (auto it = range.first; it != range.second; ++it)
      if (!it->second.isNull()) out.push_back(it->second.data());
  }
  return out;
}

// A context menu offers a command as the window's own menu and toolbar
// offer it (a pane's, else the main frame's): greyed or ticked there, greyed
// or ticked here. Commands neither has keep the resource's states.
std::vector<MenuItemSpec> WithWindowStates(KitWindow* w, std::vector<MenuItemSpec> items) {
  // The list was passed by value, so these changes stay out of the shared resource. Submenus are
  // handled first, by the same rule.
  for (MenuItemSpec& spec : items) {
    spec.items = WithWindowStates(w, std::move(spec.items));
    if (spec.separator || spec.id == 0) continue;
    std::vector<QAction*> twins;
    if (w != nullptr) twins = ActionsOf(w, spec.id);
    // The main frame is asked only when the window itself has no such command; the two are not
    // mixed.
    if (twins.empty() && MainFrame() != nullptr && MainFrame() != w)
      twins = ActionsOf(MainFrame(), spec.id);
    if (twins.empty()) continue;
    spec.enabled = twins.front()->isEnabled();
    // Reads the program's tick and not isChecked, which a click may have flipped for a moment.
    spec.checked = twins.front()->property(kTicked).toBool();
  }
  return items;
}

// An unknown id gives false just as a greyed one does, so WMenuFloating looks in FloatingMenuIds
// first to tell the two apart.
bool FloatingItemEnabled(const std::vector<MenuItemSpec>& items, int id) {
  for (const MenuItemSpec& spec : items) {
    if (!spec.separator && spec.id == id && spec.items.empty()) return spec.enabled;
    if (!spec.items.empty() && FloatingItemEnabled(spec.items, id)) return true;
  }
  return false;
}

// A missing menu gives an empty list and records no error.
std::vector<int> FloatingMenuIds(int menu) {
  std::vector<int> ids;
  if (const std::vector<MenuItemSpec>* spec = MenuResource(menu)) CollectIds(*spec, ids);
  return ids;
}

}  // namespace kit

void WMenuSelect(int menu) {
  if (kit::KitWindow* w = kit::CurrentWindow()) w->menuId = menu;
}

void WMenuToolbar(int toolbar) {
  if (kit::KitWindow* w = kit::CurrentWindow()) kit::InstallToolbar(w, toolbar);
}

void WMenuSetState(int id, int what, int v) {
  kit::KitWindow* w = kit::CurrentWindow();
  if (w == nullptr) return;
  if (what != kMenuEnable && what != kMenuTick) {
    RecordKitError(kErrBadArgument);
    return;
  }
  for (QAction* a : kit::ActionsOf(w, id)) {
    if (what == kMenuEnable) {
      a->setEnabled(v != 0);
    } else {
      // The property must follow every tick the program makes, or KeepTick would bring back the
      // old state at the next click.
      a->setProperty(kit::kTicked, v != 0);
      // Qt shows a tick only on a checkable action. Unticking leaves it checkable, which does no
      // harm as KeepTick undoes the click's toggle.
      if (v != 0) a->setCheckable(true);
      a->setChecked(v != 0);
    }
  }
  kit::KitState& s = kit::State();
  // Recorded even if the window has no action with this id.
  if (s.test.active) s.test.menuStates.push_back({w->number, id, what, v});
}

// Only menu items are renamed; toolbar buttons with the same id keep their text.
void WMenuSetString(int id, std::string_view text) {
  kit::KitWindow* w = kit::CurrentWindow();
  if (w == nullptr) return;
  auto range = w->menuItems.equal_range(id);
  for (auto it = range.first; it != range.second; ++it)
    if (!it->second.isNull()) it->second->setText(kit::ToQ(TrimTrailingBlanks(text)));
}

void WMenuItemDelete(int id) {
  kit::KitWindow* w = kit::CurrentWindow();
  if (w == nullptr) return;
  auto range = w->menuItems.equal_range(id);
  for (auto it = range.first; it != range.second; ++it) {
    if (it->second.isNull()) continue;
    QAction* a = it->second.data();
    for (QObject* o : a->associatedObjects())
      if (auto* widget = qobject_cast<QWidget*>(o)) widget->removeAction(a);
  }
  // The pointers are copied out before the erase, which ends the life of the entries that `range`
  // runs over. The actions are deleted last, when neither a widget nor the map refers to them.
  std::vector<QAction*> doomed;
  for (auto it = range.first; it != range.second; ++it)
    if (!it->second.isNull()) doomed.push_back(it->second.data());
  w->menuItems.erase(id);
  for (QAction* a : doomed) delete a;
}

void WMenuFloating(int menu, int x, int y) {
  kit::KitWindow* w = kit::CurrentWindow();
  int window = w != nullptr ? w->number : 0;
  const std::vector<kit::MenuItemSpec>* resource = kit::MenuResource(menu);
  if (resource == nullptr) {
    RecordKitError(kErrResource);
    return;
  }
  // Made before the test branch, so a scripted answer meets the same greyed items as a user would.
  const std::vector<kit::MenuItemSpec> items = kit::WithWindowStates(w, *resource);
  const std::vector<kit::MenuItemSpec>* spec = &items;
  kit::KitState& s = kit::State();
  if (s.test.active) {
    s.test.floatingMenus.push_back(menu);
    if (s.test.floatingAnswers.empty()) {
      kit::TestFailure("floating menu " + std::to_string(menu) + " shown with no scripted answer");
      return;
    }
    int chosen = s.test.floatingAnswers.front();
    s.test.floatingAnswers.pop_front();
    // Answer 0 stands for closing the menu without a choice, so no event is raised.
    if (chosen == 0) return;
    std::vector<int> ids = kit::FloatingMenuIds(menu);
    if (std::find(ids.begin(), ids.end(), chosen) == ids.end()) {
      kit::TestFailure("floating menu " + std::to_string(menu) + " has no command " +
                       std::to_string(chosen));
      return;
    }
    if (!kit::FloatingItemEnabled(*spec, chosen)) {
      kit::TestFailure("floating menu " + std::to_string(menu) + ": command " +
                       std::to_string(chosen) + " is greyed");
      return;
    }
    kit::Command(window, chosen);
    return;
  }
  QMenu popup;
  kit::FillFloating(&popup, *spec, nullptr);
  // exec blocks until the menu closes and gives null when nothing was chosen. The action belongs
  // to `popup`, so its id must be read before this function returns.
  QAction* chosen = popup.exec(QPoint(x, y));
  if (chosen != nullptr) kit::Command(window, chosen->property(kit::kCommand).toInt());
}

}  // namespace quelmar
