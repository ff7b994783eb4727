#include "input/soil/soil_layers_dialog.h"

#include <algorithm>
#include <vector>

#include "input/soil/core/material_sets.h"
#include "input/soil/core/shown_value.h"
#include "input/soil/core/soil_layers_form.h"
#include "kit/graphics/graphics.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/grids.h"
#include "ui/number_field_check.h"
#include "views/dialog_sketches.h"
#include "ui/close_box.h"

namespace quelmar {

namespace {

constexpr int kColMaterial = 2;
constexpr int kColTop = 3;
constexpr int kColBottom = 4;
constexpr int kGridLines = 247 + 256 * 247 + 65536 * 247;
constexpr int kClearedSketch = 240 + 256 * 240 + 65536 * 240;
constexpr const char* kLevelFormat = "(F15.3)";

bool Locked(const DialogContext& ctx) { return ctx.Store.ResultsAvailable == 1; }

// The profile as the dialog found it: the row buttons and the grid write the
// store at once, so leaving a refusal without storing puts this back.
struct SoilLayersOpened {
  SoilLayerTable Layers;
  SiteData Site;
};

void PutButtonStates(int n, bool locked) {
  const SoilLayerButtonStates s = GetSoilLayerButtonStates(n, locked);
  WDialogFieldState(kSoilLayersAdd, s.Add);
  WDialogFieldState(kSoilLayersInsert, s.Insert);
  WDialogFieldState(kSoilLayersDelete, s.Delete);
}

int SetColour(const ModelStore& store, int materialSet) {
  const int shown = ShownMaterialSet(materialSet, store.MaterialSets.Count);
  return shown >= 1 && shown <= kMaxMaterialSets ? store.MaterialSets(shown).Colour : -1;
}

// Every row from the store: menu choice, colour, levels and Top states.
void PutRows(const DialogContext& ctx) {
  const ModelStore& store = ctx.Store;
  const int n = store.Layers.Count;
  const double f = ctx.Units.LengthToDisplay;
  WGridRows(kSoilLayersGrid, n);
  WGridColourLines(kSoilLayersGrid, kGridLines);
  std::vector<int> selection;
  for (int i = 1; i <= n; ++i)
    selection.push_back(ShownMaterialSet(store.Layers(i).MaterialSet, store.MaterialSets.Count));
  const std::vector<std::string> names = MaterialSetNames(store.MaterialSets);
  WGridPutMenu(kSoilLayersGrid, kColMaterial, names, static_cast<int>(names.size()), selection);
  for (int i = 1; i <= n; ++i) {
    const SoilLayer& layer = store.Layers(i);
    WGridColourCell(kSoilLayersGrid, 1, i, -1, SetColour(store, layer.MaterialSet));
    WGridStateCell(kSoilLayersGrid, 1, i, 2);
    WGridPutCellDouble(kSoilLayersGrid, kColTop, i, layer.TopLevel * f, kLevelFormat);
    WGridPutCellDouble(kSoilLayersGrid, kColBottom, i, layer.BottomLevel * f, kLevelFormat);
    WGridStateCell(kSoilLayersGrid, kColTop, i, i == 1 ? 1 : 2);
  }
}

void PutSiteFields(const DialogContext& ctx) {
  const double f = ctx.Units.LengthToDisplay;
  WDialogPutDouble(kSoilLayersWaterDepth, ctx.Store.Site.WaterTableDepth * f);
  WDialogPutDouble(kSoilLayersHeadLevel, ctx.Store.Site.PileHeadElevation * f);
}

// The sketch, or a light grey area while some layer has no thickness.
void DrawOrClearSketch(const DialogContext& ctx) {
  if (HasZeroThicknessLayer(FillSoilLayersForm(ctx.Store))) {
    IGrSelect(kTargetPicture, kSoilLayersSketch);
    IGrArea(0, 0, 1, 1);
    IGrClearColour(kClearedSketch);
    IGrAreaClear();
    return;
  }
  DrawSoilLayerSketch(ctx.Store, ctx.Units);
  WDialogSelect(kSoilLayersDialogId);
}

// The water table and the levels as numbers the store can hold; the water
// table lies at or below the pile head.
std::vector<NumberFieldRule> WaterRules() {
  return {RuleField(kSoilLayersWaterDepth, "Depth of water table below pile head",
                    input_rules::kWaterTableDepth, kLengthUnits)};
}

FieldRefusal CheckNumbers(const DialogContext& ctx) {
  WDialogSelect(kSoilLayersDialogId);
  FieldRefusal r = CheckNumberFields(WaterRules(), ctx.Units);
  if (r.Refused()) return r;
  const NumberFieldRule levels[] = {
      RuleField(kColTop, "Top level", input_rules::kSoilLevel, kLengthUnits),
      RuleField(kColBottom, "Bottom level", input_rules::kSoilLevel, kLengthUnits)};
  const int rows = std::min(WInfoGrid(kSoilLayersGrid, 3), ctx.Store.Layers.Count);
  return CheckGridNumbers(kSoilLayersGrid, rows, levels, ctx.Units, "layer");
}

// The store's layers with the grid's material choices and water table, and
// the levels the grid shows (m). A water table that is no number keeps the
// store's.
SoilLayersForm ReadDialog(const DialogContext& ctx, std::vector<LayerLevels>& levels) {
  SoilLayersForm form = FillSoilLayersForm(ctx.Store);
  const double to = ctx.Units.LengthToDisplay;
  const double from = ctx.Units.LengthFromDisplay;
  levels.clear();
  const int rows = WInfoGrid(kSoilLayersGrid, 3);
  for (int i = 1; i <= form.Count() && i <= rows; ++i) {
    SoilLayer& layer = form.Layer(i);
    int set = 0;
    WGridGetCellMenu(kSoilLayersGrid, kColMaterial, i, set);
    if (set >= 1) layer.MaterialSet = set;
    double top = 0.0;
    double bottom = 0.0;
    WGridGetCellDouble(kSoilLayersGrid, kColTop, i, top);
    WGridGetCellDouble(kSoilLayersGrid, kColBottom, i, bottom);
    levels.push_back({StoredFromShownValue(top, layer.TopLevel, to, from),
                      StoredFromShownValue(bottom, layer.BottomLevel, to, from)});
  }
  while (static_cast<int>(levels.size()) < form.Count())
    levels.push_back({form.Layer(static_cast<int>(levels.size()) + 1).TopLevel,
                      form.Layer(static_cast<int>(levels.size()) + 1).BottomLevel});
  if (!CheckNumberFields(WaterRules(), ctx.Units).Refused()) {
    double water = 0.0;
    WDialogGetDouble(kSoilLayersWaterDepth, water);
    form.WaterTableDepth = StoredFromShownValue(water, form.WaterTableDepth, to, from);
  }
  return form;
}

// The grid's levels under the collapse rule, stored, and shown again.
void UpdateBoundaries(DialogContext& ctx) {
  // Levels or a water table that are no numbers wait for Apply or OK to be
  // refused there, and are not stored meanwhile.
  if (CheckNumbers(ctx).Refused()) return;
  std::vector<LayerLevels> levels;
  SoilLayersForm form = ReadDialog(ctx, levels);
  UpdateSoilLayerBoundaries(form, levels);
  ApplySoilLayersForm(form, ctx.Store, false);
  PutRows(ctx);
  PutSiteFields(ctx);
  DrawOrClearSketch(ctx);
}

// After a row button: the water table keeps what was typed there, which the
// next grid event, Apply or OK takes over.
void PutAll(DialogContext& ctx) {
  PutButtonStates(ctx.Store.Layers.Count, Locked(ctx));
  PutRows(ctx);
  WDialogPutDouble(kSoilLayersHeadLevel,
                   ctx.Store.Site.PileHeadElevation * ctx.Units.LengthToDisplay);
  DrawOrClearSketch(ctx);
}

int Correction() {
  int k = 0;
  WDialogGetRadioButton(kSoilLayersCorrectionAll, k);
  return k >= 1 && k <= 3 ? k : 1;
}

constexpr unsigned kProfileChanged = kRefreshModelChanged | kRefreshMesh | kRefreshGroundProfile |
                                     kRefreshInputTree | kRefreshModelView3D;

void ShowZeroThicknessMessage(const SoilLayersForm& form, const UnitTable& units) {
  ShowRefusal(ZeroThicknessLayerMessage(form, units), "Quelmar", kMessageExclamation);
}

DialogOutcome Open(DialogContext& ctx, int) {
  ModelStore& store = ctx.Store;
  WDialogLoad(kSoilLayersDialogId);
  WDialogSelect(kSoilLayersDialogId);
  WDialogTitle(kSoilLayersIcon);
  // The ground level is the top of layer 1 and every thickness follows
  // from the levels.
  bool normalised =
      store.Layers.Count >= 1 && store.Site.PileHeadElevation != store.Layers(1).TopLevel;
  for (int i = 1; i <= store.Layers.Count && i <= kMaxLayers; ++i)
    normalised |=
        store.Layers(i).Thickness != store.Layers(i).TopLevel - store.Layers(i).BottomLevel;
  if (normalised) ApplySoilLayersForm(FillSoilLayersForm(store), store, false);
  ctx.Settings.Get<SoilLayersOpened>() = {store.Layers, store.Site};
  const std::string unit = ctx.Units.LengthLabel.Trimmed();
  WGridLabelColumn(kSoilLayersGrid, kColMaterial, "Material Name");
  WGridLabelColumn(kSoilLayersGrid, kColTop, "Top (" + unit + ")");
  WGridLabelColumn(kSoilLayersGrid, kColBottom, "Bottom (" + unit + ")");
  WDialogPutString(kSoilLayersWaterLabel, "Depth of water table below pile head (" + unit + ")");
  WDialogPutString(kSoilLayersHeadLabel, "Elevation of pile head (" + unit + ")");
  const int n = store.Layers.Count;
  PutButtonStates(n, false);
  PutRows(ctx);
  PutSiteFields(ctx);
  WDialogFieldState(kSoilLayersHeadLevel, 2);
  const int correction = store.Site.SoilLayeringCorrection;
  WDialogPutRadioButton(correction == 1   ? kSoilLayersCorrectionAll
                        : correction == 2 ? kSoilLayersCorrectionDifferent
                                          : kSoilLayersCorrectionNone);
  WDialogTooltip(kSoilLayersAdd, "Add a new soil layer");
  WDialogTooltip(kSoilLayersInsert, "Insert soil layer before the selected layer");
  WDialogTooltip(kSoilLayersDelete, "Delete the selected soil layer");
  const int picked = ctx.PickedModelObject;
  if (picked >= 1 && picked <= n) {
    WGridSetCell(kSoilLayersGrid, kColBottom, picked);
    WGridSetSelection(kSoilLayersGrid, 1, picked, kColBottom, picked);
  } else if (n >= 1) {
    WGridSetCell(kSoilLayersGrid, kColBottom, 1);
  }
  const bool locked = Locked(ctx);
  PutButtonStates(n, locked);
  const int state = locked ? 2 : 1;
  for (int c : {kSoilLayersGrid, kSoilLayersCorrectionAll, kSoilLayersCorrectionDifferent,
                kSoilLayersCorrectionNone, kSoilLayersWaterDepth})
    WDialogFieldState(c, state);
  WDialogShow(kDialogSemiModeless);
  DrawOrClearSketch(ctx);
  return DialogOutcome::Done(normalised ? kRefreshModelChanged : kRefreshNone);
}

// Left by the close box after the zero-thickness refusal: the profile goes
// back to what the dialog opened with, and every view follows the model.
DialogOutcome TakeBackProfile(DialogContext& ctx, const WindowMessage&) {
  const SoilLayersOpened& opened = ctx.Settings.Get<SoilLayersOpened>();
  ctx.Store.Layers = opened.Layers;
  ctx.Store.Site = opened.Site;
  return DialogOutcome::Done(kProfileChanged);
}

int CurrentRow() {
  const int r = WInfoGrid(kSoilLayersGrid, 1);
  return r >= 1 ? r : 1;
}

// Apply and OK: the whole dialog into the store; false (with the message)
// while a layer has no thickness.
bool StoreDialog(DialogContext& ctx, bool deepen) {
  if (!PassOrShowRefusal(CheckNumbers(ctx), kSoilLayersDialogId, "Define Soil Layers"))
    return false;
  WDialogSelect(kSoilLayersDialogId);
  std::vector<LayerLevels> levels;
  SoilLayersForm form = ReadDialog(ctx, levels);
  UpdateSoilLayerBoundaries(form, levels);
  form.Correction = Correction();
  // The last layer reaches below the pile before the check, so a last layer
  // of no thickness that the deepening fills is not refused.
  if (deepen) DeepenSoilUnderPile(form, TotalPileLength(ctx.Store));
  if (HasZeroThicknessLayer(form)) {
    // Refused: the message names the layers, and the model stays as it was.
    ShowZeroThicknessMessage(form, ctx.Units);
    return false;
  }
  ApplySoilLayersForm(form, ctx.Store, true);
  PutRows(ctx);
  PutSiteFields(ctx);
  return true;
}

DialogOutcome Button(DialogContext& ctx, const WindowMessage& msg) {
  ModelStore& store = ctx.Store;
  WDialogSelect(kSoilLayersDialogId);
  switch (msg.value1) {
    case kSoilLayersAdd: {
      SoilLayersForm form = FillSoilLayersForm(store);
      AddSoilLayerRow(form, store.MaterialSets.Count);
      ApplySoilLayersForm(form, store, false);
      PutAll(ctx);
      return DialogOutcome::Done(kRefreshModelChanged);
    }
    case kSoilLayersInsert: {
      SoilLayersForm form = FillSoilLayersForm(store);
      InsertSoilLayerRow(form, CurrentRow());
      ApplySoilLayersForm(form, store, false);
      PutAll(ctx);
      return DialogOutcome::Done(kRefreshModelChanged);
    }
    case kSoilLayersDelete: {
      std::vector<LayerLevels> levels;
      SoilLayersForm form = ReadDialog(ctx, levels);
      for (int i = 1; i <= form.Count(); ++i) {
        form.Layer(i).TopLevel = levels[static_cast<std::size_t>(i - 1)].Top;
        form.Layer(i).BottomLevel = levels[static_cast<std::size_t>(i - 1)].Bottom;
      }
      const int r = CurrentRow();
      DeleteSoilLayerRow(form, r);
      levels.clear();
      for (const SoilLayer& l : form.Layers) levels.push_back({l.TopLevel, l.BottomLevel});
      UpdateSoilLayerBoundaries(form, levels);
      ApplySoilLayersForm(form, store, false);
      PutAll(ctx);
      const int n = store.Layers.Count;
      WGridSetCell(kSoilLayersGrid, kColBottom, r <= n ? r : n);
      return DialogOutcome::Done(kRefreshModelChanged);
    }
    case kSoilLayersApply:
      if (!StoreDialog(ctx, false)) return DialogOutcome::Done(kRefreshModelChanged);
      DrawOrClearSketch(ctx);
      return DialogOutcome::Done(kProfileChanged);
    case kSoilLayersOk:
      if (!StoreDialog(ctx, true)) return DialogOutcome::Done(kRefreshModelChanged);
      WDialogHide();
      return DialogOutcome::Done(kProfileChanged);
    case kCloseBoxButton: return CloseBox(ctx, msg, Button, TakeBackProfile, kSoilLayersLeaveWords);
    case kSoilLayersCancel:
      // The edits are live: Cancel only hides, and what the row buttons and
      // the grid wrote stays.
      WDialogHide();
      return DialogOutcome::Done();
    default: return DialogOutcome::NotHandled();
  }
}

DialogOutcome Field(DialogContext& ctx, const WindowMessage& msg) {
  if (RefuseEntryLeftOutOfRange(msg, WaterRules(), ctx.Units, "Define Soil Layers"))
    return DialogOutcome::Done();
  if (msg.value2 != kSoilLayersGrid) return DialogOutcome::NotHandled();
  WDialogSelect(kSoilLayersDialogId);
  if (msg.value3 == kGridSubFocusMoved) {
    UpdateBoundaries(ctx);
    return DialogOutcome::Done(kRefreshModelChanged);
  }
  int col = 0;
  int row = 0;
  WGridPosDecode(msg.x, col, row);
  if (msg.value3 == kGridSubCommitted && msg.x == msg.y && col == kColMaterial && row >= 1 &&
      row <= ctx.Store.Layers.Count) {
    int set = 0;
    WGridGetCellMenu(kSoilLayersGrid, kColMaterial, row, set);
    if (set >= 1 && set <= ctx.Store.MaterialSets.Count) {
      ctx.Store.Layers(row).MaterialSet = set;
      WGridColourCell(kSoilLayersGrid, 1, row, -1, SetColour(ctx.Store, set));
      DrawOrClearSketch(ctx);
      return DialogOutcome::Done(kRefreshModelChanged);
    }
  }
  return DialogOutcome::Done();
}

// Drawn when exposed; a resize scales what is drawn already.
DialogOutcome Expose(DialogContext& ctx, const WindowMessage&) {
  if (ctx.EventKind == kEventResize) return DialogOutcome::Done();
  WDialogSelect(kSoilLayersDialogId);
  DrawOrClearSketch(ctx);
  return DialogOutcome::Done();
}

}  // namespace

const DialogModule& SoilLayersDialog() {
  static const DialogModule module{
      kSoilLayersDialogId,
      "Define Soil Layers",
      {kSoilLayersGrid, kSoilLayersSketch, kSoilLayersAdd, kSoilLayersInsert, kSoilLayersDelete,
       kSoilLayersApply, kSoilLayersOk, kSoilLayersCancel, kSoilLayersCorrectionGroup,
       kSoilLayersCorrectionAll, kSoilLayersCorrectionDifferent, kSoilLayersCorrectionNone,
       kSoilLayersWaterLabel, kSoilLayersWaterDepth, kSoilLayersHeadLabel, kSoilLayersHeadLevel},
      Open,
      Button,
      Field,
      nullptr,
      nullptr,
      Expose,
      nullptr,
      nullptr};
  return module;
}

}  // namespace quelmar
