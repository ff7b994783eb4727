/*
 * Maps a section kind to its dimension count, giving 0 for unlisted kinds.
 */
#include "model/text_project_layout.h"

namespace quelmar {

int TextProjectDimensionCount(int sectionKind) {
  switch (sectionKind) {
    case 1:
    case 3: return 1;
    case 2:
    case 5: return 2;
    case 4:
    case 6: return 4;
    default: return 0;
  }
}

}  // namespace quelmar
