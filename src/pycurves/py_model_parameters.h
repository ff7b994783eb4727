/*
 * Builds, at compile time, the constant tables that describe what each p-y model reads. Shared
 * entries such as kSu are chained together from P, and a model's array copies them, adds or
 * replaces single column groups and converts the result to PyModelParameter. A slot's meaning
 * depends on the model: slot 3 holds J, a modulus or a strain factor. Two pairings hold
 * throughout: slot 6 is the rate of change of slot 1, and slot 7 that of slot 3. The constant and
 * order arrays refer to parameters by slot number, so they must be changed together with the list
 * they belong to.
 */
#pragma once
// The parameters of each p-y model, for the table of py_model_catalogue.cpp
// only: one line per parameter with its input tree line (Tree), its soil
// material dialog row (Row, Typical, Check), its report line (Report) and
// its on-screen report line (Editor), each where the parameter has one. Lists
// are in the input tree's order; the dialog orders its rows by row, the
// reports as the model says.
#include "pycurves/py_model_catalogue.h"

namespace quelmar::py_parameters {

using R = PyDialogRow;
using T = PyTypicalTable;
constexpr PyParameterUnit S = PyParameterUnit::Stress;
constexpr PyParameterUnit W = PyParameterUnit::UnitWeight;
// Strength rates use W in the input tree and SG in the dialog. Both convert by the same factor,
// since 1 kPa/m equals 1 kN/m^3, so only the printed unit differs.
constexpr PyParameterUnit SG = PyParameterUnit::StressGradient;
// For the rate of a value that is itself in W: a coefficient in kN/m^3 that changes per metre
// needs a unit of its own.
constexpr PyParameterUnit G = PyParameterUnit::SubgradeGradient;
// The bare N is the unit; the typical-value table of the same letter is always written T::N, so
// the two do not clash.
constexpr PyParameterUnit N = PyParameterUnit::None;

// Builds a parameter column group by column group.
struct P {
  // Each method below copies the entry, changes one column group in the copy and returns it. A
  // shared constant therefore stays as it was when a model chains more calls onto it, and a later
  // call of the same group replaces the earlier one whole, descriptor included.
  PyModelParameter v;
  // Every other field keeps its default, so a bare P(1) has no tree line, no dialog row, no test
  // and no report line until a call adds it.
  constexpr explicit P(int slot) : v{} { v.Slot = slot; }
  // With unit N the label must bring its own ": ", as "J factor: " does in the reports; with any
  // other unit it ends in "(" and the unit label follows.
  constexpr P Tree(const char* label, PyParameterUnit unit, const char* descriptor) const {
    P p = *this;
    p.v.Label = label;
    p.v.Unit = unit;
    p.v.Descriptor = descriptor;
    return p;
  }
  // Only the place, text, unit and format are set here. The "..." button and OK's test are
  // separate groups, so moving a shared entry to another row keeps both.
  constexpr P Row(R row, const char* label, PyParameterUnit unit, const char* format) const {
    P p = *this;
    p.v.Row = row;
    p.v.RowLabel = label;
    p.v.RowUnit = unit;
    p.v.RowFormat = format;
    return p;
  }
  // The "..." button shows; it opens `table` (none when not given).
  constexpr P Typical(PyTypicalTable table = PyTypicalTable::None) const {
    // Called without a table, this also clears a table set earlier in the chain, leaving a button
    // that opens nothing.
    P p = *this;
    p.v.TypicalButton = true;
    p.v.TypicalTable = table;
    return p;
  }
  // The table of a button that does not show.
  constexpr P HiddenTypical(PyTypicalTable table) const {
    // TypicalButton is left alone, so the button stays hidden only if Typical was not called
    // earlier in the chain.
    P p = *this;
    p.v.TypicalTable = table;
    return p;
  }
  // The message doubles as a flag: MaterialValueMustBePositive returns true for every parameter
  // that has one. Adding or dropping a message therefore changes which values are accepted, not
  // just a text.
  constexpr P Check(const char* message) const {
    P p = *this;
    p.v.CheckMessage = message;
    return p;
  }
  // Leaving out the descriptor sets two decimals again, even if the copied entry had four, so an
  // override of a small constant must name its descriptor again.
  constexpr P Report(const char* label, PyParameterUnit unit,
                     const char* descriptor = "(F15.2)") const {
    P p = *this;
    p.v.ReportLabel = label;
    p.v.ReportUnit = unit;
    p.v.ReportDescriptor = descriptor;
    return p;
  }
  // There is no unit argument because the SI unit is written in the label itself, in a spelling
  // the on-screen report can find and swap.
  constexpr P Editor(const char* label, const char* descriptor = "(F15.2)") const {
    P p = *this;
    p.v.EditorLabel = label;
    p.v.EditorDescriptor = descriptor;
    return p;
  }
  // Has an effect only beside a Check, as it moves that test behind the tests of the other rows.
  constexpr P CheckedLast() const {
    P p = *this;
    p.v.CheckedLast = true;
    return p;
  }
  // The conversion is implicit so that the PyModelParameter arrays below can list P values
  // directly.
  constexpr operator PyModelParameter() const { return v; }  // NOLINT: table entries
};

// Check messages that several models share.
constexpr const char* kFrictionCheck =
    "Effective friction angle for sand must be greater than zero";
// Used by kKs and also by the elastic-plastic clay, so a new wording shows up for all the models
// that list either.
constexpr const char* kStiffClayModulusCheck =
    "Soil modulus for stiff clay must be greater than zero";
constexpr const char* kStiffClayStrainCheck =
    "Strain factor for stiff clay must be greater than zero";
// Shared by the API, Kallehave and Sorensen sands; Reese Sand has a message of its own.
constexpr const char* kApiSandModulusCheck = "Soil modulus for API Sand must be greater than zero";
// The five rock lists that read a modulus share this text; the strong rock reads none.
constexpr const char* kRockModulusCheck = "Rock elastic modulus must be greater than zero";
// Covers kc of the crust and the cohesionless soil as well as kL of the liquefied soil.
constexpr const char* kKcCheck = "Subgrade Reaction Coefficient, kc must be greater than zero";

// Report labels that several models share.
constexpr const char* kReportPhi = "- Effective friction angle (deg): ";
// Ends in a blank because the unit label and ": " are added after it. kReportPhi has no unit and
// so carries its own ": ".
constexpr const char* kReportModulus = "- Modulus of subgrade reaction ";
constexpr const char* kReportRockModulus = "- Rock Modulus at the layer top ";
constexpr const char* kReportResidual = "- Residual strength at the layer top ";
constexpr const char* kReportResidualRate =
    "- Increment rate of residual strength from the layer top ";
// The small empirical constants with the four decimals of their dialog rows.
constexpr const char* kReportConstant = "(F15.4)";

// On-screen report labels that several models share.
constexpr const char* kEditorModulus = "Modulus of subgrade reaction (kN/m^3): ";
// Differs from the text in kPoisson by its capital R; the weak calcareous and elastic-plastic
// rocks replace that text with this one.
constexpr const char* kEditorPoisson = "Poisson's Ratio: ";
constexpr const char* kEditorPhi = "Effective Friction Angle (deg): ";
constexpr const char* kEditorSubgradeModulus = "Initial Subgrade Modulus (kN/m^3): ";
// Kh is a subgrade modulus: its unit is kN/m^3, as its increment's.
constexpr const char* kEditorKh = "Modulus of Subgrade Reaction(kN/m^3), Kh: ";
// Four decimals: two would show a strain factor of 0.005 as 0.01.
constexpr const char* kEditorStrain = "(F15.4)";

// clang-format off
// One line a parameter: slot, input tree line, dialog row, "...", OK's message, report line,
// on-screen report line.

// ---------------------------------------------------------------- clays
constexpr P kSu = P(1).Tree("Su (", S, "(F15.3)").Row(R::B1, "Undrained Shear Strength, Su", S, "(F15.2)").Check("Undrained shear strength must be greater than zero").Report("- Undrained shear strength at the layer top ", S).Editor("Undrained shear strength at the layer top (kPa): ");
// Has no Check, so OK accepts a rate of zero, which means a strength that stays the same through
// the layer. The other rates in this file are untested for the same reason.
constexpr P kSuRate = P(6).Tree("Strength Increment (", W, "(F15.3)").Row(R::B2, "Su - Rate of Change", SG, "(F15.2)").Report("- Increment rate of undrained shear strength from the layer top ", SG).Editor("Increment rate of undrained shear strength from the layer top (kPa/m): ");
// Carries no Check because each model words its own message. A list that uses this entry without
// adding one would let a strain factor of zero through OK.
constexpr P kEps50 = P(2).Tree("Strain Factor, Eps50: ", N, "(F10.3)").Row(R::A1, "Eps50 Factor", N, "(F15.4)").Typical(T::Eps50).Report("- Strain factor: ", N, "(F15.4)").Editor("Strain factor: ", kEditorStrain);
// Has no dialog row, so the stiff clays can list J in the tree and reports while row A2 stays free
// for kKs.
constexpr P kJTree = P(3).Tree("Empirical Constant, J: ", N, "(F10.3)").Report("- J factor: ", N).Editor("J factor: ");
// Takes row A2, the same row as kKs, so one model can list either of the two but not both.
constexpr P kJ = kJTree.Row(R::A2, "J Factor", N, "(F15.4)");
// Shares slot 4 with Poisson's ratio and the sands' Ki; the model's list decides which of them the
// stored number is.
constexpr P kKs = P(4).Tree("Ki (", W, "(F15.3)").Row(R::A2, "Subgrade Modulus, Ks", SG, "(ES15.3)").Typical(T::ClayKs).Check(kStiffClayModulusCheck).Report(kReportModulus, W).Editor(kEditorModulus);

// The arrays have static storage, so the catalogue's spans can point to them for the whole run.
// Rows B1, B2, A1 and A2 are filled here, and OK tests Su, then Eps50, then J.
constexpr PyModelParameter kApiClayRp2a[] = {
    kSu,
    kSuRate,
    kEps50.Check("Strain factor for API Clay must be greater than zero"),
    kJ.Typical(T::JFactor).Check("J for APT Clay must be greater than zero")};
// Same slots, rows and tables as API Clay RP2A; only the two messages differ.
constexpr PyModelParameter kApiClayRp2geo[] = {
    kSu,
    kSuRate,
    kEps50.Check("Strain factor for API Clay RP2GEO must be greater than zero"),
    kJ.Typical(T::JFactor).Check("J for APT Clay RP2GEO must be greater than zero")};
constexpr PyModelParameter kMatlockSoftClay[] = {
    kSu,
    kSuRate,
    kEps50.Check("Strain factor for Matlock Soft clay must be greater than zero"),
    kJ.Check("J for Matlock Soft clay must be greater than zero")};
// The stiff clays store J = 0.5 instead of showing it.
constexpr PyModelConstant kStiffClayJ[] = {{3, 0.5, true}};
// J appears in the tree and both reports but has no row to edit it, which is why it relies on the
// stored constant 0.5.
constexpr PyModelParameter kStiffClayWithoutWater[] = {kSu, kSuRate, kEps50.Check(kStiffClayStrainCheck), kJTree};
// Both J and Ks can be listed because kJTree claims no dialog row; with kJ in its place, two
// parameters would compete for A2.
constexpr PyModelParameter kModifiedStiffClay[] = {kSu, kSuRate, kEps50.Check(kStiffClayStrainCheck), kJTree, kKs};
// Unlike the other two stiff clays, this one lists no J line anywhere.
constexpr PyModelParameter kStiffClayWithWater[] = {kSu, kSuRate, kEps50.Check(kStiffClayStrainCheck), kKs};

// The elastic-plastic soils and rock: E at the top, its rate, Poisson's ratio.
constexpr P kYoung = P(3).Tree("Young's Modulus, E (", S, "(F15.3)").Report("- Young's Modulus at the layer top ", S).Editor("Young's Modulus at the layer top (kPa): ");
// Slot 7 goes with the modulus in slot 3 as slot 6 goes with the strength in slot 1.
constexpr P kYoungRate = P(7).Tree("Modulus Increment, dE (", W, "(F15.3)").Report("- Increment rate of Young's Modulus from the layer top ", SG).Editor("Increment rate of Young's Modulus from the layer top (kPa/m): ");
// Has neither a tree line nor a test yet. Each model that lists it adds both, because the
// descriptor and the message vary.
constexpr P kPoisson = P(4).Row(R::B5, "Poisson's Ratio", N, "(F15.2)").Report("- Poisson's ratio: ", N).Editor("Poisson's ratio: ");
// Puts E on row B3 for the soils; the elastic-plastic rock starts from kYoung instead to give the
// same row its own label.
constexpr P kElasticModulus = kYoung.Row(R::B3, "Elastic Modulus", S, "(ES15.3)");
constexpr P kElasticModulusRate = kYoungRate.Row(R::B4, "Elastic Modulus - Rate of Change", SG, "(F15.2)");

// Fills all five basic rows and no advanced one. The tree shows the modulus rate before Poisson's
// ratio, while the on-screen order below swaps the two.
constexpr PyModelParameter kElasticPlasticClay[] = {
    kSu,
    kSuRate,
    kElasticModulus.Check(kStiffClayModulusCheck),
    kElasticModulusRate,
    kPoisson.Tree("Poisson's Ratio, v: ", N, "(F15.3)").Check("Poisson Ratio for soils must be greater than zero")};
// Slot 2 is not among the parameters above, so no row shows it; both Apply and OK store 0.5 there.
constexpr PyModelConstant kElasticPlasticClayConstants[] = {{2, 0.5, true}};
// Names slots, not positions: Su, its rate, E, Poisson's ratio, then the rate of E.
constexpr int kElasticPlasticClayEditorOrder[] = {1, 6, 3, 4, 7};

// The NZTA crust and cohesionless soils: kc and its rate.
constexpr P kKc = P(3).Tree("Subgrade Reaction Coefficient, kc (", W, "(F15.3)").Row(R::B3, "Subgrade Reaction Coefficient, kc", SG, "(ES15.3)").Check(kKcCheck).Report("- Subgrade Reaction Coefficient, kc ", W);
// Uses G in all three places, since kc is already in kN/m^3 and this is its change per metre.
constexpr P kKcRate = P(7).Tree("kc - Rate of Change (", G, "(F15.3)").Row(R::B4, "kc - Rate of Change", G, "(F15.2)").Report("- kc - Rate of Change ", G);
// kc and its rate have no Editor text, so the on-screen report lists just the strength and its
// rate for this model.
constexpr PyModelParameter kNztaCohesiveCrust[] = {kSu, kSuRate, kKc, kKcRate};
// Clears the two slots this model does not list, on Apply and on OK alike.
constexpr PyModelConstant kNztaCohesiveCrustConstants[] = {{2, 0.0, true}, {4, 0.0, true}};

// ---------------------------------------------------------------- sands
constexpr P kPhiUnreported = P(1).Tree("Effective Friction Angle (deg): ", N, "(F15.3)").Row(R::B1, "Effective Friction Angle (Deg)", N, "(F15.2)").Check(kFrictionCheck);
// Adds the two report lines to the unreported angle, which stays separate because the small-strain
// sand needs the same row and test without them.
constexpr P kPhi = kPhiUnreported.Report(kReportPhi, N).Editor("Effective friction angle (deg): ");
// Leaves row and test to the models, as the sands label this value differently in the dialog.
constexpr P kSandKi = P(4).Tree("Ki (", W, "(F15.3)").Report(kReportModulus, W).Editor(kEditorModulus);

constexpr PyModelParameter kApiSand[] = {
    kPhi,
    kSandKi.Row(R::A1, "Subgrade Reaction Modulus, k", SG, "(ES15.3)").Typical(T::SandKs).Check(kApiSandModulusCheck)};
// Matches API Sand in slots, row and table, with its own row label and message.
constexpr PyModelParameter kReeseSand[] = {
    kPhi,
    kSandKi.Row(R::A1, "Subgrade Reaction Modulus k", SG, "(ES15.3)").Typical(T::SandKs).Check("Soil modulus for Reese Sand must be greater than zero")};
constexpr PyModelParameter kKallehaveSand[] = {
    kPhi,
    kSandKi.Row(R::A1, "Subgrade Reaction Modulus, k", SG, "(ES15.3)").Typical(T::SandKs).Check(kApiSandModulusCheck)};
// The second Report replaces the one copied from kSandKi, so the report names the constant a.
// HiddenTypical keeps the table on record while no button shows.
constexpr PyModelParameter kSorensenSand[] = {
    kPhi,
    kSandKi.Row(R::A1, "Empirical Constant, a", S, "(ES15.3)").HiddenTypical(T::SandKs).Check(kApiSandModulusCheck).Report("- Empirical Constant, a ", S)};
// Row B2 stays unused, as a friction angle has no rate of change here. The angle is built anew
// rather than taken from kPhi because its tree descriptor is (F10.3), not (F15.3).
constexpr PyModelParameter kElasticPlasticSand[] = {
    P(1).Tree("Effective Friction Angle (deg): ", N, "(F10.3)").Row(R::B1, "Effective Friction Angle (Deg)", N, "(F15.2)").Check(kFrictionCheck).Report(kReportPhi, N).Editor("Effective friction angle (deg): "),
    kElasticModulus.Check("Soil modulus for Sand must be greater than zero"),
    kElasticModulusRate,
    kPoisson.Tree("Poisson's Ratio, v: ", N, "(F10.3)").Check("Poisson Ratio for Sand must be greater than zero")};
// The clay's order without slot 6, which this model does not have.
constexpr int kElasticPlasticSandEditorOrder[] = {1, 3, 4, 7};
// List order and dialog order differ: alpha comes last in the tree but sits on row B2, so OK tests
// the angle (B1), then alpha (B2), then kc (B3).
constexpr PyModelParameter kNztaCohesionless[] = {
    kPhi,
    kKc,
    kKcRate,
    P(2).Tree("Alpha: ", N, "(F10.3)").Row(R::B2, "Scaling factor, Aplha-c", N, "").Check("Scaling factor for sand must be greater than zero").Report("- Scaling factor, Alpha: ", N)};
// [4] is cleared on Apply only.
constexpr PyModelConstant kNztaCohesionlessConstants[] = {{4, 0.0, false}};
// The two factors are reported with four decimals: 0.0125 would print as 0.01 with the default
// two. No entry has an Editor text, so the on-screen report lists none of them.
constexpr PyModelParameter kNztaLiquefied[] = {
    P(1).Tree("Su (", S, "(F15.3)").Row(R::B1, "Residual Strength, Sr", S, "(F15.2)").Check("Residual strength must be greater than zero").Report(kReportResidual, S),
    P(6).Tree("Strength Increment (", W, "(F15.3)").Row(R::B2, "Sr - Rate of Change", SG, "(F15.2)").Report(kReportResidualRate, SG),
    P(3).Tree("Subgrade Reaction Coefficient, kL (", W, "(F15.3)").Row(R::B3, "Subgrade Reaction Coefficient, kL", SG, "(ES15.3)").Check(kKcCheck).Report("- Subgrade Reaction Coefficient, kL ", W),
    P(7).Tree("kL - Rate of Change (", G, "(F15.3)").Row(R::B4, "kL - Rate of Change", G, "(F15.2)").Report("- kL - Rate of Change ", G),
    P(2).Tree("Scaling factor, Alpha-L: ", N, "(F15.3)").Row(R::A1, "Scaling factor, Alpha-L", N, "(F15.4)").Check("Strength scaling factor, Alpha-L must be greater than zero").Report("- Scaling factor, Alpha-L: ", N, kReportConstant),
    P(4).Tree("Degradation factor, Beta-L: ", N, "(F15.3)").Row(R::A2, "Degradation factor, Beta-L", N, "(ES15.3)").Check("Stiffness degradation factor, Beta-L must be greater than zero").Report("- Degradation factor, Beta-L: ", N, kReportConstant)};
// The report lists none of the small-strain sand's values.
constexpr PyModelParameter kSmallStrainSand[] = {
    kPhiUnreported,
    P(3).Tree("Maximum Shear Modulus, Gmax (", S, "(F15.3)").Row(R::B4, "Maximum Shear Modulus, Gmax", S, "").Check("Maximum shear modulus, Gmax, must be greater than zero"),
    P(7).Tree("Shear Modulus Increment, dGmax (", W, "(F15.3)").Row(R::B5, "Gmax - Rate of Change", SG, ""),
    P(2).Tree("Empirical Constant, a: ", N, "(F10.3)").Row(R::A1, "Empirical Constant, a", N, "(ES15.3)").Typical().Check("Empirical constant a must be greater than zero"),
    P(4).Tree("Empirical Constant, b: ", N, "(F10.3)").Row(R::A2, "Empirical Constant, b", N, "(ES15.3)").Typical().Check("Empirical constant b must be greater than zero")};
// Reads a strength, its rate and a strain factor but no modulus; slots 3, 4 and 7 are not listed.
constexpr PyModelParameter kHybridLiquefiedSand[] = {
    P(1).Tree("Residual Strength, Sr (", S, "(F15.3)").Row(R::B1, "Residual Undrained Shear Strength, Sr", S, "(F15.2)").Check("Residual undrained shear strength must be greater than zero").Report(kReportResidual, S),
    P(6).Tree("Residual Strength Increment, dSr (", W, "(F15.3)").Row(R::B2, "Strength - Rate of Change", SG, "(F15.2)").Report(kReportResidualRate, SG),
    P(2).Tree("Strain Factor, Eps50: ", N, "(F10.3)").Row(R::A1, "Eps50 Factor", N, "(ES15.3)").Check("Strain factor must be greater than zero").Report("- Strain factor: ", N, "(F15.4)")};

// The report lists a friction angle for the liquefied sand that no dialog shows.
constexpr PyModelParameter kLiquefiedSand[] = {P(1).Report(kReportPhi, N)};

// ---------------------------------------------------------------- cone soils
constexpr P kQc = P(1).Tree("Qc (", S, "(F15.3)").Row(R::B1, "CPT, qc", S, "(F15.2)").Check("Cone tip resistance must be greater than zero").Editor("Cone Tip Resistance at the layer top, qc (kPa): ");
// Neither cone entry has a Report text, so the printed report omits qc and its rate, while the
// on-screen report lists both.
constexpr P kQcRate = P(6).Tree("Strength Increment (", W, "(F15.3)").Row(R::B2, "CPT qc - Rate of Change", SG, "(F15.2)").Editor("Increment of cone tip resistance with the depth (kPa/m): ");
constexpr PyModelParameter kConeSoil[] = {kQc, kQcRate};
// The three constants take rows A1 to A3, each with a typical-value table, and keep four decimals
// in both reports.
constexpr PyModelParameter kDysonRandolph[] = {
    kQc,
    kQcRate,
    P(2).Tree("RR: ", N, "(F10.3)").Row(R::A1, "Constant, R", N, "(F15.4)").Typical(T::R).Check("Constant R must be greater than zero").Report("- RR: ", N, kReportConstant).Editor("RR: ", kReportConstant),
    P(3).Tree("nn: ", N, "(F10.3)").Row(R::A2, "Constant, n", N, "(F15.4)").Typical(T::N).Check("Constant n must be greater than zero").Report("- nn: ", N, kReportConstant).Editor("nn: ", kReportConstant),
    P(4).Tree("mm: ", N, "(F10.3)").Row(R::A3, "Constant, m", N, "(F15.4)").Typical(T::M).Check("Constant m must be greater than zero").Report("- mm: ", N, kReportConstant).Editor("mm: ", kReportConstant)};
// Plain slot order, which moves the rate of qc from second place to the end.
constexpr int kDysonRandolphEditorOrder[] = {1, 2, 3, 4, 6};

// ---------------------------------------------------------------- rocks
constexpr P kUcs = P(1).Tree("UCS (", S, "(F15.3)").Row(R::B1, "UCS", S, "(ES15.3)").Check("Rock UCS must be greater than zero").Report("- Unconfined Compressive Strength ", S).Editor("Unconfined Compressive Strength (kPa): ");
constexpr P kUcsRate = P(6).Tree("Strength Increment (", W, "(F15.3)").Row(R::B2, "UCS Strength - Rate of Change", SG, "(F15.2)").Report("- Increment rate of UCS from the layer top ", SG).Editor("Increment rate of UCS from the layer top (kPa/m): ");
// Row and test are missing on purpose of the lists below: weak and weak calcareous rock show Em on
// B3, massive rock on A2.
constexpr P kRockMassModulus = P(3).Tree("Rock Mass Modulus, Em (", S, "(F15.3)").Report(kReportRockModulus, S).Editor("Rock Modulus at the layer top (kPa): ");
constexpr P kRockMassModulusRate = P(7).Tree("Modulus Increment, dEm (", W, "(F15.3)").Report("- Increment rate of Rock Modulus from the layer top ", SG).Editor("Increment rate of Rock Modulus from the layer top (kPa/m): ");

// The on-screen report writes two of the weak rock's labels without the blank before the number.
constexpr PyModelParameter kWeakRock[] = {
    kUcs,
    kUcsRate.Editor("Increment rate of UCS from the layer top (kPa/m):"),
    P(2).Tree("Strain Factor, Epsm: ", N, "(F15.8)").Row(R::A1, "Empirical Factor, Krm", N, "(F15.7)").Typical(T::Krm).Check("Rock strain factor must be greater than zero").Report("- Rock Strain factor: ", N, "(F15.8)").Editor("Rock Strain factor: ", "(F15.8)"),
    kRockMassModulus.Row(R::B3, "Rock Mass Modulus, Em", S, "(ES15.3)").Check(kRockModulusCheck).Editor("Rock Modulus at the layer top (kPa):"),
    P(4).Tree("RQD: ", N, "(F10.3)").Row(R::A2, "RQD (%)", N, "(F15.2)").Typical(T::Rqd).Report("- RQD: ", N).Editor("RQD: "),
    kRockMassModulusRate.Row(R::B4, "Rock Mass Modulus - Rate of Change", SG, "(F15.2)")};
// The rocks the on-screen report lists slot by slot.
constexpr int kRockEditorOrder[] = {1, 2, 3, 4, 6, 7};
// Fits lists made up of slots 1, 3, 4, 6 and 7, as the weak calcareous and elastic-plastic rocks
// have.
constexpr int kRockWithoutSlot2EditorOrder[] = {1, 3, 4, 6, 7};
constexpr PyModelParameter kStrongRock[] = {kUcs, kUcsRate};
// Poisson's ratio lives in the user curve's second p value, and OK tests it last.
constexpr PyModelParameter kMassiveRock[] = {
    kUcs,
    kUcsRate,
    kRockMassModulus.Row(R::A2, "Rock Mass Modulus, Em", S, "(ES15.3)").Typical(T::IntactRock).Check(kRockModulusCheck),
    P(2).Tree("Intact Material Constant, mi: ", N, "(F10.3)").Row(R::A1, "Material Constant, mi", N, "(F15.2)").Typical(T::RockMi).Check("Rock material constant must be greater than zero").Report("- Mi: ", N).Editor("Mi: "),
    P(4).Tree("GSI: ", N, "(F10.3)").Row(R::A4, "GSI", N, "(F15.2)").Typical(T::Gsi).Report("- GSI: ", N).Editor("GSI: "),
    kRockMassModulusRate.Row(R::A3, "Rock Mass Modulus - Rate of Change", SG, "(F15.2)"),
    P(kSlotUserResistance2).Row(R::B5, "Poisson's Ratio", N, "(F15.2)").Check("Poisson's Ratio must be greater than zero").CheckedLast()};
// Leaves out kSlotUserResistance2, which has no report line, and puts mi before the modulus.
constexpr int kMassiveRockReportOrder[] = {1, 6, 2, 3, 4, 7};
constexpr PyModelParameter kWeakCalcareousRock[] = {
    kUcs,
    kUcsRate,
    kPoisson.Tree("Poisson's Ratio, v: ", N, "(F10.3)").Check("Rock Poisson Ratio must be greater than zero").Report("- Poisson's Ratio: ", N).Editor(kEditorPoisson),
    kRockMassModulus.Row(R::B3, "Rock Mass Modulus, Em", S, "(ES15.3)").Check(kRockModulusCheck),
    kRockMassModulusRate.Row(R::B4, "Modulus - Rate of Change", SG, "(F15.2)")};
// Puts the modulus before Poisson's ratio, the reverse of the tree's order above.
constexpr int kWeakCalcareousRockReportOrder[] = {1, 6, 3, 4, 7};
// Slots 2, 3 and 4 hold the friction angle, the strain factor and the modulus here, unlike in the
// other rocks. The words "Friction Angle" in the row label also matter: SharedMaterialRule finds
// the angle's limits by them.
constexpr PyModelParameter kWeakCarbonateRock[] = {
    kUcs,
    P(2).Tree("Effective Friction Angle (deg): ", N, "(F15.3)").Row(R::B3, "Residual Friction Angle (Deg)", N, "(F15.2)").Check("Residual Friction Angle must be greater than zero").Report("- Effective Friction Angle (deg): ", N).Editor(kEditorPhi),
    P(3).Tree("Strain Factor, Eps50: ", N, "(F15.3)").Row(R::A1, "Strain Factor, Eps50", N, "(F15.4)").Typical(T::Eps50).Check("Strain Factore must be greater than zero").Report("- Strain Factor, Eps50: ", N, "(F15.4)").Editor("Strain Factor: ", kEditorStrain),
    P(4).Tree("Initial Modulus, Ki (", W, "(F15.3)").Row(R::A2, "Elastic Modulus Coefficient", SG, "(ES15.3)").Typical(T::ClayKs).Check(kRockModulusCheck).Report(kReportRockModulus, SG).Editor(kEditorSubgradeModulus),
    kUcsRate};
// Goes through the same five slots as the list above, with the UCS rate moved up beside UCS and
// the friction angle last.
constexpr int kWeakCarbonateRockReportOrder[] = {1, 6, 4, 3, 2};
// Combines the UCS pair of the rocks with the elastic entries of the soils, giving those entries
// rock labels and messages. It fills B1 to B5.
constexpr PyModelParameter kElasticPlasticRock[] = {
    kUcs,
    kUcsRate,
    kYoung.Row(R::B3, "Elastic Rock Modulus", S, "(ES15.3)").Check(kRockModulusCheck),
    kYoungRate.Row(R::B4, "Elastic Rock Modulus - Rate of Change", SG, "(F15.2)"),
    kPoisson.Tree("Poisson's Ratio, v: ", N, "(F15.3)").Check("Rock Poisson Ratio must be greater than zero").Editor(kEditorPoisson)};

// ---------------------------------------------------------------- other soils
// c' alone is read without a test: OK tests c' plus the friction angle.
constexpr PyModelParameter kCPhiSoil[] = {
    P(1).Tree("c' (", S, "(F15.3)").Row(R::B1, "Effective cohesion, c'", S, "(F15.2)").Report("- Effective cohesion, c' ", S).Editor("Effective Cohesion, c' (kPa): "),
    P(2).Tree("Effective Friction Angle (deg): ", N, "(F15.3)").Row(R::B2, "Effective Friction Angle (Deg)", N, "(F15.2)").Check("Effective cohesion and friction angle cannot be both zero").Report(kReportPhi, N).Editor(kEditorPhi),
    P(3).Tree("Initial Modulus, Ki (", W, "(F15.3)").Row(R::A1, "Modulus Coefficient", SG, "(ES15.3)").Typical(T::ClayKs).Check("Modulus coefficient must be greater than zero").Report("- Initial Modulus, Ki ", W).Editor(kEditorSubgradeModulus)};
// Slot 4 is not one of this model's parameters, so it is set to zero on both Apply and OK.
constexpr PyModelConstant kCPhiSoilConstants[] = {{4, 0.0, true}};
// Has no strength in slot 1; the subgrade modulus takes row B1 and its rate B2, though they are
// stored in slots 3 and 7.
constexpr PyModelParameter kElasticSubgrade[] = {
    P(3).Tree("Modulus of Subgrade Reaction, Kh (", W, "(F15.3)").Row(R::B1, "Elastic Subgrade Reaction, Kh", SG, "(ES15.3)").Check("Elastic Subgrade Reaction must be greater than zero").Report("- Modulus of Subgrade Reaction, Kh ", W).Editor(kEditorKh),
    P(7).Tree("Modulus Increment, dKh (", G, "(F15.3)").Row(R::B2, "Kh - Rate of Change", G, "(F15.2)").Report("- Increment of Modulus of Subgrade Reaction, dKh ", G).Editor("Increment of Modulus of Subgrade Reaction (kN/m^3), dKh: ")};
// The user curves' own dialog edits them; the on-screen report still lists Kh.
constexpr PyModelParameter kUserCurves[] = {P(3).Editor(kEditorKh)};
// Both rows show a "..." button that opens no table, and only Esi itself has to be above zero.
// Without Editor texts, neither value reaches the on-screen report.
constexpr PyModelParameter kResidualSoil[] = {
    P(3).Tree("Initial Soil Modulus, Esi (", S, "(F15.3)").Row(R::A1, "Initial Soil Modulus, Esi", SG, "(F15.4)").Typical().Check("Initial soil modulus Esi must be greater than zero").Report("- Initial Soil Modulus, Esi ", W),
    P(7).Tree("Initial Soil Modulus - Rate of Change (", W, "(F15.3)").Row(R::A2, "Initial Soil Modulus - Rate of Change", G, "(F15.4)").Typical().Report("- Increment of Initial Soil Modulus, dEsi ", G)};
// clang-format on

}  // namespace quelmar::py_parameters
