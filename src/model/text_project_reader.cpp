/*
 * Turns a text project file into model values in stages. ReadWholeFile loads the bytes,
 * TextRecordScanner cuts them into records, TextProjectTextSource parses the fixed-width fields,
 * ReadTextProjectItems collects them in a TextProjectData, and ApplyTextProjectData copies that
 * into the ModelStore. The item source remembers its first failure and lets later calls do
 * nothing, so the reading code makes runs of unchecked calls and tests for failure before a value
 * sets a size or picks a branch. The store takes no value until the whole text has parsed; it is
 * then checked as a model, and a failure at either stage puts it back to the defaults.
 */
#include "model/text_project_reader.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "kit/base/binary_file.h"
#include "kit/base/cp1252.h"
#include "kit/base/trim_text.h"
#include "model/model_value_check.h"

namespace quelmar {

// ---------------------------------------------------------------- fields

bool ParseFortranInteger(std::string_view field, int& value) {
  // A 64-bit magnitude can hold 2147483648, which fits an int only once a minus sign is applied.
  long long magnitude = 0;
  bool negative = false;
  bool signSeen = false;
  bool digitSeen = false;
  for (char c : field) {
    if (c == ' ') continue;
    // One sign is taken, and only before the first digit; blanks may stand between, so "- 1 2"
    // reads as -12.
    if ((c == '+' || c == '-') && !signSeen && !digitSeen) {
      signSeen = true;
      negative = c == '-';
      continue;
    }
    if (c < '0' || c > '9') return false;
    digitSeen = true;
    magnitude = magnitude * 10 + (c - '0');
    // Testing after each digit keeps the product small: at most 2147483648 * 10 + 9 is ever
    // formed, so a long run of digits cannot overflow.
    if (magnitude > 2147483648LL) return false;
  }
  // A lone sign is refused, while an empty or all-blank field has neither flag set and goes on to
  // give 0.
  if (signSeen && !digitSeen) return false;
  const long long v = negative ? -magnitude : magnitude;
  // Of the magnitudes let through above, only +2147483648 stops here; -2147483648 is a valid int.
  if (v > std::numeric_limits<int>::max()) return false;
  value = static_cast<int>(v);
  return true;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// NaN and infinities as the edit descriptors write them (and their longer
// spellings); false for anything else.
bool ParseSpecialReal(std::string_view s, double& value) {
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  std::string lower;
  for (char c : s) lower += Lower(c);
  // A sign before "nan" is accepted but has no effect on the value.
  if (lower == "nan") {
    value = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  if (lower == "inf" || lower == "infinity") {
    value = negative ? -std::numeric_limits<double>::infinity()
                     : std::numeric_limits<double>::infinity();
    return true;
  }
  return false;
}

}  // namespace

// Rebuilds the field as a plain decimal text for std::from_chars, which does not depend on the
// locale and takes no leading plus, so the sign is kept apart. Implied decimals are taken off the
// exponent even when one is written: "15E2" with 14 becomes "15e-12", that is 1.5E-11. `value` is
// set only on success.
bool ParseFortranReal(std::string_view field, int impliedDecimals, double& value) {
  std::string s;
  for (char c : field)
    if (c != ' ') s += c;
  if (s.empty()) {
    value = 0.0;
    return true;
  }
  // Has to come before the digit scan, which would stop at the first letter of "nan" or "inf" with
  // no digit collected and refuse the field.
  if (ParseSpecialReal(s, value)) return true;

  std::size_t i = 0;
  bool negative = false;
  if (s[i] == '+' || s[i] == '-') {
    negative = s[i] == '-';
    ++i;
  }
  std::string whole, fraction;
  bool point = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    // Digits go to one of two strings depending on whether the point has been passed. A second
    // point ends the loop and is then refused as the start of an exponent.
    if (IsDigit(c)) {
      (point ? fraction : whole) += c;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  // Digits on one side of the point are enough: "5." and ".5" pass, "." and "+" do not.
  if (whole.empty() && fraction.empty()) return false;

  long long exponent = 0;
  if (i < s.size()) {
    const char c = Lower(s[i]);
    // An exponent letter is stepped over here, but a bare sign is left in place for the sign test
    // below, so "1.5E-300" and "1.5-300" take the same path from there on.
    if (c == 'e' || c == 'd' || c == 'q') {
      ++i;
    } else if (c != '+' && c != '-') {
      return false;
    }
    bool exponentNegative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
      exponentNegative = s[i] == '-';
      ++i;
    }
    // An exponent that was begun needs at least one digit: "1.5E" and "1.5E+" are refused.
    if (i == s.size()) return false;
    for (; i < s.size(); ++i) {
      if (!IsDigit(s[i])) return false;
      exponent = exponent * 10 + (s[i] - '0');
      // The cap also keeps `exponent` from overflowing on a long run of digits.
      if (exponent > 100000) exponent = 100000;  // far beyond any double either way
    }
    if (exponentNegative) exponent = -exponent;
  }
  // Without a point the descriptor's decimals are implied.
  if (!point) exponent -= impliedDecimals;

  // The text always starts with a digit: ".5" becomes "0.5e0".
  std::string number = whole.empty() ? "0" : whole;
  if (!fraction.empty()) number += "." + fraction;
  number += "e" + std::to_string(exponent);
  double x = 0.0;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), x);
  if (ec == std::errc::result_out_of_range) {
    // std::from_chars reports too large and too small with the same code and leaves x unset, so
    // the exponent chooses between them: "1.0E400" is refused, "1.0E-400" becomes 0.
    if (exponent >= 0) return false;  // beyond the largest double
    x = 0.0;                          // below the smallest
  } else if (ec != std::errc() || end != number.data() + number.size()) {
    return false;
  }
  value = negative ? -x : x;
  return true;
}

