#include "resources/resources.h"

#include <QtCore/QtGlobal>

// Outside any namespace, as the resource's initialiser is.
static void InitQuelmarResources() { Q_INIT_RESOURCE(quelmar_resources); }

namespace quelmar {

void InitResources() { InitQuelmarResources(); }

}  // namespace quelmar
