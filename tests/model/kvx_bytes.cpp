/*
 * Assembles complete project files as little-endian bytes, so that a test can feed them to a
 * reader and compare what comes back. Each append returns the builder, so calls chain in file
 * order, and marks record the offsets a test later looks up and patches. Sample models hold the
 * input data, while result values come from small formulas that the file writers and the tests can
 * both call. One writer covers versions 2.3 to 2.6.3 by switching items on with the version's
 * rank; version 2.0 has its own layout and writer. The order of the append calls is the file
 * layout, so moving one shifts every item after it.
 */
#include "model/kvx_bytes.h"

#include <bit>
#include <cstring>

#include <gtest/gtest.h>

namespace quelmar::kvx {

// Shifting an unsigned copy keeps negative values well defined and gives the same bytes on any
// host: 258 is stored as 02 01 00 00, and -1 as four FF bytes.
Bytes& Bytes::Int(std::int32_t v) {
  auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) data.push_back(static_cast<unsigned char>(u >> (8 * i)));
  return *this;
}

// Takes the bit pattern of the double rather than converting its value, so RealAt returns exactly
// the same number. 1.0 becomes six zero bytes, then F0 3F.
Bytes& Bytes::Real(double v) {
  auto u = std::bit_cast<std::uint64_t>(v);
  for (int i = 0; i < 8; ++i) data.push_back(static_cast<unsigned char>(u >> (8 * i)));
  return *this;
}

// Always appends n bytes: longer text is cut, shorter text is filled with blanks, and no
// terminator or length is stored. "ab" with n = 4 gives 61 62 20 20.
Bytes& Bytes::Text(std::string_view text, int n) {
  for (int i = 0; i < n; ++i) {
    data.push_back(
        static_cast<unsigned char>(static_cast<std::size_t>(i) < text.size() ? text[i] : ' '));
  }
  return *this;
}

Bytes& Bytes::Tag(std::string_view tag) {
  data.insert(data.end(), tag.begin(), tag.end());
  return *this;
}

// Each byte is widened to unsigned before the shift, since a plain int would have the top byte
// shifted into its sign bit. An offset too close to the end makes at() throw std::out_of_range.
std::int32_t Bytes::IntAt(std::size_t offset) const {
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(data.at(offset + i)) << (8 * i);
  return static_cast<std::int32_t>(u);
}

// The bytes are widened to 64 bits first because the shifts reach 56, more than a 32-bit value
// allows.
double Bytes::RealAt(std::size_t offset) const {
  std::uint64_t u = 0;
  for (int i = 0; i < 8; ++i) u |= static_cast<std::uint64_t>(data.at(offset + i)) << (8 * i);
  return std::bit_cast<double>(u);
}

// The padding blanks are returned too, so compare with padded text. The caller must keep offset +
// n within the data; the iterators are not range checked as at() is.
std::string Bytes::TextAt(std::size_t offset, std::size_t n) const {
  return std::string(data.begin() + static_cast<std::ptrdiff_t>(offset),
                     data.begin() + static_cast<std::ptrdiff_t>(offset + n));
}

// Overwrites four bytes in place, so the size and every recorded mark stay valid.
void Bytes::PatchInt(std::size_t offset, std::int32_t v) {
  auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) data.at(offset + i) = static_cast<unsigned char>(u >> (8 * i));
}

// Stores the current size, which is where the next append will start, so it must be called before
// the item it names. A name may repeat, once per row for instance.
Bytes& Bytes::Mark(std::string name) {
  marks.emplace_back(std::move(name), data.size());
  return *this;
}

// The countdown runs only when the name matches, so n counts marks of that name in the order
// written. The failure reported here is non-fatal: the test goes on with offset 0, the start of
// the header.
std::size_t Bytes::At(std::string_view name, int n) const {
  for (const auto& [mark, offset] : marks) {
    if (mark == name && n-- == 0) return offset;
  }
  ADD_FAILURE() << "no mark " << name;
  return 0;
}

