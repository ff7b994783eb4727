/*
 * Lays out the solver's input as a report of fixed-width columns and saves it to disk. The layout
 * is written once, against a line collector that works in two ways: without a sink it keeps the
 * whole text for the caller, and with one it passes the text on in pieces as the lines are made.
 * Both save functions open a temporary file first, write piece by piece, and commit only after the
 * last piece has been accepted; a refused piece abandons the save. The settings are read from the
 * store in a separate step, so the layout itself depends only on its two inputs.
 */
#include "runs/interim_input_file.h"

#include "kit/base/binary_file.h"
#include "kit/base/cp1252.h"
#include "kit/base/edit_descriptor.h"
#include "kit/base/safe_save.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace quelmar {

namespace {

// Lines of a formatted file, each closed with CR LF. Given a sink, the
// lines go to it in pieces of about kPiece bytes: the file of a large model
// runs to megabytes, and one small buffer used again and again costs far
// less than a text that grows to the whole file.
class TextLines {
 public:
  using Sink = std::function<bool(std::string_view)>;
  // This is a threshold, not a limit: 64 << 10 is 65536 bytes, and a piece goes out once a
  // finished line reaches or passes it. A piece therefore exceeds it by less than one line, which
  // keeps its size well within the int length of the character write.
  static constexpr std::size_t kPiece = std::size_t{64} << 10;

  TextLines() = default;
  // The extra 1024 bytes leave room for the line that crosses the threshold, so the buffer need
  // not grow just before it is emptied.
  explicit TextLines(Sink sink) : sink_(std::move(sink)) { text_.reserve(kPiece + 1024); }

  void Line(std::string_view line) {
    text_ += line;
    text_ += "\r\n";
    // The result of Flush is dropped here because written_ remembers a refusal; the caller learns
    // of it from its own last Flush.
    if (sink_ && text_.size() >= kPiece) Flush();
  }
  void Blank() { Line(std::string_view()); }
  // Holds the whole file only when there is no sink. With a sink it is just the part not yet
  // handed over.
  std::string& Text() { return text_; }
  // Hands what is held to the sink; false once the sink has refused a piece.
  bool Flush() {
    // Without a sink the text stays where it is and the answer is true, so a call does no harm in
    // that mode.
    if (sink_ && !text_.empty()) {
      // After one refusal the sink is not called again, but the text is still cleared. The
      // remaining lines can then be formatted to the end without the buffer growing.
      if (written_) written_ = sink_(text_);
      text_.clear();
    }
    return written_;
  }

 private:
  Sink sink_;
  std::string text_;
  bool written_ = true;
};

std::string TextAndInteger(std::string_view text, long long value) {
  std::string line(text);
  AppendInteger(line, value, "I3");
  return line;
}

std::string TextAndReal(std::string_view text, double value) {
  std::string line(text);
  AppendReal(line, value, "F10.3");
  return line;
}

std::string RightAlignedTextAndInteger(std::string_view text, long long value) {
  std::string line;
  // A60 right-aligns the label in 60 columns, so the counts line up whatever the label's length:
  // the 54 characters of the M-K label get 6 leading blanks, the 52 of the p-y label get 8, and
  // both counts start in column 61.
  AppendText(line, text, "A60");
  AppendInteger(line, value, "I3");
  return line;
}

constexpr std::string_view kHyphens =
    "---------------------------------------------------------------";

}  // namespace

// The layering correction belongs to the site data, the other values to the options. MaxLoadSteps
// is copied as stored, whereas NumericalOptionsOf passes it through BoundedMaxLoadSteps.
SolverInputSettings SolverInputSettingsOf(const ModelStore& store) {
  SolverInputSettings s;
  s.MaxLoadSteps = store.Options.MaxLoadSteps;
  s.MaxIterationsPerStep = store.Options.MaxIterationsPerStep;
  s.ConvergenceTolerance = store.Options.ConvergenceTolerance;
  s.MaxDeflection = store.Options.MaxDeflection;
  s.InitialLoadStep = store.Options.InitialLoadStep;
  s.SoilLayeringCorrection = store.Site.SoilLayeringCorrection;
  s.SoilDataSource = store.Options.SoilDataSource;
  return s;
}

