/*
 * Collects the text that explains an ultimate-resistance calculation, one labelled value per line
 * in display units. The constructor decides once, from the address of the unit table, whether the
 * builder writes at all. The Add calls then append to one growing string in the order they are
 * made, and WriteTo copies that string into the caller's trace, so it belongs after the last of
 * them.
 */
#include "pycurves/pu_trace.h"

#include "kit/base/number_text.h"
#include "kit/base/trim_text.h"
#include "model/unit_table.h"

namespace quelmar {

namespace {
constexpr char kLineBreak = '\r';
// Formatting scratch texts are 256 characters, as every trace number is.
constexpr int kScratchLength = 256;
}  // namespace

// The table is recognised by its address, not by its contents: a copy of it would switch tracing
// back on. The function-local static gives one object for the whole program.
const UnitTable& NoTraceUnits() {
  static const UnitTable kNoTrace{};
  return kNoTrace;
}

// Only a reference to the table is kept, so the table must outlive the builder.
PuTraceBuilder::PuTraceBuilder(const UnitTable& units, std::string_view heading)
    : units_(units), enabled_(&units != &NoTraceUnits()) {
  if (!enabled_) return;
  text_ = heading;
  text_ += kLineBreak;
  text_ += kLineBreak;
}

// The break goes in front of each line but the first, so none trails the last line and the first
// value directly follows the heading's two breaks.
void PuTraceBuilder::StartLine() {
  if (!firstLine_) text_ += kLineBreak;
  firstLine_ = false;
}

double PuTraceBuilder::Factor(TraceQuantity quantity) const {
  switch (quantity) {
    case TraceQuantity::Length: return units_.LengthToDisplay;
    case TraceQuantity::UnitWeight: return units_.UnitWeightToDisplay;
    case TraceQuantity::Stress: return units_.StressToDisplay;
    case TraceQuantity::ForcePerLength: return units_.LineLoadToDisplay;
  }
  // Reached only by a value outside the four enumerators, which then passes unscaled.
  return 1.0;
}

std::string PuTraceBuilder::Label(TraceQuantity quantity) const {
  const UnitLabel* label = &units_.LengthLabel;
  switch (quantity) {
    case TraceQuantity::Length: label = &units_.LengthLabel; break;
    case TraceQuantity::UnitWeight: label = &units_.UnitWeightLabel; break;
    case TraceQuantity::Stress: label = &units_.StressLabel; break;
    case TraceQuantity::ForcePerLength: label = &units_.LineLoadLabel; break;
  }
  return std::string(TrimBlanks(label->View()));
}

std::string PuTraceBuilder::FormatReal(double value, std::string_view format) {
  // The descriptor pads the number to its field width, so 12.5 under (F15.5) comes as 12.50000
  // behind blanks; the trim lets it follow the label directly.
  return std::string(TrimBlanks(IDoubleToString(value, format, kScratchLength)));
}

void PuTraceBuilder::AddValue(std::string_view label, TraceQuantity quantity, double siValue,
                              std::string_view format) {
  AddValueClosed(label, quantity, ") = ", siValue, format);
}

void PuTraceBuilder::AddValueClosed(std::string_view label, TraceQuantity quantity,
                                    std::string_view closing, double siValue,
                                    std::string_view format) {
  if (!enabled_) return;
  StartLine();
  text_ += label;
  text_ += Label(quantity);
  text_ += closing;
  text_ += FormatReal(siValue * Factor(quantity), format);
}

void PuTraceBuilder::AddNumber(std::string_view label, double value, std::string_view format) {
  if (!enabled_) return;
  StartLine();
  text_ += label;
  text_ += FormatReal(value, format);
}

void PuTraceBuilder::AddConvertedNumber(std::string_view label, TraceQuantity quantity,
                                        double siValue, std::string_view format) {
  AddNumber(label, siValue * Factor(quantity), format);
}

void PuTraceBuilder::AddInteger(std::string_view label, int value) {
  if (!enabled_) return;
  StartLine();
  text_ += label;
  text_ += TrimBlanks(IntegerToString(value, "(I5)", kScratchLength));
}

void PuTraceBuilder::AddText(std::string_view text) {
  if (!enabled_) return;
  StartLine();
  text_ += text;
}

void PuTraceBuilder::WriteTo(PyCalculationTrace& trace) const {
  // FixedText cuts what does not fit and pads the rest with blanks.
  trace.Assign(text_);
}

void AddCommonTraceLines(PuTraceBuilder& trace, const UltimateResistanceInputs& in) {
  trace.AddValue("Calculation Depth (", TraceQuantity::Length, in.z);
  trace.AddValue("Average Effective Unit Weight (", TraceQuantity::UnitWeight, in.GammaAvg);
  trace.AddValue("Effective Vertical Stress (", TraceQuantity::Stress, in.SigmaV);
}

}  // namespace quelmar