// ---------------------------------------------------------------- records

std::size_t TextRecordScanner::PastLineEnd(std::size_t at) const {
  // The end of the text closes a field as well, so a last line without a line feed is accepted. A
  // CR with no LF after it does not count as a line end.
  if (at == text_.size()) return at;
  if (text_[at] == '\n') return at + 1;
  if (text_[at] == '\r' && at + 1 < text_.size() && text_[at + 1] == '\n') return at + 2;
  return std::string_view::npos;
}

bool TextRecordScanner::NextRecord(std::string_view& record) {
  // When the text ends with a line feed, the position is already at the end after the last record,
  // so no extra empty record follows.
  if (position_ >= text_.size()) return false;
  const std::size_t lineFeed = text_.find('\n', position_);
  const std::size_t end = lineFeed == std::string_view::npos ? text_.size() : lineFeed;
  std::size_t stop = end;
  // The comparison with position_ keeps an empty record from looking at the byte before it, which
  // belongs to the previous line.
  if (stop > position_ && text_[stop - 1] == '\r') --stop;
  record = text_.substr(position_, stop - position_);
  position_ = lineFeed == std::string_view::npos ? text_.size() : lineFeed + 1;
  ++records_;
  return true;
}

// Chooses between two readings of the field. With length 5, "AB\r\nC\r\n" has a line end right
// after its fifth character, so the field is "AB\r\nC" and the position moves past the last LF. In
// "AB\r\nCDE\r\n" the character after the fifth is "D", so the field is "AB" padded with three
// blanks and "CDE" stays as the next record.
bool TextRecordScanner::NextTextField(int length, std::string& field) {
  if (position_ >= text_.size() || length < 0) return false;
  const auto n = static_cast<std::size_t>(length);
  const std::size_t lineFeed = text_.find('\n', position_);
  std::size_t stop = lineFeed == std::string_view::npos ? text_.size() : lineFeed;
  if (stop > position_ && text_[stop - 1] == '\r') --stop;
  // A line end inside the field: when the whole field is there and a line
  // end closes it, the line ends inside belong to the text.
  if (stop - position_ < n && text_.size() - position_ >= n) {
    // The condition above guarantees that position_ + n is no larger than the text size, as
    // PastLineEnd needs before it indexes the text.
    const std::size_t past = PastLineEnd(position_ + n);
    if (past != std::string_view::npos) {
      field.assign(text_.substr(position_, n));
      position_ = past;
      // A field spread over several lines counts as one record, so the numbers in failure messages
      // count records, not lines.
      ++records_;
      return true;
    }
  }
  std::string_view record;
  // The result can be ignored, since the test at the top has already made sure that text is left.
  NextRecord(record);
  field.assign(record.substr(0, record.size() < n ? record.size() : n));
  field.resize(n, ' ');
  return true;
}