namespace {

// Writes the blocks strictly one after another and only reads the model. Headings are literal text
// whose columns match the field widths by hand, so a changed descriptor or an added value needs
// its heading changed too. With a count of zero the headings still appear, without rows.
void WriteSolverInputLines(const SolverModelData& data, const SolverInputSettings& settings,
                           TextLines& out) {
  const int E = data.ElementCount;
  // E elements in a row have E + 1 nodes, so 40 elements give 41 node rows.
  const int N = E + 1;
  const int L = data.LayerCount;
  const int C = data.LoadCaseCount;
  const SolverNodeData& nd = data.Nodes;
  const SolverElementData& el = data.Elements;

  out.Line(std::string(kHyphens));
  out.Line("Interim Input Data for Quelmar Solver - Orvandel");
  out.Line(std::string(kHyphens));
  out.Blank();
  out.Line("Quelmar Analysis Option");
  out.Blank();
  out.Line(
      "Load Number    Step Number       Tolerance             Max Disp          Step Increment      "
      "Equivalent Depth Option      Analysis Option");
  {
    std::string line;
    AppendInteger(line, settings.MaxLoadSteps, "I6");
    AppendInteger(line, settings.MaxIterationsPerStep, "I15");
    AppendReal(line, settings.ConvergenceTolerance, "ES20.3");
    AppendReal(line, settings.MaxDeflection, "F20.3");
    AppendReal(line, settings.InitialLoadStep, "F20.3");
    AppendInteger(line, settings.SoilLayeringCorrection, "I20");
    AppendInteger(line, settings.SoilDataSource, "I20");
    out.Line(line);
  }
  out.Blank();

  out.Line("Number of the pile element");
  out.Line(FormatIntegerField(E, "I3"));
  out.Blank();
  out.Line(
      "Node Number         Node Depth         Node Qc Value       Node PM Value       Node SigmaV    "
      "     Node SigmaVE           SigmaW         Equivalent Unit Weight");
  for (int i = 1; i <= N; ++i) {
    std::string line;
    AppendInteger(line, i, "I8");
    // The order in this list is the order of the seven titles above; nothing else ties a value to
    // its column.
    for (const double v : {nd.NodeDepth(i), nd.NodeQc(i), nd.NodePMultiplier(i), nd.NodeSigmaV(i),
                           nd.NodeSigmaVE(i), nd.NodeSigmaW(i), nd.NodeUnitWeight(i)})
      AppendReal(line, v, "F20.3");
    out.Line(line);
  }
  out.Blank();

  out.Line(
      "Elem Number       Diameter            EA                   EI                E                "
      "Mu                As                  K                   MaxBM              Bending Option");
  for (int e = 1; e <= E; ++e) {
    std::string line;
    AppendInteger(line, e, "I8");
    // Mu in the heading is Poisson's ratio, K the shear coefficient and MaxBM the plastic moment.
    // The exponent form keeps ten decimals for values as far apart in size as a diameter and an
    // EI.
    for (const double v : {el.ElementDiameter(e), el.ElementEA(e), el.ElementEI(e), el.ElementE(e),
                           el.ElementPoisson(e), el.ElementAs(e), el.ElementShearCoefficient(e),
                           el.ElementPlasticMoment(e)})
      AppendReal(line, v, "ES20.10");
    AppendInteger(line, el.ElementBendingOption(e), "I15");
    out.Line(line);
  }
  out.Blank();

  for (int e = 1; e <= E; ++e) {
    out.Line(
        TextAndInteger("User-defined nonliner bending stiffness for Pile Elememnt Number - ", e));
    // The count is the only sign of how many of the rows below belong to the curve, since the
    // table has the same length for every element.
    out.Line(RightAlignedTextAndInteger("User-defined M-K curves points for the pile element No",
                                        el.ElementMkCount(e)));
    out.Line("   Point             Curvature            Moment");
    // Every slot, whatever the element's point count and bending option.
    for (int k = 1; k <= kMomentCurvatureRowLength; ++k) {
      std::string line;
      AppendInteger(line, k, "I8");
      AppendReal(line, el.ElementCurvature(e, k), "ES20.10");
      AppendReal(line, el.ElementMoment(e, k), "ES20.10");
      out.Line(line);
    }
    out.Blank();
  }

  out.Line("Number of the soil layers");
  out.Line(FormatIntegerField(L, "I3"));
  out.Blank();
  out.Line(
      "Layer No  Thickness       P1          P2          P3          P4           P5         P6     "
      "     P7         P8       Surcharge");
  for (int l = 1; l <= L; ++l) {
    std::string line;
    AppendInteger(line, l, "I8");
    AppendReal(line, data.LayerThickness(l), "ES12.4");
    // Walks the whole parameter record, while the heading names P1 to P8 literally. A record of
    // another length would shift the surcharge column.
    for (const double v : data.LayerParameters(l)) AppendReal(line, v, "ES12.4");
    AppendReal(line, data.LayerSurcharge(l), "ES12.4");
    out.Line(line);
  }
  out.Blank();

  for (int l = 1; l <= L; ++l) {
    out.Line(TextAndInteger("User-defined p-y curves for the soil layer No", l));
    out.Line(RightAlignedTextAndInteger("User-defined p-y curves points for the soil layer No",
                                        data.LayerUserPyCount(l)));
    out.Line(TextAndReal("User-defined p-y curves - Pu at the layer top ", data.LayerUserPuTop(l)));
    // The second user-curve value the solver receives: the rate of Pu per metre.
    out.Line(
        TextAndReal("User-defined p-y curves - Pu at the layer bottom ", data.LayerUserPuRate(l)));
    out.Line("    Point             P Value             Y Value");
    // As with the M-K tables, every slot is listed and the count above tells how many points the
    // layer has.
    for (int k = 1; k <= kMaxUserPyPoints; ++k) {
      std::string line;
      AppendInteger(line, k, "I8");
      AppendReal(line, data.LayerUserPyP(l, k), "F20.3");
      AppendReal(line, data.LayerUserPyY(l, k), "F20.3");
      out.Line(line);
    }
    out.Blank();
  }

  out.Line("Groundwater table below the surface (m)");
  out.Line(FormatRealField(data.WaterTableDepth, "F10.3"));
  out.Blank();
  out.Line("Pile batter angle (deg)");
  out.Line(FormatRealField(data.PileBatter, "F10.3"));
  out.Blank();
  out.Line("Existing surface slope (deg)");
  out.Line(FormatRealField(data.GroundSlope, "F10.3"));
  out.Blank();

  out.Line("Number of the Load Cases");
  out.Line(FormatIntegerField(C, "I3"));
  out.Blank();
  out.Line(
      "Load Case     Vertical      Horizontal      Moment        Rot Spring        Top Boundary    "
      "Load Cycle");
  for (int c = 1; c <= C; ++c) {
    std::string line;
    AppendInteger(line, c, "I8");
    // The two head values are printed as stored under Horizontal and Moment, without regard to the
    // head condition that follows them in the row.
    for (const double v : {data.CaseVerticalLoad(c), data.CaseHeadValue1(c), data.CaseHeadValue2(c),
                           data.CaseHeadRotationalSpring(c)})
      AppendReal(line, v, "ES15.4");
    AppendInteger(line, data.CaseHeadCondition(c), "I15");
    AppendInteger(line, data.CaseLoadCycle(c), "I15");
    out.Line(line);
  }
  out.Blank();

  for (int c = 1; c <= C; ++c) {
    out.Line(TextAndInteger("Distributed load along the pile for the load case No - ", c));
    out.Line(" Node Number      Node Shear           Node BM            Node Disp ");
    // These are loads put on the nodes, not results, although the heading speaks of shear and
    // bending moment. The displacement column is what CaseInput hands to the solver as soil
    // movement.
    for (int i = 1; i <= N; ++i) {
      std::string line;
      AppendInteger(line, i, "I8");
      AppendReal(line, data.CaseNodeForce(c, i), "ES20.4");
      AppendReal(line, data.CaseNodeMoment(c, i), "ES20.4");
      AppendReal(line, data.CaseNodeDisplacement(c, i), "ES20.4");
      out.Line(line);
    }
    out.Blank();
  }
  out.Blank();

  // The heading is repeated for each case with a single row under it, and no blank line separates
  // the cases.
  for (int c = 1; c <= C; ++c) {
    out.Line(TextAndInteger(
        "Included (0, No and 1, Yes) Distributed load along the pile for the load case No - ", c));
    out.Line(" Load Case        Point Load           Line Load            Disp Load ");
    std::string line;
    AppendInteger(line, c, "I8");
    AppendInteger(line, data.CasePointLoadFlag(c), "I20");
    AppendInteger(line, data.CaseLineLoadFlag(c), "I20");
    AppendInteger(line, data.CaseDisplacementLoadFlag(c), "I20");
    out.Line(line);
  }
  out.Blank();
  out.Blank();

  out.Line("Lateral and rotational spring at each node point along the pile");
  out.Line("Node Number      Lateral Spring       Rot Spring");
  // The last block has no closing blank line; the file ends with the row of the tip node.
  for (int i = 1; i <= N; ++i) {
    std::string line;
    AppendInteger(line, i, "I8");
    AppendReal(line, nd.NodeLateralSpring(i), "ES20.4");
    AppendReal(line, nd.NodeRotationalSpring(i), "ES20.4");
    out.Line(line);
  }
}

}  // namespace

