/*
 * Builds the report in memory and then saves it. ComposeTextReport packs the store, the units and
 * the unit system flag into one ReportSource and hands it, with one RecordWriter, to the section
 * writers; the order of those calls is the order of the sections in the file. Lengths, weights and
 * pressures are multiplied by a UnitTable factor just before they are formatted with a descriptor
 * such as (F12.3). WriteTextReport asks ReportRefusal first and composes nothing when that returns
 * a message.
 */
#include "reports/core/text_report.h"

#include <algorithm>

#include "kit/base/cp1252.h"
#include "kit/base/number_text.h"
#include "kit/base/trim_text.h"
#include "model/project_paths.h"
#include "model/text_helpers.h"
#include "reports/core/record_writer.h"
#include "reports/core/report_checks.h"
#include "reports/core/report_sections.h"
#include "reports/core/wrapped_text.h"
#include "views/core/written_numbers.h"

namespace quelmar {

namespace {

// Only 1 counts as on; 0 and other values such as 2 or -1 read "Off".
std::string OnOff(int flag) { return flag == 1 ? "On" : "Off"; }

// A density outside 1 to 5 gives an empty name, so the report line then ends after its label.
std::string MeshDensityName(int density) {
  switch (density) {
    case 1: return "Very Coarse";
    case 2: return "Coarse";
    case 3: return "Medium";
    case 4: return "Fine";
    case 5: return "Very Fine";
    default: return {};
  }
}

std::string Trim(std::string_view s) { return std::string(TrimBlanks(s)); }

}  // namespace

std::string ReportNumber(double value, std::string_view descriptor) {
  return WrittenNumber(value, descriptor);
}

// Blanks around the number are trimmed, so a descriptor's width does not pad the text that follows
// a label.
std::string ReportInteger(long long value, std::string_view descriptor) {
  return Trim(IntegerToString(value, descriptor));
}

// Text that is too long loses its left end: "12345" in width 3 gives "345", while "7" gives two
// blanks and "7". A negative width counts as 0 and gives an empty text.
std::string ReportRightCell(std::string_view text, int width) {
  const std::size_t w = width < 0 ? 0 : static_cast<std::size_t>(width);
  if (text.size() >= w) return std::string(text.substr(text.size() - w));
  return std::string(w - text.size(), ' ') + std::string(text);
}

// `blankL128` chooses which RecordWriter call writes the blank record under the heading; the
// sections in this file pass false.
void WriteHeadingBlock(RecordWriter& out, std::string_view heading, bool blankL128) {
  const std::string stars(94, '*');
  out.L128(stars);
  out.L128(heading);
  out.L128(stars);
  if (blankL128) {
    out.L128("");
  } else {
    out.B128();
  }
}

void WriteBannerSection(RecordWriter& out, std::string_view programName) {
  const std::string equals(94, '=');
  out.L128(equals);
  out.L128("Program: " + Trim(programName));
  out.L128("");
  out.L128(equals);
  out.B128();
}

// Date and time are the texts held in the title block, not the moment the report is written.
void WriteProjectTitleSection(RecordWriter& out, const ReportSource& src) {
  const ProjectTitleBlock& t = src.Store.TitleBlock;
  WriteHeadingBlock(out, "Project Title Information", false);
  out.L128("Job Number: " + Trim(t.JobNumber.View()));
  out.L128("Designed by: " + Trim(t.DesignEngineer.View()));
  out.L128("Date: " + Trim(t.Date.View()));
  out.L128("Time: " + Trim(t.CreationTime.View()));
  out.L128("Client: " + Trim(t.Client.View()));
  out.L128("Project Name: " + Trim(t.Title.View()));
  // The first 512 characters of the description on lines of 90, its line
  // breaks as blanks.
  FixedText<512> description = TrimBlanks(t.Description.View().substr(0, 512));
  // This has to come before the wrapping, which breaks only at ' ': a line break left in the text
  // would be copied into the middle of a report line.
  NormaliseTextToAscii(description);
  // A blank description writes nothing here, not even its label; the blank record after it is
  // written all the same.
  WriteWrappedText(out, "Description: ", description.View(), 90);
  out.B128();
}

void WriteAnalysisOptionsSection(RecordWriter& out, const ReportSource& src) {
  const ModelStore& s = src.Store;
  const AnalysisOptions& o = s.Options;
  const std::string length = FileUnitLabel(src.Units.LengthLabel);
  const double toLength = src.Units.LengthToDisplay;
  WriteHeadingBlock(out, "Analysis Options", false);
  // Any data source other than 1 is reported as a CPT file.
  out.L128(o.SoilDataSource == 1 ? "Analysis Option: Use soil layers input by users"
                                 : "Analysis Option: Use CPT file imported by users");
  // Mode 1 names the density chosen; any other mode shows the element count, which the next line
  // then repeats.
  out.L128("Automatic Mesh Generation: " + (o.MeshGenerationMode == 1
                                                ? MeshDensityName(o.MeshDensity)
                                                : ReportInteger(o.PileElementCount, "(I3)")));
  out.L128("Number of pile elements: " + ReportInteger(o.PileElementCount, "(I3)"));
  // A pile of n elements in a row has n + 1 nodes, so 20 elements give 21. The 1LL makes the sum a
  // long long, which cannot overflow at the largest int.
  out.L128("Number of pile nodes: " + ReportInteger(o.PileElementCount + 1LL, "(I3)"));
  // The mesh's own range: the options dialog's copy is 0 until it is opened.
  out.L128("Minimum Element Length (" + length +
           "): " + ReportNumber(s.MinElementLength * toLength, "(F12.3)"));
  out.L128("Maximum Element Length (" + length +
           "): " + ReportNumber(s.MaxElementLength * toLength, "(F12.3)"));
  out.L128("Run Strength Reduction Analysis: " + OnOff(s.Special.RunStrengthReduction));
  out.L128("Run Pushover Analysis: " + OnOff(s.Special.RunPushover));
  out.L128("Run Pile Length Variation Analysis: " + OnOff(s.Special.RunLengthVariation));
  out.L128("Design Approach with Partial Factors: " +
           OnOff(s.DesignApproaches.DesignApproachEnabled));
  out.L128("Maximum number of load steps: " + ReportInteger(o.MaxLoadSteps, "(I5)"));
  out.L128("Maximum number of iterations for each step: " +
           ReportInteger(o.MaxIterationsPerStep, "(I5)"));
  out.L128("Maximum deflection (" + length +
           "): " + ReportNumber(o.MaxDeflection * toLength, "(F12.3)"));
  // The tolerance and the initial load step are written as stored, without a unit factor.
  out.L128("Convergence Tolerance: " + ReportNumber(o.ConvergenceTolerance, "(F12.5)"));
  out.L128("Initial load step: " + ReportNumber(o.InitialLoadStep, "(F12.5)"));
  out.B128();
}

void WriteCptDataSection(RecordWriter& out, const ReportSource& src) {
  const ModelStore& s = src.Store;
  const UnitTable& u = src.Units;
  WriteHeadingBlock(out, "Cone Penetration Testing Data", false);
  // The clamp keeps k within the 1-based table: a negative count reads as 0, one above the limit
  // as kMaxCptSoundings.
  const int soundings = std::clamp(s.CptSoundings.Count, 0, kMaxCptSoundings);
  if (soundings == 0) out.L128("No cone penetration testing (CPT) data are used");
  // Both calls need the same descriptor, because whether a value is written as zero depends on its
  // decimals: -0.00001 rounds to zero at four. The 13 characters of the number fit the 15 of the
  // column headings.
  const auto cell = [](double v) {
    return ReportLeftCell(IDoubleToString(UnsignedIfWrittenZero(v, "(F13.4)"), "(F13.4)"), 15);
  };
  for (int k = 1; k <= soundings; ++k) {
    const CptSounding& c = s.CptSoundings(k);
    // Settings are paired with soundings by index, so both tables must keep the same order.
    const CptSoundingSetting& setting = s.CptSettings(k);
    out.L128("CPT file name: " + Trim(c.FileName.View()));
    out.B128();
    out.L160(ReportLeftCell("Depth", 15) + ReportLeftCell("qc", 15) + ReportLeftCell("fs", 15) +
             ReportLeftCell("u2", 15));
    // The unit names are fixed texts chosen by `Si`, while the numbers are scaled by the UnitTable
    // factors. Both must describe the same unit system, so a change to a factor needs a change
    // here too.
    if (src.Si) {
      out.L160(ReportLeftCell("(m)", 15) + ReportLeftCell("(MPa)", 15) +
               ReportLeftCell("(kPa)", 15) + ReportLeftCell("(kPa)", 15));
    } else {
      out.L160(ReportLeftCell("(ft)", 15) + ReportLeftCell("(tsf)", 15) +
               ReportLeftCell("(psi)", 15) + ReportLeftCell("(psi)", 15));
    }
    // Clamped for the same reason as the soundings; a sounding without readings still gets its
    // column headings and its settings.
    const int readings = std::clamp(c.ReadingCount, 0, kMaxCptReadings);
    for (int j = 1; j <= readings; ++j) {
      out.L160(cell(c.Depth(j) * u.LengthToDisplay) + cell(c.Qc(j) * u.ConeResistanceToDisplay) +
               cell(c.Fs(j) * u.SleeveFrictionToDisplay) + cell(c.U2(j) * u.PorePressureToDisplay));
    }
    out.B128();
    const std::string weight = src.Si ? "(kN/m^3)" : "(pcf)";
    // Outside SI this pressure is in psf and goes through StressToDisplay, whereas fs and u2 above
    // are in psi with factors of their own, so the factors are not interchangeable.
    const std::string pressure = src.Si ? "(kPa)" : "(psf)";
    out.L160("Soil unit weight " + weight + ": " +
             cell(setting.SoilUnitWeight * u.UnitWeightToDisplay));
    out.L160("Water unit weight " + weight + ": " +
             cell(setting.WaterUnitWeight * u.UnitWeightToDisplay));
    out.L160("Atmosphere pressure " + pressure + ": " +
             cell(setting.AtmosphericPressure * u.StressToDisplay));
    out.L160("Cone factor, Nkt: " + cell(setting.Nkt));
  }
  out.B128();
}

void WriteSoilLayerSection(RecordWriter& out, const ReportSource& src) {
  const ModelStore& s = src.Store;
  const std::string length = FileUnitLabel(src.Units.LengthLabel);
  WriteHeadingBlock(out, "Soil Layer Thickness Input", false);
  // Columns are parted by tabs as well as padded to 5, 15 and 50 characters; the rows below must
  // use the same widths to stay in line.
  out.L128(ReportLeftCell("No", 5) + "\t" + ReportLeftCell("Thickness (" + length + ")", 15) +
           "\t" + ReportLeftCell("Layer Name", 50));
  const int layers = std::clamp(s.Layers.Count, 0, kMaxLayers);
  for (int i = 1; i <= layers; ++i) {
    const SoilLayer& layer = s.Layers(i);
    std::string name;
    // MaterialSet is a 1-based index into the material table. A layer whose index is out of range,
    // such as 0, keeps its row and number but gets a blank name, and the table is not read outside
    // its bounds.
    if (layer.MaterialSet >= 1 && layer.MaterialSet <= kMaxMaterialSets) {
      name = s.MaterialSets(layer.MaterialSet).Name.Trimmed();
    }
    // The thickness is formatted first and then padded to its cell; a name longer than 50
    // characters is cut to its first 50.
    out.L128(
        ReportLeftCell(IntegerToString(i, "(I5)"), 5) + "\t" +
        ReportLeftCell(ReportNumber(layer.Thickness * src.Units.LengthToDisplay, "(F15.3)"), 15) +
        "\t" + ReportLeftCell(name.substr(0, std::min<std::size_t>(name.size(), 50)), 50));
  }
  out.B128();
  out.L128("Water Table Depth (" + length +
           "): " + ReportNumber(s.Site.WaterTableDepth * src.Units.LengthToDisplay, "(F15.4)"));
  out.B128();
}

std::string ComposeTextReport(const ModelStore& store, const UnitTable& units,
                              std::string_view programName) {
  // Unit system 1 selects the SI labels, any other value the foot and pound ones.
  const ReportSource src{store, units, store.Options.UnitSystem == 1};
  RecordWriter out;
  WriteBannerSection(out, programName);
  WriteProjectTitleSection(out, src);
  WriteAnalysisOptionsSection(out, src);
  WriteCptDataSection(out, src);
  WriteSoilLayerSection(out, src);
  WritePyParameterSection(out, src);
  WritePileSectionSection(out, src);
  WritePileLoadSection(out, src);
  WriteAnalysisResultsSection(out, src);
  return out.Bytes();
}

// On refusal the outcome has its message but an empty File, as the path is set only after the
// check. After a failed save File is set and Written stays false.
TextReportOutcome WriteTextReport(const ModelStore& store, const UnitTable& units,
                                  std::string_view programName,
                                  const std::filesystem::path& projectFile) {
  TextReportOutcome outcome;
  // Set ahead of the checks so that each failure below already has its title; a successful save
  // clears it again.
  outcome.MessageTitle = kTextReportTitle;
  // An empty refusal also leaves MessageText empty, which is what a successful save returns.
  outcome.MessageText = ReportRefusal(store, projectFile);
  if (!outcome.MessageText.empty()) return outcome;
  outcome.File = ProjectFileWithSuffix(projectFile, ".txt");
  // The whole report is composed before SaveTextFile is entered, so no file is touched while
  // sections are still being built.
  const TextFileSave save =
      SaveTextFile(outcome.File, ComposeTextReport(store, units, programName));
  outcome.Written = save.Saved;
  if (save.Saved) {
    outcome.MessageTitle.clear();
  } else if (!save.Created) {
    // A file that could not be created is told apart from one that failed later; only the later
    // failure passes on the reason from the save.
    outcome.MessageText = "You have no right to create a new file in the current path of " +
                          KitTextFromPath(outcome.File);
  } else {
    outcome.MessageText = "The report " + KitTextFromPath(outcome.File) +
                          " could not be written: " + save.Reason +
                          ". Any earlier report is left as it was.";
  }
  return outcome;
}

}  // namespace quelmar