namespace {

// The empty result for a start beyond the record matters twice: substr would throw there, and an
// empty field parses as 0, so a record cut short gives zeros for its missing values. A field
// partly inside the record is shortened to what is there.
std::string_view FieldOf(std::string_view record, std::size_t start, int width) {
  if (start >= record.size()) return {};
  return record.substr(start, static_cast<std::size_t>(width));
}

}  // namespace

// Shared entry of the calls that read one record. After a failure it consumes nothing, so the
// position and record number stay at the place of the first fault.
bool TextProjectTextSource::Record(std::string_view& record, std::string_view what) {
  if (Failed()) return false;
  if (!scanner_.NextRecord(record))
    return Fail("the file ends before the " + std::string(what) + " (after record " +
                std::to_string(scanner_.RecordNumber()) + ")");
  return true;
}

bool TextProjectTextSource::FieldFail(std::string_view what, std::string_view field) {
  return Fail("record " + std::to_string(scanner_.RecordNumber()) + ", " + std::string(what) +
              ": \"" + std::string(field) + "\" is not a number of its field");
}

bool TextProjectTextSource::Header() {
  std::string_view record;
  return Record(record, "header");
}

// Consumes one record; the tag text serves only the message for a file that ends too early.
bool TextProjectTextSource::Tag(std::string_view tag) {
  std::string_view record;
  return Record(record, "tag \"" + std::string(tag) + "\"");
}

// Goes through NextTextField instead of Record, because cutting at the first line feed would split
// a text that holds line breaks and shift all records after it.
bool TextProjectTextSource::Text(int textLength, int /*binaryLength*/, std::string& text,
                                 std::string_view what) {
  if (Failed()) return false;
  if (!scanner_.NextTextField(textLength, text))
    return Fail("the file ends before the " + std::string(what) + " (after record " +
                std::to_string(scanner_.RecordNumber()) + ")");
  return true;
}

// Values stand side by side without separators, so the position moves by the full width even when
// a field is blank. Three values of width 3 are taken from columns 0, 3 and 6; anything after the
// last field is ignored. When a field is bad, the values before it have already been stored.
bool TextProjectTextSource::Integers(std::span<int> values, int width, std::string_view what) {
  std::string_view record;
  if (!Record(record, what)) return false;
  std::size_t at = 0;
  for (int& v : values) {
    const std::string_view field = FieldOf(record, at, width);
    if (!ParseFortranInteger(field, v)) return FieldFail(what, field);
    at += static_cast<std::size_t>(width);
  }
  return true;
}

bool TextProjectTextSource::Reals(std::span<double> values, std::string_view what) {
  std::string_view record;
  if (!Record(record, what)) return false;
  std::size_t at = 0;
  for (double& v : values) {
    const std::string_view field = FieldOf(record, at, kWidthReal);
    if (!ParseFortranReal(field, kRealDecimals, v)) return FieldFail(what, field);
    at += kWidthReal;
  }
  return true;
}

// The reals start right after the integer: with width 4 they are taken from columns 4, 28 and 52.
bool TextProjectTextSource::IntegerAndReals(int& value, int width, std::span<double> values,
                                            std::string_view what) {
  std::string_view record;
  if (!Record(record, what)) return false;
  std::string_view field = FieldOf(record, 0, width);
  if (!ParseFortranInteger(field, value)) return FieldFail(what, field);
  std::size_t at = static_cast<std::size_t>(width);
  for (double& v : values) {
    field = FieldOf(record, at, kWidthReal);
    if (!ParseFortranReal(field, kRealDecimals, v)) return FieldFail(what, field);
    at += kWidthReal;
  }
  return true;
}