std::string FormatSolverInputFile(const SolverModelData& data,
                                  const SolverInputSettings& settings) {
  TextLines out;
  WriteSolverInputLines(data, settings, out);
  // Text() returns a reference, so a plain return would copy the whole file. Moving is allowed
  // because the collector ends here.
  return std::move(out.Text());
}

bool WriteTextFileSafely(const std::filesystem::path& path, std::string_view text) {
  SafeSave save(path);
  const int handle = save.Open();
  if (handle < 0) return false;
  // Written in pieces: the kit's character write takes an int length.
  constexpr std::size_t kChunk = 1 << 20;
  // substr shortens the last piece by itself: 2500000 bytes go out as 1048576, 1048576 and 402848.
  // An empty text skips the loop and goes straight to the commit.
  for (std::size_t at = 0; at < text.size(); at += kChunk) {
    const std::string_view piece = text.substr(at, kChunk);
    if (!IFileWriteChar(handle, piece, static_cast<int>(piece.size()))) {
      save.Abandon();
      return false;
    }
  }
  return save.Commit();
}

bool WriteSolverInputFile(const std::filesystem::path& path, const SolverModelData& data,
                          const SolverInputSettings& settings) {
  SafeSave save(path);
  const int handle = save.Open();
  if (handle < 0) return false;
  // The pieces are written through the handle while the save is still open, so the collector must
  // be flushed before Commit.
  TextLines out([handle](std::string_view piece) {
    return IFileWriteChar(handle, piece, static_cast<int>(piece.size()));
  });
  WriteSolverInputLines(data, settings, out);
  // Needed even when every earlier piece went well: the lines since the last full piece are still
  // in the buffer. It also reports a refusal from any earlier piece.
  if (!out.Flush()) {
    save.Abandon();
    return false;
  }
  return save.Commit();
}

}  // namespace quelmar
