#pragma once
// The load factor a run applies to the loads of one load case: the one its
// design approach selects, or 1 while the design approach is off. The
// analyses and the reading of the pile-head stiffness table share it.

namespace quelmar {

struct ModelStore;

// The load factor F of load case c: its DesignApproachLoadType selects one of
// the case's four load factors; a type below 2 selects the first.
double CaseLoadFactor(const ModelStore& store, int loadCase);

}  // namespace quelmar
