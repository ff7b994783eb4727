#pragma once
// The "More Results" dialogs of the output window: the special-analysis
// results (234), the pile-head results (265), the equivalent pile-head
// stiffness (199) and the load-settlement curve (144).
#include "ui/dialog_context.h"
#include "ui/dialog_module.h"
#include "ui/dialog_outcome.h"

namespace quelmar {

inline constexpr int kSpecialResultsDialog = 234;
inline constexpr int kSpecialResultsPicture = 1596;
inline constexpr int kSpecialResultsCombo = 1597;
inline constexpr int kSpecialResultsGrid = 1522;
// The note beside the grid naming the steps that did not converge.
inline constexpr int kSpecialResultsFailedNote = 1749;
inline constexpr int kSpecialResultsMenu = 30017;

inline constexpr int kPileHeadResultsDialog = 265;
inline constexpr int kPileHeadResultsCombo = 1703;
inline constexpr int kPileHeadResultsPicture = 1704;
inline constexpr int kPileHeadResultsGrid = 1705;
inline constexpr int kPileHeadResultsMenu = 30018;
// The notes beside the pile-head grids naming the increments that failed.
inline constexpr int kPileHeadResultsFailedNote = 1749;
inline constexpr int kEquivalentStiffnessFailedNote = 1749;

inline constexpr int kEquivalentStiffnessMenu = 30009;
inline constexpr int kLoadSettlementMenu = 30010;

// The commands; `kind` of the special results is a SpecialResultsKind.
DialogOutcome ShowSpecialResultsCommand(DialogContext& ctx, int kind);
DialogOutcome CopySpecialResultsCommand(DialogContext& ctx, int);
DialogOutcome ShowPileHeadResultsCommand(DialogContext& ctx, int);
DialogOutcome CopyPileHeadResultsCommand(DialogContext& ctx, int);
DialogOutcome ShowEquivalentStiffnessCommand(DialogContext& ctx, int);
DialogOutcome CopyEquivalentStiffnessCommand(DialogContext& ctx, int);
DialogOutcome ShowLoadSettlementCurveCommand(DialogContext& ctx, int);
DialogOutcome CopyLoadSettlementCommand(DialogContext& ctx, int);

// The load-settlement chart into picture 1181 of dialog 144 (loads and
// settlements in display units).
void DrawLoadSettlementCurve(DialogContext& ctx);

const DialogModule& SpecialResultsDialog();
const DialogModule& PileHeadResultsDialog();
const DialogModule& EquivalentStiffnessDialog();
const DialogModule& LoadSettlementDialog();

}  // namespace quelmar
