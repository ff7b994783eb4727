/*
 * Appends and deletes entries of the store's section table and supplies the list texts, button
 * states and message that go with it. Sections are numbered from 1 and lie without gaps up to
 * Count. Appending fills the next place and the working copy; deleting closes the gap, sums the
 * pile length again and remeshes, which may displace node loads.
 */
#include "input/pile/core/section_list.h"

#include <algorithm>

#include "model/input_value_rules.h"
#include "model/pile_mesh.h"
#include "model/section_properties.h"
#include "input/pile/core/pile_form_check.h"

namespace quelmar {

namespace {

constexpr double kNewSectionModulus = 3.28e7;  // kPa
constexpr double kNewSectionDiameter = 1.2;    // m
constexpr double kNewSectionLength = 10.0;     // m
// Red is the low byte and blue the third, so this is full blue.
constexpr int kBlue = 65536 * 255;

}  // namespace

std::vector<std::string> PileSectionListItems(int count) {
  std::vector<std::string> items;
  for (int i = 1; i <= count; ++i) items.push_back("Section " + std::to_string(i));
  return items;
}

SectionListButtonStates PileSectionListButtonStates(int count, bool editingLocked) {
  if (editingLocked) return {kFieldDisabled, kFieldDisabled, kFieldDisabled};
  SectionListButtonStates s;
  // At the limit the button turns read-only; AddPileSection itself stops only at the table size,
  // kMaxSections.
  s.Add = count >= kMaxListedSections ? kFieldReadOnly : kFieldEnabled;
  s.Delete = count <= 1 ? kFieldReadOnly : kFieldEnabled;
  s.Edit = kFieldEnabled;
  return s;
}

int AddPileSection(ModelStore& store) {
  PileSectionTable& sections = store.Sections;
  if (sections.Count < 0 || sections.Count >= kMaxSections) return 0;
  const int n = sections.Count + 1;
  PileSection& s = sections(n);
  s.Kind = kSectionCircular;
  s.ElasticModulus = kNewSectionModulus;
  s.Dimensions(1) = kNewSectionDiameter;
  s.Dimensions(2) = 0.0;
  s.Dimensions(3) = 0.0;
  s.Dimensions(4) = 0.0;
  s.Length = kNewSectionLength;
  s.PoissonsRatio = 0.2;
  // A fresh place: nothing of a section that stood here before survives.
  s.LineThickness = 3;
  s.Colour = kBlue;
  s.BendingStiffnessOption = kBendingElastic;
  s.PlasticMoment = 10000.0;
  double perimeter = 0.0, gross = 0.0, material = 0.0, inertia = 0.0;
  // Needs the kind and dimensions set above; only the inertia is used afterwards.
  ComputeSectionProperties(s.Kind, s.Dimensions(1), s.Dimensions(2), s.Dimensions(3),
                           s.Dimensions(4), perimeter, gross, material, inertia);
  s.MomentCurvatureCurvature.Fill(0.0);
  s.MomentCurvatureMoment.Fill(0.0);
  s.MomentCurvaturePairCount = 2;
  s.MomentCurvatureCurvature(2) = 0.1;
  s.MomentCurvatureMoment(2) = 0.1 * s.ElasticModulus * inertia;
  sections.Count = n;

  NewPileSectionDefaults& w = store.NewSection;
  w.ElasticModulus = s.ElasticModulus;
  for (int d = 1; d <= 4; ++d) w.Dimensions(d) = s.Dimensions(d);
  w.Length = s.Length;
  return n;
}

int DeletePileSection(ModelStore& store, int selected, NodeLoadRemeshReport* moved) {
  PileSectionTable& sections = store.Sections;
  // Capping the count keeps sections(i + 1) inside the table.
  const int n = sections.Count > kMaxSections ? kMaxSections : sections.Count;
  if (n <= 1 || selected < 1 || selected > n) return 0;
  // Runs upwards so each place is read before it is overwritten. Deleting 2 of 4 copies 3 to 2 and
  // 4 to 3; place 4 keeps its old content, which is why appending resets the fields.
  for (int i = selected; i < n; ++i) sections(i) = sections(i + 1);
  sections.Count = n - 1;
  int select = selected;
  // Deleting 4 of 4 selects 3; otherwise the same number now means the section that moved up.
  if (selected == n) select = n - 1;
  store.PileLength = SumOfSectionLengths(sections);
  const NodeLoadRemeshReport report = RemeshKeepingNodeLoads(store);
  if (moved != nullptr) *moved = report;
  return select;
}

std::string MovedNodeLoadsMessage(const NodeLoadRemeshReport& moved, const ModelStore& store,
                                  const UnitTable& units) {
  return DisplacedNodeLoadsMessage(moved, store, units,
                                   "The pile is now " +
                                       InputLimitText(store.PileLength * units.LengthToDisplay) +
                                       " " + KitUnit(units.LengthLabel) + " long.");
}

}  // namespace quelmar