// ---------------------------------------------------------------- items

namespace {

// Items read so far are good; a count or node number outside its range
// refuses the file.
class ItemCheck {
 public:
  ItemCheck(TextProjectItemSource& source, std::string& reason)
      : source_(source), reason_(reason) {}

  // True while every read so far succeeded.
  bool Good() {
    if (!source_.Failed()) return true;
    // A reason already set by InRange is kept; otherwise the source's own message is handed to the
    // caller.
    if (reason_.empty()) reason_ = source_.Reason();
    return false;
  }
  // Both bounds are allowed. Call it only after Good(): a failed read may leave the value at its
  // initial number, which could pass the range test or give a misleading message.
  bool InRange(int value, int lo, int hi, std::string_view what) {
    if (value >= lo && value <= hi) return true;
    reason_ = std::string(what) + " " + std::to_string(value) + " outside " + std::to_string(lo) +
              ".." + std::to_string(hi);
    return false;
  }

 private:
  TextProjectItemSource& source_;
  std::string& reason_;
};

}  // namespace

// The sequence of calls is the file format itself: moving, adding or dropping one shifts every
// later item. On false, `d` may be partly filled and is not to be applied.
bool ReadTextProjectItems(TextProjectItemSource& src, TextProjectData& d, std::string& reason) {
  // Starting afresh gives items that the file may leave out their initial values, such as a
  // p-multiplier of 1.0 or a cycle count of 0.
  d = TextProjectData{};
  reason.clear();
  ItemCheck check(src, reason);

  // Results of the single calls are dropped on purpose, since the source keeps its first failure
  // until check.Good() asks for it.
  src.Header();
  src.Tag("Title");
  src.Text(kTextTitleLength, kBinaryTitleTextLength, d.Title, "title");
  src.Text(kTextTitleFieldLength, kBinaryTitleTextLength, d.JobNumber, "job number");
  src.Text(kTextTitleFieldLength, kBinaryTitleTextLength, d.DesignEngineer, "design engineer");
  src.Text(kTextTitleFieldLength, kBinaryTitleTextLength, d.Client, "client");
  src.Text(kTextTitleFieldLength, kBinaryTitleTextLength, d.Date, "date");
  src.Text(kTextDescriptionLength, kBinaryTitleTextLength, d.Description, "description");

  src.Tag("Option");
  src.Integer(d.MaxLoadSteps, kWidthMaxLoadSteps, "maximum load steps");
  src.Integer(d.MaxIterationsPerStep, kWidthIterations, "maximum iterations per step");
  src.Real(d.MaxDeflection, "maximum deflection");
  src.Real(d.ConvergenceTolerance, "convergence tolerance");
  src.Real(d.InitialLoadStep, "initial load step");
  src.Integer(d.PileElementCount, kWidthElementCount, "pile element count");
  src.Integer(d.UnitSystem, kWidthUnitSystem, "unit system");
  if (!check.Good() || !check.InRange(d.PileElementCount, 0, kMaxElements, "pile element count"))
    return false;

  src.Tag("Pile");
  src.Integer(d.PileType, kWidthPileType, "pile type");
  src.Integer(d.SectionKind, kWidthSectionKind, "section kind");
  // The section kind decides how many values the next record holds, so a failed read must stop
  // here.
  if (!check.Good()) return false;
  d.Dimensions.assign(static_cast<std::size_t>(TextProjectDimensionCount(d.SectionKind)), 0.0);
  // Calling Reals with no values would still consume a record, so a kind without dimensions has to
  // skip the call.
  if (!d.Dimensions.empty()) src.Reals(d.Dimensions, "section dimensions");
  src.Real(d.ElasticModulus, "elastic modulus");
  src.Real(d.SecondMomentOfArea, "second moment of area");
  src.Real(d.PileLength, "pile length");
  src.Real(d.GroundSlope, "ground surface slope");
  src.Real(d.PileBatter, "pile batter");
  src.Real(d.PileTopLevel, "pile top level");
  src.Integer(d.PlasticFlag, kWidthSegmentItem, "plastic flag");
  src.Integer(d.SegmentOption, kWidthSegmentItem, "segment option");
  src.Integer(d.SegmentCount, kWidthSegmentItem, "segment count");
  if (!check.Good()) return false;
  // For other options the count is neither range-checked nor used for a size; Segments stays empty
  // and the loops below do nothing.
  if (d.SegmentOption == 1 || d.SegmentOption == 2) {
    if (!check.InRange(d.SegmentCount, 0, kMaxSections, "segment count")) return false;
    d.Segments.resize(static_cast<std::size_t>(d.SegmentCount));
  }
  if (d.SegmentOption == 2) {
    // The point counts of all segments come before the first segment record, which is why they
    // need a loop of their own.
    for (TextProjectSegment& segment : d.Segments) {
      src.Integer(segment.PointCount, kWidthSegmentItem, "moment-curvature point count");
      if (!check.Good() || !check.InRange(segment.PointCount, 0, kMaxMomentCurvaturePairs,
                                          "moment-curvature point count"))
        return false;
    }
  }
  for (TextProjectSegment& segment : d.Segments) {
    double values[2] = {};
    src.Reals(values, "segment length and plastic moment");
    segment.Length = values[0];
    segment.PlasticMoment = values[1];
    if (d.SegmentOption != 2) continue;
    // The test of src.Failed() ends the loop at the first bad point instead of adding zeros up to
    // the announced count.
    for (int j = 0; j < segment.PointCount && !src.Failed(); ++j) {
      double point[2] = {};
      src.Reals(point, "moment-curvature point");
      segment.Curvature.push_back(point[0]);
      segment.Moment.push_back(point[1]);
    }
    if (!check.Good()) return false;
  }
  src.Integer(d.HeadCondition, kWidthHeadCondition, "pile-head condition");
  if (!check.Good()) return false;
  if (d.HeadCondition == 2) src.Real(d.RotationalSpring, "rotational spring");

  src.Tag("Soil");
  int layers = 0;
  src.Integer(layers, kWidthLayerCount, "soil layer count");
  // The range test comes before the resize, as a negative count cast to size_t would ask for an
  // enormous vector.
  if (!check.Good() || !check.InRange(layers, 0, kMaxLayers, "soil layer count")) return false;
  d.Layers.resize(static_cast<std::size_t>(layers));
  // No test is needed inside this loop: after a failure the remaining calls change nothing, and
  // the check after the loading type stops the reading.
  for (TextProjectLayer& layer : d.Layers) {
    src.Text(kTextNameLength, kTextNameLength, layer.Name, "material set name");
    src.Integer(layer.UnderWater, kWidthLayerInteger, "under-water flag");
    src.Real(layer.Thickness, "layer thickness");
    src.Integer(layer.Category, kWidthLayerInteger, "soil category");
    src.Reals(layer.Parameters, "material parameters");
  }

  src.Tag("Load");
  src.Integer(d.LoadingType, kWidthLoadingType, "loading type");
  if (!check.Good()) return false;
  // The cycle count has a record only for types other than 1; reading it for type 1 would swallow
  // the pile-head load record.
  if (d.LoadingType != 1) src.Integer(d.CycleCount, kWidthCycleCount, "number of load cycles");
  src.Reals(d.HeadLoads, "pile-head load");
  src.Integer(d.DistributedOption, kWidthLoadOption, "distributed-load option");
  if (!check.Good()) return false;
  if (d.DistributedOption != 1) {
    int rows = 0;
    src.Integer(rows, kWidthRowCount, "distributed-load row count");
    if (!check.Good() || !check.InRange(rows, 0, kMaxNodeLoadRows, "distributed-load row count"))
      return false;
    d.DistributedRows.resize(static_cast<std::size_t>(rows));
    for (TextProjectLoadRow& row : d.DistributedRows) {
      src.IntegerAndReals(row.Node, kWidthRowNode, row.Values, "distributed load");
      // ApplyTextProjectData uses the node as a table index without testing it again, so this is
      // where it must be kept within 1..kMaxNodes.
      if (!check.Good() || !check.InRange(row.Node, 1, kMaxNodes, "node of a distributed load"))
        return false;
    }
  }
  src.Integer(d.GroupEffectFlag, kWidthLoadOption, "group-effect flag");
  if (!check.Good()) return false;
  if (d.GroupEffectFlag != 1) {
    // One record per layer, not one record for all of them. With flag 1 there are none and each
    // layer keeps its 1.0.
    for (TextProjectLayer& layer : d.Layers) src.Real(layer.PMultiplier, "p-multiplier");
  }

  // The writer puts this tag in every file, with or without layers.
  src.Tag("GUI");
  for (TextProjectLayer& layer : d.Layers) {
    src.Integer(layer.Colour, kWidthColour, "colour");
    src.Integers(layer.Switches, kWidthSwitch, "pane switches");
  }
  int nodes = 0;
  src.Integer(nodes, kWidthOutputNode, "p-y output node count");
  // Good() here also covers the colours and pane switches read in the loop above.
  if (!check.Good() || !check.InRange(nodes, 0, kMaxNodes, "p-y output node count")) return false;
  d.OutputNodes.assign(static_cast<std::size_t>(nodes), 0);
  for (int& node : d.OutputNodes) {
    src.Integer(node, kWidthOutputNode, "p-y output node");
    if (!check.Good() || !check.InRange(node, 1, kMaxNodes, "p-y output node")) return false;
  }
  return check.Good();
}

