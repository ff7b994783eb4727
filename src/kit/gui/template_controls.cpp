// The control ids a dialog template defines, for the program's check that
// every control a dialog module addresses exists.
#include <QString>

#include "kit/gui/kit_internal.h"
#include "kit/gui/kit_test.h"

namespace quelmar {

std::vector<int> KitTest::TemplateControls(int id) {
  if (!kit::EnsureKit()) return {};
  QString why;
  kit::KitDialog* d = kit::BuildDialog(id, why);
  if (d == nullptr) return {};
  std::vector<int> ids;
  for (const auto& entry : d->controls) ids.push_back(entry.first);
  delete d;
  return ids;
}

}  // namespace quelmar