// Compares the whole header text, so kV24 gives 3 while kV20 or an unknown text gives -1. In
// WriteLater a rank of -1 turns every version flag off, which yields the 2.3 layout.
int LaterVersionRank(std::string_view v) {
  constexpr std::string_view order[] = {kV23,  kV231, kV232, kV24,  kV25, kV251,
                                        kV252, kV253, kV26,  kV261, kV263};
  for (int i = 0; i < 11; ++i) {
    if (order[i] == v) return i;
  }
  return -1;
}

// The parts depend on each other: stepsUsed needs an entry for each load case, and the section
// lengths 5 + 6 + 7 = 18 must match the last NodeDepth, 9 * 2. Change them together.
Model RichModel() {
  Model m;
  m.title = "Pile P1 at the north abutment";
  m.job = "J-4711";
  m.engineer = "A. Engineer";
  m.client = "Roads Agency";
  m.date = "05/03/2024";
  m.description = "First line\r\nSecond line of the description";
  m.soilSource = 0;
  m.maxLoadSteps = 3;
  m.maxIterations = 77;
  m.maxDeflection = 0.75;
  m.tolerance = 2e-6;
  m.initialStep = 0.05;
  m.meshMode = 2;
  m.meshDensity = 4;
  m.elements = 2;
  m.unitSystem = 2;
  m.pileType = 1;
  m.sections = {
      {1, 3.1e7, {0.9, 0, 0, 0}, 5.0, 0.21, 1, 0, {}, 2, 255},
      {6, 2.0e8, {0.8, 0.76, 0, 0}, 6.0, 0.3, 2, 4321.5, {}, 3, 65280},
      {7,
       3.3e7,
       {0.5, 0.01, 0.2, 2.0},
       7.0,
       0.25,
       3,
       0,
       {{0, 0}, {0.002, 1500}, {0.01, 2600}},
       4,
       16711680},
  };
  // The sixth parameter is the model code, held as a real. 22.5 and 21.9 sit on either side of 22
  // to show that it is truncated, not rounded.
  m.sets = {
      {"Soft clay", {16.5, 25, 0.02, 0.5, 0, 2.0, 1.5, 0}, 0, 0, {}, 111},
      {"User curve",
       {19, 0, 0, 10000, 0, 22.5, 0, 100},
       45.5,
       6.25,
       {{0, 0}, {0.01, 0.5}, {0.05, 1.0}},
       222},
      {"Subgrade 21.9", {18, 33, 0, 0, 20000, 21.9, 0, 0}, 0, 0, {}, 333},
  };
  m.layers = {{4.5, 1, 40, 500, 5.0, 0.8}, {20.0, 2, 60, 900, 7.5, 0.6}};
  m.waterTable = 1.5;
  m.headElevation = 10.0;
  m.layeringCorrection = 2;
  m.ms = 0.001;
  m.ke = 0.7;
  m.eb = 12000;
  m.groupSwitch = 0;
  m.topLevel = 10.5;
  m.batter = 2.0;
  m.slope = 3.0;
  m.soundings = {
      {"C:\\site\\cpt1.txt",
       {{0.5, 1.5, 20, 5}, {1.0, 4.25, 30, 8}, {1.5, 3.0, 25, 9}},
       18.5,
       9.81,
       101.0,
       15.0,
       3,
       1,
       0.25},
      {"cpt2.txt", {{0.2, 2.0, 10, 1}, {0.4, 6.5, 12, 2}}, 19.5, 10.0, 99.0, 13.0, 1, 0, 0.0},
  };
  m.selection = 1;
  m.cptTop = 0.4;
  m.restraints = {{3, 1000, 2000}};
  // The number of values varies from four down to none and is not written to the file, so a reader
  // has to derive it from the condition.
  m.cases = {
      {1, {1500, 100, 50}, 1, 1, 0, 0},      {2, {1200, 80}, 2, 0, 1, 0},
      {3, {900, 60, 40, 25000}, 5, 0, 0, 1}, {4, {800, 0.01, 30}, 1, 1, 1, 1},
      {5, {700, 0.02, 0.001}, 1, 0, 0, 0},   {9, {}, 3, 0, 0, 0},
  };
  m.points = {{1, 10, 5}, {3, -4, 2}};
  m.displacements = {{2, 0.005, 0}};
  m.lines = {{1, 2.5, 0}, {2, 3.5, 0}};
  m.results = 1;
  // All different, so a count can be told from the neighbouring case's count that WriteLater puts
  // after it.
  m.stepsUsed = {11, 12, 13, 14, 15, 16};
  m.settlement = {{0, 0}, {500, 0.002}, {1000, 0.006}};
  m.endBearing = 2500;
  m.shaft = 1800;
  m.run = {1, 1, 1, 1};
  m.sraSteps = 2;
  m.pushoverSteps = 3;
  m.lengthSteps = 1;
  m.stiffnessSteps = 2;
  m.sraMin = 0.3;
  m.sraMax = 0.9;
  m.pushoverMin = 1.5;
  m.pushoverMax = 2.5;
  m.lengthMin = 12.0;
  m.lengthMax = 20.0;
  m.designSwitch = 1;
  return m;
}