bool ParseTextProjectText(std::string_view text, TextProjectData& data, std::string& reason) {
  TextProjectTextSource source(text);
  return ReadTextProjectItems(source, data, reason);
}

// Expects data that ReadTextProjectItems has accepted, because counts and nodes are used as
// indices unchecked. The store's tables count from 1 and the vectors of `d` from 0, hence the
// shifts by one throughout.
void ApplyTextProjectData(const TextProjectData& d, ModelStore& s) {
  ProjectTitleBlock& title = s.TitleBlock;
  title.Title = d.Title;
  title.JobNumber = d.JobNumber;
  title.DesignEngineer = d.DesignEngineer;
  title.Client = d.Client;
  title.Date = d.Date;
  title.Description = d.Description;

  AnalysisOptions& o = s.Options;
  o.MaxLoadSteps = d.MaxLoadSteps;
  o.MaxIterationsPerStep = d.MaxIterationsPerStep;
  o.MaxDeflection = d.MaxDeflection;
  o.ConvergenceTolerance = d.ConvergenceTolerance;
  o.InitialLoadStep = d.InitialLoadStep;
  o.PileElementCount = d.PileElementCount;
  o.UnitSystem = d.UnitSystem;

  NewPileSectionDefaults& section = s.NewSection;
  s.PileType = d.PileType;
  section.Kind = d.SectionKind;
  // For kind 6 only the first value is a dimension; the second and third are perimeter and gross
  // area. A record starting 0.3, 1.2, 0.09 sets dimension 1 to 0.3, the perimeter to 1.2 and the
  // gross area to 0.09.
  if (d.SectionKind == 6 && d.Dimensions.size() == 4) {
    section.Dimensions(1) = d.Dimensions[0];
    section.Perimeter = d.Dimensions[1];
    section.GrossArea = d.Dimensions[2];
    section.SecondMomentOfArea = d.Dimensions[3];
  } else {
    // Only as many dimensions as the kind has are replaced: kind 1 sets dimension 1 and leaves the
    // other three as they were.
    for (std::size_t k = 0; k < d.Dimensions.size() && k < 4; ++k)
      section.Dimensions(static_cast<int>(k) + 1) = d.Dimensions[k];
  }
  // The pile width of the p-y tools follows dimension 1, read or kept.
  s.ModelPileDiameter = section.Dimensions(1);
  section.ElasticModulus = d.ElasticModulus;
  section.SecondMomentOfArea = d.SecondMomentOfArea;
  s.PileLength = d.PileLength;
  s.Site.GroundSlope = d.GroundSlope;
  s.Site.PileBatter = d.PileBatter;
  s.Site.PileTopLevel = d.PileTopLevel;

  LegacyModelData& legacy = s.Legacy;
  legacy.PlasticPileSectionFlag = d.PlasticFlag;
  legacy.BendingStiffnessSegmentOption = d.SegmentOption;
  legacy.BendingStiffnessSegmentCount = d.SegmentCount;
  int i = 0;
  for (const TextProjectSegment& segment : d.Segments) {
    ++i;
    PileSection& row = s.Sections(i);
    // A segment is split over two places under the same index: its length goes to the legacy
    // table, its plastic moment and curve to the pile-section row.
    legacy.BendingStiffnessSegmentLength(i) = segment.Length;
    row.PlasticMoment = segment.PlasticMoment;
    // With option 1 the row keeps the moment-curvature pairs and the pair count it had.
    if (d.SegmentOption != 2) continue;
    row.MomentCurvaturePairCount = segment.PointCount;
    // After a successful read Curvature and Moment both hold PointCount values, so one index
    // serves both; pairs beyond that count stay in the row.
    for (std::size_t j = 0; j < segment.Curvature.size(); ++j) {
      row.MomentCurvatureCurvature(static_cast<int>(j) + 1) = segment.Curvature[j];
      row.MomentCurvatureMoment(static_cast<int>(j) + 1) = segment.Moment[j];
    }
  }
  legacy.CurrentPileHeadCondition = d.HeadCondition;
  // With another condition the model's spring value is kept, as the file holds none.
  if (d.HeadCondition == 2) legacy.CurrentRotationalSpring = d.RotationalSpring;

  const int layers = static_cast<int>(d.Layers.size());
  s.Layers.Count = layers;
  for (i = 1; i <= layers; ++i) {
    const TextProjectLayer& in = d.Layers[static_cast<std::size_t>(i - 1)];
    PyMaterialSet& set = s.MaterialSets(i);
    set.Name = in.Name;
    set.SoilCategory = in.Category;
    set.Parameters = in.Parameters;
    SoilLayer& layer = s.Layers(i);
    layer.BelowWaterTable = in.UnderWater;
    layer.Thickness = in.Thickness;
    // One material per layer: layer i takes the set the file gave it.
    layer.MaterialSet = i;
  }
  if (s.MaterialSets.Count < layers) s.MaterialSets.Count = layers;

  s.ModelLoadType = d.LoadingType;
  // Type 1 leaves the model's cycle count alone rather than storing the 0 that `d` starts with.
  if (d.LoadingType != 1) s.ModelLoadCycleCount = d.CycleCount;
  s.NewLoadCase.AxialLoad = d.HeadLoads[0];
  s.NewLoadCase.ShearForce = d.HeadLoads[1];
  s.NewLoadCase.Moment = d.HeadLoads[2];

  legacy.DistributedLoadOption = d.DistributedOption;
  if (d.DistributedOption == 1) {
    legacy.DistributedLateralLoad.Fill(0.0);
    legacy.DistributedMoment.Fill(0.0);
    legacy.DistributedDisplacement.Fill(0.0);
  } else {
    legacy.DistributedLoadRowCount = static_cast<int>(d.DistributedRows.size());
    i = 0;
    for (const TextProjectLoadRow& row : d.DistributedRows) {
      ++i;
      // The node list is indexed by row, the three load tables by node. If row 2 names node 40,
      // DistributedLoadNode(2) is 40 and the loads go to entry 40. When two rows name the same
      // node, the later one wins; nodes not named keep their loads.
      legacy.DistributedLoadNode(i) = row.Node;
      legacy.DistributedLateralLoad(row.Node) = row.Values[0];
      legacy.DistributedMoment(row.Node) = row.Values[1];
      legacy.DistributedDisplacement(row.Node) = row.Values[2];
    }
  }

  s.Site.GroupEffectOption = d.GroupEffectFlag;
  if (d.GroupEffectFlag == 1) {
    // Runs over the whole table, so rows beyond the file's layers are reset too; the other branch
    // touches only the layers read.
    for (i = 1; i <= kMaxLayers; ++i) s.Layers(i).PMultiplier = 1.0;
  } else {
    for (i = 1; i <= layers; ++i)
      s.Layers(i).PMultiplier = d.Layers[static_cast<std::size_t>(i - 1)].PMultiplier;
  }

  for (i = 1; i <= layers; ++i) {
    const TextProjectLayer& in = d.Layers[static_cast<std::size_t>(i - 1)];
    s.MaterialSets(i).Colour = in.Colour;
    // The switch number is the first index and the layer the second.
    for (int k = 1; k <= 3; ++k)
      legacy.SoilLayerPaneSwitches(k, i) = in.Switches[static_cast<std::size_t>(k - 1)];
  }

  s.PyOutputNodes.Count = static_cast<int>(d.OutputNodes.size());
  i = 0;
  // The increment comes before the use, so the first node lands in entry 1.
  for (int node : d.OutputNodes) s.PyOutputNodes.Nodes(++i) = node;
}

