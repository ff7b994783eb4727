#pragma once
// Builder of the calculation trace of an ultimate-resistance routine: the
// heading, two carriage returns, then one line per value separated by single
// carriage returns, each value converted to display units and written with a
// fixed edit descriptor; the whole cut or blank-padded to 1024 characters.
#include <string>
#include <string_view>

#include "pycurves/py_types.h"

namespace quelmar {

struct UnitTable;

// A unit table that tells the trace builder to write nothing. The node
// set-up of a run and the equivalent-depth search need only the numbers of
// an ultimate-resistance call, and formatting the trace costs far more than
// the arithmetic; passing this table keeps the numbers and skips the text.
const UnitTable& NoTraceUnits();

// The quantity of a trace value: its unit label and to-display factor.
enum class TraceQuantity { Length, UnitWeight, Stress, ForcePerLength };

class PuTraceBuilder {
 public:
  PuTraceBuilder(const UnitTable& units, std::string_view heading);

  // "<label><unit label>) = <value>": label ends with "(", value in SI.
  void AddValue(std::string_view label, TraceQuantity quantity, double siValue,
                std::string_view format = "(F15.5)");
  // "<label><unit label><closing><value>", for lines whose closing text is
  // longer than ") = " (e.g. ") for 10% Pile Diameter = ").
  void AddValueClosed(std::string_view label, TraceQuantity quantity, std::string_view closing,
                      double siValue, std::string_view format = "(F15.5)");
  // "<label><value>": label ends with "= ", value written as it is.
  void AddNumber(std::string_view label, double value, std::string_view format = "(F15.5)");
  // "<label><value>" with the value converted to display units but no unit
  // label shown.
  void AddConvertedNumber(std::string_view label, TraceQuantity quantity, double siValue,
                          std::string_view format = "(F15.5)");
  // "<label><integer>", the integer written with "(I5)".
  void AddInteger(std::string_view label, int value);
  // A line of text alone.
  void AddText(std::string_view text);

  // The text so far (not cut).
  const std::string& Text() const { return text_; }
  // Writes the text into the trace, cut at 1024 and blank-padded.
  void WriteTo(PyCalculationTrace& trace) const;

 private:
  void StartLine();
  double Factor(TraceQuantity quantity) const;
  std::string Label(TraceQuantity quantity) const;
  static std::string FormatReal(double value, std::string_view format);

  const UnitTable& units_;
  bool enabled_;
  std::string text_;
  bool firstLine_ = true;
};

// The three lines most traces open with: calculation depth, average
// effective unit weight, effective vertical stress.
void AddCommonTraceLines(PuTraceBuilder& trace, const UltimateResistanceInputs& in);

}  // namespace quelmar