// Thousands give the quantity, tens the case and units the node: q = 2, case 3, node 1 is 3031.5.
// The half is exact in binary, so tests may compare for equality.
double NodeValue(int q, int c, int k) { return 1000.0 * (q + 1) + 10.0 * c + k + 0.5; }
// The even manual mesh of the 18 m pile: its two elements end on the tip.
double NodeDepth(int k) { return 9.0 * k; }
double BendingStiffness(int c, int j) { return 700000.0 + 10.0 * c + j; }
double EndMoment(int c, int end) { return 80000.0 + 100.0 * c + end; }
double EndShear(int c, int end) { return 90000.0 + 100.0 * c + end; }
// Here the step takes the hundreds and the case the tens: case 3, step 2, j = 1 gives 231.25.
double StepValue(int c, int step, int j) { return 100.0 * step + 10.0 * c + j + 0.25; }
int SpecialStatus(int a, int k) { return (a + k) % 2 == 0 ? 107 : 105; }
double SpecialValue(int a, int k, int j) { return 1000.0 * (a + 1) + 10.0 * k + j + 0.125; }
// With k from 1 to 4 no value repeats: case 1 has 2.25, 2.5, 2.75 and 3.0, and case 2 starts at
// 3.25.
double LoadFactor(int c, int k) { return 1.0 + 0.25 * k + c; }
double MaterialFactor(int c, int k) { return 2.0 + 0.5 * k + c; }
std::string ApproachName(int c) { return "Approach " + std::to_string(c); }
int ApproachLoadType(int c) { return 1 + c % 4; }
double AxisLevel(int c, int q, int level) { return 10000.0 * c + 100.0 * q + level + 0.75; }
double EquivalentDepth(int layer, int c, int j) { return 100.0 * layer + c + 0.5 * j + 0.25; }
int EquivalentFlag(int layer, int c) { return (layer + c) % 3; }

