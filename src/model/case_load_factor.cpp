#include "model/case_load_factor.h"

#include "model/model_store.h"

namespace quelmar {

double CaseLoadFactor(const ModelStore& store, int loadCase) {
  // Without the design approach the loads act unfactored; the stored
  // factors wait for the switch.
  if (store.DesignApproaches.DesignApproachEnabled == 0) return 1.0;
  const DesignApproach& approach = store.DesignApproaches(loadCase);
  const int type = approach.LoadType;
  // Types 2..4 select their own factor; below 2 (and any value the table
  // does not have) the first.
  if (type >= 2 && type <= 4) return approach.LoadFactors(type);
  return approach.LoadFactors(1);
}

}  // namespace quelmar
