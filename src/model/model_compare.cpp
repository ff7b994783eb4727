/*
 * Compares a saved project, binary or text, with the model in the store and reports the code of
 * the first difference, or 0. The model is turned into the same plain data as the file, and each
 * format is read through its own item source, so one comparison order serves both. That order
 * decides which code is reported, and early returns keep lists of unlike shape from being walked
 * together. When everything agrees, the file's output nodes are copied into the store, so a
 * comparison can change the model.
 */
#include "model/model_compare.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "model/text_project_file.h"
#include "model/text_project_reader.h"

namespace quelmar {

namespace {

constexpr double kTolerance = 0.001;
constexpr double kSmallParameter = 1e-5;

// The items of a version-2.0 binary project file: little-endian int32 and
// float64, texts of fixed length, tags skipped by their length.
class BinaryItemSource : public TextProjectItemSource {
 public:
  explicit BinaryItemSource(std::span<const unsigned char> bytes) : bytes_(bytes) {}

  bool Header() override { return Skip(256, "header"); }
  bool Tag(std::string_view tag) override {
    return Skip(tag.size(), "tag \"" + std::string(tag) + "\"");
  }
  bool Text(int /*textLength*/, int binaryLength, std::string& text,
            std::string_view what) override {
    const auto n = static_cast<std::size_t>(binaryLength);
    if (!Take(n, what)) return false;
    text.assign(reinterpret_cast<const char*>(bytes_.data() + position_), n);
    position_ += n;
    return true;
  }
  bool Integers(std::span<int> values, int /*width*/, std::string_view what) override {
    for (int& v : values)
      if (!Int(v, what)) return false;
    return true;
  }
  bool Reals(std::span<double> values, std::string_view what) override {
    for (double& v : values)
      if (!Real(v, what)) return false;
    return true;
  }
  bool IntegerAndReals(int& value, int /*width*/, std::span<double> values,
                       std::string_view what) override {
    return Int(value, what) && Reals(values, what);
  }

 private:
  // Checks that n bytes are left without moving on; the caller reads and then advances. The
  // subtraction cannot wrap because position_ never passes the size, whereas position_ + n could
  // overflow for a huge n, such as a negative length turned into size_t.
  bool Take(std::size_t n, std::string_view what) {
    if (Failed()) return false;
    if (bytes_.size() - position_ < n)
      return Fail("the file ends inside the " + std::string(what) + " at byte " +
                  std::to_string(position_));
    return true;
  }
  bool Skip(std::size_t n, std::string_view what) {
    if (!Take(n, what)) return false;
    position_ += n;
    return true;
  }
  // Put together with shifts, so the result does not depend on the machine's byte order or on
  // alignment. The bytes 01 02 00 00 give 1 + 2 * 256 = 513.
  bool Int(int& value, std::string_view what) {
    if (!Take(4, what)) return false;
    std::uint32_t u = 0;
    for (std::size_t i = 0; i < 4; ++i)
      u |= static_cast<std::uint32_t>(bytes_[position_ + i]) << (8 * i);
    position_ += 4;
    value = static_cast<std::int32_t>(u);
    return true;
  }
  bool Real(double& value, std::string_view what) {
    if (!Take(8, what)) return false;
    std::uint64_t u = 0;
    for (std::size_t i = 0; i < 8; ++i)
      u |= static_cast<std::uint64_t>(bytes_[position_ + i]) << (8 * i);
    position_ += 8;
    value = std::bit_cast<double>(u);
    return true;
  }

  // A view only: the buffer must outlive the source.
  std::span<const unsigned char> bytes_;
  std::size_t position_ = 0;
};

bool Differs(double f, double m, double divisor) {
  // This also settles two equal infinities, whose difference is NaN and would otherwise count as
  // differing.
  if (f == m) return false;
  // Written so that a NaN on either side differs.
  return !(std::fabs(f - m) / divisor <= kTolerance);
}

// Walks the items in comparison order; the first difference is kept.
class Comparison {
 public:
  int Code() const { return code_; }
  bool Same() const { return code_ == 0; }