namespace {

// Writes everything after the header. Counts come straight from the model's vectors, and nothing
// checks that the model is consistent. When useDiscarded is set, `discarded` replaces the four
// bytes after each load-step count.
void WriteLater(Bytes& b, const Model& m, int rank, bool useDiscarded, std::int32_t discarded) {
  // The flags are cumulative, each meaning this version or later: rank 4 (2.5) sets v231, v232,
  // v24 and v25.
  const bool v231 = rank >= 1, v232 = rank >= 2, v24 = rank >= 3, v25 = rank >= 4, v251 = rank >= 5;
  const bool v252 = rank >= 6, v253 = rank >= 7, v26 = rank >= 8, v261 = rank >= 9,
             v263 = rank >= 10;

  b.Tag("Title");
  b.Text(m.title, 256).Text(m.job, 64).Text(m.engineer, 64).Text(m.client, 64).Text(m.date, 64);
  b.Text(m.description, 1280);
  b.Tag("Option");
  b.Int(m.soilSource).Mark("load steps").Int(m.maxLoadSteps).Int(m.maxIterations);
  b.Real(m.maxDeflection).Real(m.tolerance).Real(m.initialStep);
  b.Int(m.meshMode).Int(m.meshDensity).Mark("elements").Int(m.elements).Int(m.unitSystem);

  b.Tag("Pile");
  b.Mark("sections").Int(static_cast<int>(m.sections.size())).Int(m.pileType);
  for (const Section& s : m.sections) {
    b.Int(s.kind).Real(s.modulus);
    for (double d : s.dims) b.Real(d);
    b.Real(s.length);
    // Sits between length and option, so a reader that gets the version wrong is eight bytes off
    // from here on.
    if (v25) b.Real(s.poisson);
    b.Int(s.option);
    if (s.option == 2) b.Real(s.plastic);
    if (s.option == 3) {
      b.Mark("pairs").Int(static_cast<int>(s.pairs.size()));
      for (auto [c, mo] : s.pairs) b.Real(c).Real(mo);
    }
    b.Int(s.line).Int(s.colour);
  }

  b.Tag("Soil");
  b.Mark("sets").Int(static_cast<int>(m.sets.size()));
  for (const MaterialSet& s : m.sets) {
    b.Text(s.name, 256);
    for (double p : s.p) b.Real(p);
    // The cast drops the fraction: 22.5 counts as 22 and writes its points, while 21.9 counts as
    // 21 and writes none.
    if (static_cast<int>(s.p[5]) == 22) {
      b.Mark("user points").Int(static_cast<int>(s.points.size()));
      if (v253) b.Real(s.top).Real(s.rate);
      for (auto [y, p] : s.points) b.Real(y).Real(p);
    }
    b.Int(s.colour);
  }
  b.Mark("layers").Int(static_cast<int>(m.layers.size()));
  for (const Layer& l : m.layers)
    b.Real(l.thickness).Mark("layer set").Int(l.set).Real(l.shaft).Real(l.endBearing);
  b.Real(m.waterTable)
      .Real(m.headElevation)
      .Int(m.layeringCorrection)
      .Real(m.ms)
      .Real(m.ke)
      .Real(m.eb);
  b.Tag("Surcharge");
  // Surcharges, and the multipliers below, carry no count of their own; a reader must reuse the
  // layer count from the Soil part.
  for (const Layer& l : m.layers) b.Real(l.surcharge);
  b.Tag("Group Effect");
  if (v261) b.Int(m.groupSwitch);
  for (const Layer& l : m.layers) b.Real(l.pMultiplier);
  b.Real(m.topLevel).Real(m.batter).Real(m.slope);

  b.Tag("CPT");
  b.Mark("soundings").Int(static_cast<int>(m.soundings.size()));
  for (const Sounding& s : m.soundings) {
    b.Text(s.file, 256).Mark("readings").Int(static_cast<int>(s.readings.size()));
    for (const auto& r : s.readings) b.Real(r[0]).Real(r[1]).Real(r[2]).Real(r[3]);
    if (v253) {
      b.Real(s.soilUnitWeight).Real(s.waterUnitWeight).Real(s.atmospheric).Real(s.nkt);
      b.Int(s.averaging).Int(s.plotLevels).Real(s.drillOut);
    }
  }
  // Follows all the soundings, not each one, and is absent when there are none.
  if (v253 && !m.soundings.empty()) b.Mark("selection").Int(m.selection).Real(m.cptTop);

  b.Tag("Pile Restraints").Mark("restraints").Int(static_cast<int>(m.restraints.size()));
  for (const NodeRow& r : m.restraints) b.Mark("restraint node").Int(r.node).Real(r.a).Real(r.b);
  b.Tag("Pile Head Load").Mark("cases").Int(static_cast<int>(m.cases.size()));
  for (const LoadCase& c : m.cases) {
    b.Int(c.condition);
    for (double v : c.values) b.Real(v);
    b.Int(c.cycles).Int(c.point).Int(c.line).Int(c.displacement);
  }
  b.Tag("Pile Point Load").Mark("points").Int(static_cast<int>(m.points.size()));
  for (const NodeRow& r : m.points) b.Mark("point node").Int(r.node).Real(r.a).Real(r.b);
  b.Tag("Pile Displacement Load")
      .Mark("displacements")
      .Int(static_cast<int>(m.displacements.size()));
  for (const NodeRow& r : m.displacements) b.Mark("displacement node").Int(r.node).Real(r.a);
  b.Tag("Pile Line Load").Mark("lines").Int(static_cast<int>(m.lines.size()));
  for (const NodeRow& r : m.lines) b.Mark("line node").Int(r.node).Real(r.a);

  b.Tag("Results").Mark("results").Int(m.results);
  const int n = static_cast<int>(m.cases.size());
  const int e = m.elements;
  // Any other value leaves out the whole results block, but the version-dependent blocks after it
  // are still written.
  if (m.results == 1) {
    for (int c = 1; c <= n; ++c) {
      for (int k = 0; k <= e; ++k) {
        // A node row is five reals (40 bytes) in 2.3 and six (48 bytes) from 2.3.1, with the added
        // value in fourth place.
        b.Real(NodeValue(0, c, k)).Real(NodeValue(1, c, k)).Real(NodeValue(2, c, k));
        if (v231) b.Real(NodeValue(3, c, k));
        b.Real(NodeValue(4, c, k)).Real(NodeDepth(k));
      }
      for (int j = 1; j <= e; ++j) b.Real(BendingStiffness(c, j));
      // From 2.5.2 moments and shears are stored per node, before that per element end: with two
      // elements, three pairs instead of four.
      if (v252) {
        for (int k = 0; k <= e; ++k) b.Real(NodeValue(5, c, k)).Real(NodeValue(6, c, k));
      } else {
        for (int end = 1; end <= 2 * e; ++end) b.Real(EndMoment(c, end)).Real(EndShear(c, end));
      }
    }
    b.Mark("step counts");
    for (int c = 1; c <= n; ++c) {
      b.Int(m.stepsUsed[static_cast<std::size_t>(c - 1)]);
      if (useDiscarded) {
        b.Int(discarded);
      } else {
        // For RichModel the block reads 11 12, 12 13 and so on up to 16 0.
        b.Int(c < n ? m.stepsUsed[static_cast<std::size_t>(c)] : 0);
      }
    }
    // Writes maxLoadSteps rows for each case, whatever stepsUsed says, with the step as the outer
    // loop: 3 * 6 * 3 = 54 reals for RichModel.
    for (int step = 1; step <= m.maxLoadSteps; ++step) {
      for (int c = 1; c <= n; ++c) {
        for (int j = 1; j <= 3; ++j) b.Real(StepValue(c, step, j));
      }
    }
    b.Mark("settlement").Int(static_cast<int>(m.settlement.size()));
    for (auto [load, s] : m.settlement) b.Real(load).Real(s);
    if (v26) b.Real(m.endBearing).Real(m.shaft);
    for (int k = 0; k <= e; ++k) {
      b.Real(NodeValue(7, 0, k))
          .Real(NodeValue(8, 0, k))
          .Real(NodeValue(9, 0, k))
          .Real(NodeValue(10, 0, k));
    }
  }
  if (!v232) return;

  b.Int(m.run[0]).Int(m.run[1]).Int(m.run[2]);
  if (v25) b.Int(m.run[3]);
  const int steps[3] = {m.sraSteps, m.pushoverSteps, m.lengthSteps};
  const double lo[3] = {m.sraMin, m.pushoverMin, m.lengthMin};
  const double hi[3] = {m.sraMax, m.pushoverMax, m.lengthMax};
  for (int a = 0; a < 3; ++a) {
    // Before 2.5.1 all three blocks are written whatever their switches say; from 2.5.1 a block
    // that is switched off leaves no bytes, not even a count.
    if (v251 && m.run[static_cast<std::size_t>(a)] != 1) continue;
    b.Mark(a == 0 ? "sra" : a == 1 ? "pushover" : "length").Int(steps[a]);
    if (v251) b.Real(lo[a]).Real(hi[a]);
    // From 2.5.1 a pushover step takes 4 + 4 * 8 = 36 bytes, where the other two analyses keep 20.
    const int values = (a == 1 && v251) ? 4 : 2;
    for (int k = 1; k <= steps[a]; ++k) {
      b.Int(SpecialStatus(a, k));
      for (int j = 0; j < values; ++j) b.Real(SpecialValue(a, k, j));
    }
  }
  if (v25) {
    b.Mark("stiffness").Int(m.stiffnessSteps);
    for (int k = 1; k <= m.stiffnessSteps; ++k) {
      b.Int(SpecialStatus(3, k));
      for (int j = 0; j < 4; ++j) b.Real(SpecialValue(3, k, j));
    }
  }
  if (v24) {
    b.Mark("design").Int(m.designSwitch);
    for (int c = 1; c <= n; ++c) {
      for (int k = 1; k <= 4; ++k) b.Real(LoadFactor(c, k));
      for (int k = 1; k <= 5; ++k) b.Real(MaterialFactor(c, k));
      b.Text(ApproachName(c), 64).Int(ApproachLoadType(c));
    }
  }
  if (v25) {
    // One entry more than there are load cases, each of 11 * 7 = 77 reals.
    for (int c = 1; c <= n + 1; ++c) {
      const int entry = c <= n ? c : 0;  // the default entry comes last
      for (int q = 1; q <= 11; ++q) {
        for (int l = 1; l <= 7; ++l) b.Real(AxisLevel(entry, q, l));
      }
    }
  }
  // The layer is the outer loop and the case the inner one, with 20 bytes per record: 2 * 6 = 12
  // records for RichModel.
  if (v263) {
    for (int layer = 1; layer <= static_cast<int>(m.layers.size()); ++layer) {
      for (int c = 1; c <= n; ++c) {
        b.Real(EquivalentDepth(layer, c, 0))
            .Real(EquivalentDepth(layer, c, 1))
            .Int(EquivalentFlag(layer, c));
      }
    }
  }
}

}  // namespace

