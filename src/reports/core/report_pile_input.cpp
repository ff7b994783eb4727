// Sections 7 and 8 of the text report: the pile sections and the pile-head
// loads.
#include <algorithm>

#include "reports/core/report_sections.h"

namespace quelmar {

namespace {

// ReportNumber trims the field, so the width only limits the size: 9999999999.9999 is the largest
// value that fits.
constexpr const char* kNumber = "(F15.4)";

// Null marks an unknown kind. Test for it before building a std::string from the result, since a
// null pointer there is undefined behaviour.
const char* KindName(int kind) {
  switch (kind) {
    case 1: return "Circular Section";
    case 2: return "Rectangular Section";
    case 3: return "Octagonal Section";
    case 4: return "H Section - Strong";
    case 5: return "H Section - Weak";
    case 6: return "Pipe Section";
    case 7: return "User-defined Section";
    default: return nullptr;
  }
}

// Needs a kind from 1 to 7, because the name is used without a test; WritePileSectionSection
// checks it first.
void WriteSectionLines(RecordWriter& out, const PileSection& p, const ReportSource& src) {
  const UnitTable& u = src.Units;
  const std::string lengthUnit = src.Si ? "(m)" : "(ft)";
  const std::string dimensionUnit = FileUnitLabel(u.PileDimensionLabel);
  // The label ends with an open bracket that this closes after the unit: "- Section Width ("
  // becomes "- Section Width (unit): value". The index k is 1-based, and the factor suits only
  // entries that are plain lengths.
  const auto dimension = [&](const char* label, int k) {
    out.L128(std::string(label) + dimensionUnit +
             "): " + ReportNumber(p.Dimensions(k) * u.PileDimensionToDisplay, kNumber));
  };
  out.L128(std::string("- Section Name: ") + KindName(p.Kind));
  out.L128("- Section Length " + lengthUnit + ": " +
           ReportNumber(p.Length * u.LengthToDisplay, kNumber));
  // What each entry of Dimensions means depends on the kind. Kinds 1 and 3 use just the first
  // entry; kinds 4 and 5 share one layout and differ only in the name written above.
  switch (p.Kind) {
    case 1:
    case 3: dimension("- Section Diameter (", 1); break;
    case 2:
      dimension("- Section Width (", 1);
      dimension("- Section Height (", 2);
      break;
    case 4:
    case 5:
      dimension("- Flange Width (", 1);
      dimension("- Web Height (", 2);
      dimension("- Web Thickness (", 3);
      dimension("- Flange Thickness (", 4);
      break;
    case 6:
      dimension("- Outsider Diameter (", 1);
      dimension("- Insider Diameter (", 2);
      break;
    case 7:
      // The store holds width, I, area and perimeter, in that order.
      dimension("- Section Width, B (", 1);
      // The lines do not follow the stored order: entries 1, 4, 3 and 2 are written in turn. Area
      // and moment of inertia bypass the helper because they need their own units and factors.
      dimension("- Section Perimeter, Ls (", 4);
      out.L128(std::string("- Section Area, Ab ") + (src.Si ? "(m^2)" : "(in^2)") + ": " +
               ReportNumber(p.Dimensions(3) * u.AreaToDisplay, kNumber));
      out.L128(std::string("- Moment Inertia, I ") + (src.Si ? "(m^4)" : "(in^4)") + ": " +
               ReportNumber(p.Dimensions(2) * u.SecondMomentToDisplay, kNumber));
      break;
    default: break;
  }
  out.L128(std::string("- Elastic Modulus ") + (src.Si ? "(kPa)" : "(psf)") + ": " +
           ReportNumber(p.ElasticModulus * u.StressToDisplay, kNumber));
  out.L128("- Poisson's Ratio: " + ReportNumber(p.PoissonsRatio, kNumber));
}

}  // namespace

void WritePileSectionSection(RecordWriter& out, const ReportSource& src) {
  const ModelStore& s = src.Store;
  WriteHeadingBlock(out, "Pile Section Input", true);
  // Clamping keeps the 1-based index within the table even if the stored count is negative or too
  // large.
  const int sections = std::clamp(s.Sections.Count, 0, kMaxSections);
  for (int k = 1; k <= sections; ++k) {
    const PileSection& p = s.Sections(k);
    out.L128("Pile Section No: " + ReportInteger(k, "(I4)"));
    out.B128();
    // A section of unknown kind keeps its number line and its bending option but gets no name,
    // dimensions or material values.
    if (KindName(p.Kind) != nullptr) WriteSectionLines(out, p, src);
    // An option outside 1..3 adds no line.
    switch (p.BendingStiffnessOption) {
      case 1: out.L128("- Bending Option: Elastic Bending Stiffness"); break;
      case 2: out.L128("- Bending Option: Plastic Bending Moment"); break;
      case 3: out.L128("- Bending Option: Nonlinear Moment Curvature Curve"); break;
      default: break;
    }
    out.L128("");
  }
  // The site values are written once, after all sections. The level is a length and is converted;
  // the two angles are in degrees under both unit systems.
  out.L128(std::string("Pile Top Level ") + (src.Si ? "(m)" : "(ft)") + ": " +
           ReportNumber(s.Site.PileTopLevel * src.Units.LengthToDisplay, kNumber));
  out.L128("Pile Batter (deg): " + ReportNumber(s.Site.PileBatter, kNumber));
  out.L128("Ground Surface Slope (deg): " + ReportNumber(s.Site.GroundSlope, kNumber));
  out.L128("");
}

// Writes one block per load case. The small writers below each produce one line, and the switch on
// the condition picks which of them run and in what order. They are rebuilt on each pass because
// they refer to that pass's load case.
void WritePileLoadSection(RecordWriter& out, const ReportSource& src) {
  const ModelStore& s = src.Store;
  const UnitTable& u = src.Units;
  const bool si = src.Si;
  WriteHeadingBlock(out, "Pile Load Input", true);
  const int cases = std::clamp(s.LoadCases.Count, 0, kMaxLoadCases);
  for (int c = 1; c <= cases; ++c) {
    const LoadCase& lc = s.LoadCases(c);
    const auto vertical = [&] {
      out.L128(std::string("- Vertical Load ") + (si ? "(kN)" : "(kip)") + ": " +
               ReportNumber(lc.AxialLoad * u.ForceToDisplay, kNumber));
    };
    const auto horizontal = [&] {
      out.L128(std::string("- Horizontal Load ") + (si ? "(kN)" : "(kip)") + ": " +
               ReportNumber(lc.ShearOrDeflection * u.ForceToDisplay, kNumber));
    };
    // Reads the same field as the horizontal load, but as a length. Only the condition tells which
    // meaning holds, so pairing the wrong writer with a condition would apply the wrong factor and
    // unit.
    const auto deflection = [&] {
      out.L128(std::string("- Deflection ") + (si ? "(m)" : "(ft)") + ": " +
               ReportNumber(lc.ShearOrDeflection * u.LengthToDisplay, kNumber));
    };
    const auto moment = [&] {
      out.L128(std::string("- Bending Moment ") + (si ? "(kN.m)" : "(kip.ft)") + ": " +
               ReportNumber(lc.MomentOrRotation * u.MomentToDisplay, kNumber));
    };
    // A radian has no dimension, so moment per radian converts with the plain moment factor.
    const auto spring = [&] {
      out.L128(std::string("- Rotational Spring ") + (si ? "(kN.m/rad)" : "(kip.ft/rad)") + ": " +
               ReportNumber(lc.RotationalSpring * u.MomentToDisplay, kNumber));
    };
    // Shares its field with the moment; radians need no factor.
    const auto rotation = [&] {
      out.L128("- Rotation (rad): " + ReportNumber(lc.MomentOrRotation, kNumber));
    };
    const auto cycle = [&] {
      out.L128("- Load Cycle Number : " + ReportInteger(lc.LoadCycleNumber, "(I6)"));
    };
    out.L128("Load Case: " + ReportInteger(c, "(I4)"));
    out.B128();
    switch (lc.Condition) {
      case 1:
        out.L128("- Pile Head Load Option: Free Pile Head");
        vertical();
        horizontal();
        moment();
        cycle();
        break;
      // No moment line is written for this condition.
      case 2:
        out.L128("- Pile Head Load Option: Rigid Pile Head");
        vertical();
        horizontal();
        cycle();
        break;
      case 3:
        out.L128("- Pile Head Load Option: Partially Restrained Pile Head");
        vertical();
        horizontal();
        moment();
        spring();
        cycle();
        break;
      // From here on the shared first field is a deflection; condition 5 also reads the second one
      // as a rotation.
      case 4:
        out.L128("- Pile Head Load Option: Specified Deflection and Moment");
        vertical();
        deflection();
        moment();
        cycle();
        break;
      case 5:
        out.L128("- Pile Head Load Option: Specified Deflection and Rotation");
        vertical();
        deflection();
        rotation();
        cycle();
        break;
      // An unknown condition leaves only the case number and the blank lines.
      default: break;
    }
    out.B128();
  }
}

}  // namespace quelmar