  void Int(int f, int m, int code) {
    if (Same() && f != m) code_ = code;
  }
  void Real(double f, double m, int code) {
    if (Same() && RealValuesDiffer(f, m)) code_ = code;
  }
  void Parameter(double f, double m, int code) {
    if (Same() && ParameterValuesDiffer(f, m)) code_ = code;
  }
  void Text(std::string_view f, std::string_view m, int code) {
    if (Same() && TextsDiffer(f, m)) code_ = code;
  }
  // A title-block text: the file's first 64 characters.
  void TitleText(std::string_view f, std::string_view m, int code) {
    Text(f.substr(0, f.size() < 64 ? f.size() : 64), m, code);
  }

 private:
  int code_ = 0;
};

ModelCompareResult CompareItems(TextProjectItemSource& source, ModelStore& store) {
  ModelCompareResult result;
  TextProjectData model, file;
  // The model comes first: if it cannot be put into file form, the source is not read at all.
  if (!ExtractTextProjectData(store, model, result.Reason)) {
    result.Status = ModelCompareStatus::kModelNotComparable;
    return result;
  }
  if (!ReadTextProjectItems(source, file, result.Reason)) {
    result.Status = ModelCompareStatus::kUnreadable;
    return result;
  }
  result.Status = ModelCompareStatus::kCompared;
  result.Code = CompareTextProjectData(file, model, store.ModelPileDiameter);
  // Output nodes take no part in the comparison, so they may differ although the code is 0; the
  // file's list then replaces the store's. Nodes counts from 1, hence the increment before use.
  if (result.Code == 0) {
    PyCurveOutputSelection& output = store.PyOutputNodes;
    output.Count = static_cast<int>(file.OutputNodes.size());
    int i = 0;
    for (int node : file.OutputNodes) output.Nodes(++i) = node;
  }
  return result;
}

ModelCompareResult CannotOpen() {
  ModelCompareResult result;
  result.Status = ModelCompareStatus::kCannotOpen;
  result.Message = std::string(kCompareCannotOpenText);
  result.Reason = "the file cannot be opened or read";
  return result;
}

}  // namespace

// The tolerance scales with the model's value, so the arguments are not interchangeable. Against
// 200 in the model, 200.1 gives 0.0005 and matches, while 200.3 gives 0.0015 and differs. A model
// value of 0 is compared absolutely, which avoids dividing by zero.
bool RealValuesDiffer(double fileValue, double modelValue) {
  const double divisor = modelValue != 0.0 ? std::fabs(modelValue) : 1.0;
  return Differs(fileValue, modelValue, divisor);
}

// Model values up to 1e-5 in magnitude are compared absolutely, not only 0. For 2e-6 in the model
// and 5e-6 in the file, the gap of 3e-6 is divided by 1 and matches, where RealValuesDiffer would
// get 1.5 and report a difference.
bool ParameterValuesDiffer(double fileValue, double modelValue) {
  const double magnitude = std::fabs(modelValue);
  return Differs(fileValue, modelValue, magnitude > kSmallParameter ? magnitude : 1.0);
}

// The shorter text is read as if padded with blanks, so "Sand" equals "Sand" followed by spaces.
// Case and leading blanks count.
bool TextsDiffer(std::string_view fileText, std::string_view modelText) {
  const std::size_t n = fileText.size() > modelText.size() ? fileText.size() : modelText.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char f = i < fileText.size() ? fileText[i] : ' ';
    const char m = i < modelText.size() ? modelText[i] : ' ';
    if (f != m) return true;
  }
  return false;
}