Bytes LaterFile(const Model& model, std::string_view version) {
  Bytes b;
  b.Header(version);
  WriteLater(b, model, LaterVersionRank(version), false, 0);
  return b;
}

Bytes LaterFile(const Model& model, std::string_view version, std::int32_t discarded) {
  Bytes b;
  b.Header(version);
  WriteLater(b, model, LaterVersionRank(version), true, discarded);
  return b;
}

// Segment lengths (6 + 12) and layer thicknesses (1 + 3 + 5 + 9) both add up to the pile length of
// 18. Keep one multiplier per layer, since V20File writes them without a count.
V20Model SampleV20Model() {
  V20Model m;
  m.title = "Old pile";
  m.job = "J-20";
  m.engineer = "B. Engineer";
  m.client = "Harbour Board";
  m.date = "12/11/1999";
  m.description = "Converted from the old program";
  m.maxSteps = 500;
  m.maxIterations = 60;
  m.maxDeflection = 2.0;
  m.tolerance = 1e-4;
  m.initialStep = 0.2;
  m.elements = 40;
  m.unitSystem = 1;
  m.pileType = 1;
  m.sectionCode = 1;
  m.dims = {1.5};
  m.modulus = 2.8e7;
  m.inertia = 0.2485;
  m.length = 18.0;
  m.slope = 4.0;
  m.batter = 1.5;
  m.topLevel = 0.5;
  m.oldBendingOption = 2;
  m.segmentMode = 2;
  m.segments = {{6.0, 9000, {{0, 0}, {0.003, 7000}}},
                {12.0, 8000, {{0, 0}, {0.002, 5000}, {0.01, 8000}}}};
  m.headCode = 2;
  m.rotationalSpring = 3.5e5;
  m.layers = {
      {"Null fill", 7, 1.0, 1, {11, 12, 13, 14, 15, 99, 17, 18}, 100, {1, 2, 3}},
      {"Stiff clay", 8, 3.0, 2, {18, 60, 0.005, 0.5, 40, 24, 2, 0}, 200, {4, 5, 6}},
      {"Dense sand", 9, 5.0, 3, {19, 38, 0, 0, 30000, 31, 0, 0}, 300, {7, 8, 9}},
      {"Weak rock", 10, 9.0, 4, {21, 5, 0.0005, 200, 20, 41, 0.5, 0}, 400, {1, 0, 1}},
  };
  m.staticFlag = 2;
  m.cycles = 100;
  m.axial = 800;
  m.shear = 150;
  m.moment = 75;
  m.distributedFlag = 2;
  m.distributed = {{3, 1.0, 2.0, 24.0}, {5, 3.0, 4.0, 36.0}};
  m.groupSwitch = 0;
  m.pMultipliers = {1.0, 0.9, 0.8, 0.7};
  m.outputNodes = {1, 10, 20};
  return m;
}

