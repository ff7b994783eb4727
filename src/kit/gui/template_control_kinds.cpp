// The controls of a dialog template with their kinds, for the program's check
// that every control a user can act on has a route.
#include <QString>

#include "kit/gui/kit_internal.h"
#include "kit/gui/kit_test.h"

namespace quelmar {

namespace {

// Folds the kit's kinds into the coarser ones of the check: single-line and multi-line edits are
// both kEdit, whole-number and decimal spins both kSpin.
KitTest::ControlKind KindOf(kit::CtlKind kind) {
  using K = KitTest::ControlKind;
  // No default label, so that a compiler can warn when a new kind is not listed; the return below
  // serves values outside the list.
  switch (kind) {
    case kit::CtlKind::kLabel: return K::kLabel;
    case kit::CtlKind::kEdit:
    case kit::CtlKind::kMultiEdit: return K::kEdit;
    case kit::CtlKind::kButton: return K::kButton;
    case kit::CtlKind::kCheck: return K::kCheck;
    case kit::CtlKind::kRadio: return K::kRadio;
    case kit::CtlKind::kCombo: return K::kCombo;
    case kit::CtlKind::kList: return K::kList;
    case kit::CtlKind::kSpin:
    case kit::CtlKind::kDoubleSpin: return K::kSpin;
    case kit::CtlKind::kTree: return K::kTree;
    case kit::CtlKind::kGrid: return K::kGrid;
    case kit::CtlKind::kPicture: return K::kPicture;
    case kit::CtlKind::kTab: return K::kTab;
    case kit::CtlKind::kGroup:
    case kit::CtlKind::kProgress:
    case kit::CtlKind::kOther: return K::kOther;
  }
  return K::kOther;
}

}  // namespace

// Builds the real dialog, copies ids and kinds in the order of d->order, and deletes it again. The
// result is empty when the kit or the dialog cannot be made.
std::vector<KitTest::TemplateControl> KitTest::TemplateControlKinds(int id) {
  if (!kit::EnsureKit()) return {};
  QString why;
  kit::KitDialog* d = kit::BuildDialog(id, why);
  if (d == nullptr) return {};
  std::vector<TemplateControl> controls;
  for (int ctl : d->order) {
    // An id in the order without a control of its own is passed over.
    const auto it = d->controls.find(ctl);
    if (it != d->controls.end()) controls.push_back({ctl, KindOf(it->second.kind)});
  }
  delete d;
  return controls;
}

}  // namespace quelmar