int CompareTextProjectData(const TextProjectData& f, const TextProjectData& m,
                           double modelPileWidth) {
  Comparison c;
  c.TitleText(f.Title, m.Title, 11);
  c.TitleText(f.JobNumber, m.JobNumber, 12);
  c.TitleText(f.DesignEngineer, m.DesignEngineer, 13);
  c.TitleText(f.Client, m.Client, 14);
  c.TitleText(f.Description, m.Description, 15);

  c.Int(f.MaxLoadSteps, m.MaxLoadSteps, 21);
  c.Int(f.MaxIterationsPerStep, m.MaxIterationsPerStep, 22);
  c.Real(f.MaxDeflection, m.MaxDeflection, 23);
  c.Real(f.ConvergenceTolerance, m.ConvergenceTolerance, 24);
  c.Real(f.InitialLoadStep, m.InitialLoadStep, 25);
  c.Int(f.PileElementCount, m.PileElementCount, 26);
  c.Int(f.UnitSystem, m.UnitSystem, 27);

  c.Int(f.PileType, m.PileType, 31);
  c.Int(f.SectionKind, m.SectionKind, 32);
  if (!c.Same()) return c.Code();
  // Equal kinds carry equally many dimensions.
  static constexpr int kDimensionCodes[4] = {33, 34, 35, 36};
  static constexpr int kUserDefinedCodes[4] = {33, 37, 38, 39};
  // Kind 6 numbers its dimensions 33, 37, 38, 39 and the other kinds 33 to 36. Both tables have
  // four entries, so a dimension list must not be longer than that.
  const int* codes = f.SectionKind == 6 ? kUserDefinedCodes : kDimensionCodes;
  for (std::size_t k = 0; k < f.Dimensions.size() && k < m.Dimensions.size(); ++k)
    c.Real(f.Dimensions[k], m.Dimensions[k], codes[k]);
  // The first dimension is checked again, here against the width passed in separately, so code 391
  // means that the dimension lists agree but this width does not.
  if (!f.Dimensions.empty()) c.Real(f.Dimensions[0], modelPileWidth, 391);
  c.Real(f.ElasticModulus, m.ElasticModulus, 392);
  c.Real(f.SecondMomentOfArea, m.SecondMomentOfArea, 39);
  c.Real(f.PileLength, m.PileLength, 393);
  c.Real(f.GroundSlope, m.GroundSlope, 394);
  c.Real(f.PileBatter, m.PileBatter, 395);
  c.Real(f.PileTopLevel, m.PileTopLevel, 396);
  c.Int(f.PlasticFlag, m.PlasticFlag, 396);
  c.Int(f.SegmentOption, m.SegmentOption, 3961);
  c.Int(f.SegmentCount, m.SegmentCount, 397);
  if (!c.Same()) return c.Code();
  // Equal options and counts: the segment lists match in length.
  const std::size_t segments =
      f.Segments.size() < m.Segments.size() ? f.Segments.size() : m.Segments.size();
  // Point counts are compared before the segment values, so a count that differs in the last
  // segment is reported ahead of a length that differs in the first.
  if (f.SegmentOption == 2) {
    for (std::size_t i = 0; i < segments; ++i)
      c.Int(f.Segments[i].PointCount, m.Segments[i].PointCount, 3971);
  }
  if (!c.Same()) return c.Code();
  for (std::size_t i = 0; i < segments; ++i) {
    const TextProjectSegment& fs = f.Segments[i];
    const TextProjectSegment& ms = m.Segments[i];
    if (f.SegmentOption == 1) {
      c.Real(fs.Length, ms.Length, 398);
      c.Real(fs.PlasticMoment, ms.PlasticMoment, 399);
      continue;
    }
    c.Real(fs.Length, ms.Length, 3981);
    c.Real(fs.PlasticMoment, ms.PlasticMoment, 3991);
    // Moment is indexed within a bound taken from Curvature, so each segment must hold at least as
    // many moments as curvatures.
    for (std::size_t j = 0; j < fs.Curvature.size() && j < ms.Curvature.size(); ++j) {
      c.Real(fs.Curvature[j], ms.Curvature[j], 3982);
      c.Real(fs.Moment[j], ms.Moment[j], 3992);
    }
  }
  c.Int(f.HeadCondition, m.HeadCondition, 3991);
  // Same() means that both sides have the same head condition, so testing the file's is enough.
  if (c.Same() && f.HeadCondition == 2) c.Real(f.RotationalSpring, m.RotationalSpring, 3992);

  c.Int(static_cast<int>(f.Layers.size()), static_cast<int>(m.Layers.size()), 41);
  // The layer loops from here on, including those for p-multipliers and colours, run to the file's
  // count and index the model with it, so unequal counts must not get past this point.
  if (!c.Same()) return c.Code();
  for (std::size_t i = 0; i < f.Layers.size(); ++i) {
    const TextProjectLayer& fl = f.Layers[i];
    const TextProjectLayer& ml = m.Layers[i];
    c.Text(fl.Name, ml.Name, 42);
    c.Int(fl.UnderWater, ml.UnderWater, 43);
    c.Real(fl.Thickness, ml.Thickness, 44);
    c.Int(fl.Category, ml.Category, 45);
    for (std::size_t k = 0; k < fl.Parameters.size(); ++k)
      c.Parameter(fl.Parameters[k], ml.Parameters[k], 46);
  }

  c.Int(f.LoadingType, m.LoadingType, 51);
  // Under loading type 1 a differing cycle count is no difference.
  if (c.Same() && f.LoadingType != 1) c.Int(f.CycleCount, m.CycleCount, 52);
  c.Real(f.HeadLoads[0], m.HeadLoads[0], 531);
  c.Real(f.HeadLoads[1], m.HeadLoads[1], 532);
  c.Real(f.HeadLoads[2], m.HeadLoads[2], 533);
  c.Int(f.DistributedOption, m.DistributedOption, 54);
  if (!c.Same()) return c.Code();
  if (f.DistributedOption != 1) {
    c.Int(static_cast<int>(f.DistributedRows.size()), static_cast<int>(m.DistributedRows.size()),
          55);
    if (!c.Same()) return c.Code();
    for (std::size_t i = 0; i < f.DistributedRows.size(); ++i) {
      const TextProjectLoadRow& fr = f.DistributedRows[i];
      const TextProjectLoadRow& mr = m.DistributedRows[i];
      c.Int(fr.Node, mr.Node, 561);
      c.Real(fr.Values[0], mr.Values[0], 562);
      c.Real(fr.Values[1], mr.Values[1], 563);
      c.Real(fr.Values[2], mr.Values[2], 564);
    }
  }
  c.Int(f.GroupEffectFlag, m.GroupEffectFlag, 57);
  // With the flag at 1 on both sides the multipliers may differ and the projects still match.
  if (c.Same() && f.GroupEffectFlag != 1) {
    for (std::size_t i = 0; i < f.Layers.size(); ++i)
      c.Real(f.Layers[i].PMultiplier, m.Layers[i].PMultiplier, 58);
  }

  // A second pass over the layers, so that a difference in the loads or the group effect is
  // reported ahead of one in colour or switches.
  for (std::size_t i = 0; i < f.Layers.size(); ++i) {
    const TextProjectLayer& fl = f.Layers[i];
    const TextProjectLayer& ml = m.Layers[i];
    c.Int(fl.Colour, ml.Colour, 61);
    c.Int(fl.Switches[0], ml.Switches[0], 62);
    c.Int(fl.Switches[1], ml.Switches[1], 63);
    c.Int(fl.Switches[2], ml.Switches[2], 64);
  }
  return c.Code();
}

ModelCompareResult CompareProjectFileBytesWithModel(std::span<const unsigned char> bytes,
                                                    ModelStore& store) {
  BinaryItemSource source(bytes);
  return CompareItems(source, store);
}

ModelCompareResult CompareTextProjectWithModel(std::string_view text, ModelStore& store) {
  TextProjectTextSource source(text);
  return CompareItems(source, store);
}

ModelCompareResult CompareProjectFileWithModel(std::string_view path, ModelStore& store) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes, kMaxTextProjectFileBytes)) return CannotOpen();
  // The source views this local buffer without copying it, which works because the comparison ends
  // before the function returns.
  return CompareProjectFileBytesWithModel(
      std::span<const unsigned char>(reinterpret_cast<const unsigned char*>(bytes.data()),
                                     bytes.size()),
      store);
}

ModelCompareResult CompareTextProjectFileWithModel(std::string_view path, ModelStore& store) {
  std::string text;
  if (!ReadWholeFile(path, text, kMaxTextProjectFileBytes)) return CannotOpen();
  return CompareTextProjectWithModel(text, store);
}

}  // namespace quelmar