Bytes V20File(const V20Model& m) {
  Bytes b;
  b.Header(kV20);
  b.Tag("Title");
  b.Text(m.title, 64).Text(m.job, 64).Text(m.engineer, 64).Text(m.client, 64).Text(m.date, 64);
  b.Text(m.description, 64);
  b.Tag("Option");
  b.Int(m.maxSteps)
      .Int(m.maxIterations)
      .Real(m.maxDeflection)
      .Real(m.tolerance)
      .Real(m.initialStep);
  b.Int(m.elements).Int(m.unitSystem);
  b.Tag("Pile");
  b.Int(m.pileType).Int(m.sectionCode);
  for (double d : m.dims) b.Real(d);
  b.Real(m.modulus).Real(m.inertia).Real(m.length).Real(m.slope).Real(m.batter).Real(m.topLevel);
  b.Int(m.oldBendingOption)
      .Int(m.segmentMode)
      .Mark("segments")
      .Int(static_cast<int>(m.segments.size()));
  // In mode 2 the pair counts of all segments come first, then the segments themselves: the sample
  // writes 2, 3, then both bodies. Mode 1 has neither counts nor pairs.
  if (m.segmentMode == 2) {
    for (const V20Segment& s : m.segments) b.Mark("pairs").Int(static_cast<int>(s.pairs.size()));
    for (const V20Segment& s : m.segments) {
      b.Real(s.length).Real(s.plastic);
      for (auto [c, mo] : s.pairs) b.Real(c).Real(mo);
    }
  } else if (m.segmentMode == 1) {
    for (const V20Segment& s : m.segments) b.Real(s.length).Real(s.plastic);
  }
  b.Int(m.headCode);
  if (m.headCode == 2) b.Real(m.rotationalSpring);
  b.Tag("Soil");
  b.Mark("layers").Int(static_cast<int>(m.layers.size()));
  for (const V20Layer& l : m.layers) {
    b.Text(l.name, 256).Int(l.layerCode).Real(l.thickness).Int(l.category);
    for (double p : l.p) b.Real(p);
  }
  b.Tag("Load");
  b.Int(m.staticFlag);
  // For this flag, as for the distributed loads and the group switch below, 1 means that the
  // dependent items are left out.
  if (m.staticFlag != 1) b.Int(m.cycles);
  b.Real(m.axial).Real(m.shear).Real(m.moment);
  b.Int(m.distributedFlag);
  if (m.distributedFlag != 1) {
    b.Mark("distributed").Int(static_cast<int>(m.distributed.size()));
    for (const V20DistributedRow& r : m.distributed) b.Int(r.node).Real(r.a).Real(r.b).Real(r.c);
  }
  b.Int(m.groupSwitch);
  if (m.groupSwitch != 1) {
    for (double p : m.pMultipliers) b.Real(p);
  }
  b.Tag("GUI");
  for (const V20Layer& l : m.layers)
    b.Int(l.colour).Int(l.display[0]).Int(l.display[1]).Int(l.display[2]);
  // The output nodes still follow, so this offset lies before the end of the data: 16 bytes before
  // it for the sample's count and three nodes.
  b.Mark("end of read");
  b.Int(static_cast<int>(m.outputNodes.size()));
  for (int node : m.outputNodes) b.Int(node);
  return b;
}

}  // namespace quelmar::kvx