// ---------------------------------------------------------------- files

bool ReadWholeFile(std::string_view path, std::string& bytes, std::size_t maxBytes) {
  // Cleared first, so that each failure return leaves the caller with an empty string.
  bytes.clear();
  const std::string_view trimmed = TrimBlanks(path);
  if (trimmed.empty()) return false;
  std::error_code ec;
  const std::filesystem::path file = PathFromKitText(trimmed);
  // Directories and other special files are refused here. The error_code overloads report a
  // problem through their result and `ec` instead of throwing.
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  // The limit is applied before memory is reserved for the content.
  if (ec || size > maxBytes) return false;
  const int handle = IFileOpenPath(file, kFileAccessRead);
  if (handle == -1) return false;
  bytes.resize(static_cast<std::size_t>(size));
  // An empty file counts as read without a read call. The cast to int relies on maxBytes staying
  // within the int range, as kMaxTextProjectFileBytes does.
  const bool read = size == 0 || IFileReadChar(handle, bytes.data(), static_cast<int>(size));
  IFileClose(handle);
  // A failed read may have left part of the content or filler zeros in the buffer.
  if (!read) bytes.clear();
  return read;
}

TextProjectReadResult ReadTextInputText(std::string_view text, ModelStore& store,
                                        const NewProjectServices& services) {
  TextProjectReadResult result;
  TextProjectData data;
  if (!ParseTextProjectText(text, data, result.Reason)) {
    // Nothing from the file has reached the store yet; the reset replaces whatever model it held
    // before the call.
    ResetModelToDefaults(store, services);
    result.Status = TextProjectReadStatus::kRefused;
    result.Refusal = ProjectFileMessage::kCannotReadVersion;
    return result;
  }
  // The check that follows works on a whole ModelStore, so the values have to go in first and be
  // taken out again by a reset if it finds a problem.
  ApplyTextProjectData(data, store);
  // What the project reader refuses (a number that is not finite, a value
  // its rule keeps out of every file) is refused here too: saved, it would
  // make a project that never opens again.
  const ModelValueProblem problem = FindImpossibleModelValue(store);
  if (problem.Found()) {
    ResetModelToDefaults(store, services);
    result.Status = TextProjectReadStatus::kRefused;
    result.Refusal = ProjectFileMessage::kCannotReadFile;
    result.Reason = problem.Sentence();
    return result;
  }
  result.Status = TextProjectReadStatus::kDone;
  return result;
}

TextProjectReadResult ReadTextInputFileLegacy(std::string_view path, ModelStore& store,
                                              const NewProjectServices& services) {
  std::string text;
  if (!ReadWholeFile(path, text, kMaxTextProjectFileBytes)) {
    // A file that cannot be loaded also costs the caller the current model, as a refused one does;
    // only the status and message differ.
    ResetModelToDefaults(store, services);
    TextProjectReadResult result;
    result.Status = TextProjectReadStatus::kCannotOpen;
    result.Refusal = ProjectFileMessage::kCannotOpen;
    result.Reason = "the file cannot be opened or read, or is too large";
    return result;
  }
  return ReadTextInputText(text, store, services);
}

}  // namespace quelmar
