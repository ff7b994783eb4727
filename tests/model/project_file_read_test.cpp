// Reading the project file of every version from 2.3 to 2.6.3: byte
// fixtures built from the published layout, each read into the expected
// model, with the items a version lacks left at their earlier values.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "model/code_tables.h"
#include "model/kvx_bytes.h"
#include "model/program_start.h"
#include "model/project_file.h"
#include "model/started_store.h"

namespace quelmar {
namespace {

using test_store::FixedClock;
using test_store::StartedStore;

// Hands over the fixture's bytes alone: the marks a kvx::Bytes carries for finding items by name
// never reach the reader. The store is read in place, so the caller needs a second store if it
// wants the earlier values for comparison.
ProjectReadResult Read(const kvx::Bytes& file, ModelStore& store) {
  return ReadProjectFileBytes(file.data, store);
}

// Every item of the rich model as the reader of version `rank` (0 for 2.3 ..
// 10 for 2.6.3) must leave it; `before` is the store before the read.
void ExpectRichModel(const ModelStore& s, const ModelStore& before, const kvx::Model& m, int rank) {
  // The flags are cumulative, each meaning "this version or a later one". Rank 6 (2.5.2), for
  // example, sets every flag up to v252 and leaves v253, v26, v261 and v263 false, so whatever
  // came with those must still hold its value from `before`, or the fixed default that a few items
  // get.
  const bool v231 = rank >= 1, v232 = rank >= 2, v24 = rank >= 3, v25 = rank >= 4, v251 = rank >= 5;
  const bool v252 = rank >= 6, v253 = rank >= 7, v26 = rank >= 8, v261 = rank >= 9,
             v263 = rank >= 10;

  // Texts are compared trimmed because the file holds them in fields of fixed width padded out;
  // the title, for instance, takes 256 bytes however short it is.
  EXPECT_EQ(s.TitleBlock.Title.Trimmed(), m.title);
  EXPECT_EQ(s.TitleBlock.JobNumber.Trimmed(), m.job);
  EXPECT_EQ(s.TitleBlock.DesignEngineer.Trimmed(), m.engineer);
  EXPECT_EQ(s.TitleBlock.Client.Trimmed(), m.client);
  EXPECT_EQ(s.TitleBlock.Date.Trimmed(), m.date);
  EXPECT_EQ(s.TitleBlock.Description.Trimmed(), m.description);

  // Reals are compared with EXPECT_EQ, exact equality and not a tolerance: they are copied from
  // the file without arithmetic, so even a difference in the last digit is an error.
  const AnalysisOptions& o = s.Options;
  EXPECT_EQ(o.SoilDataSource, m.soilSource);
  EXPECT_EQ(o.MaxLoadSteps, m.maxLoadSteps);
  EXPECT_EQ(o.MaxIterationsPerStep, m.maxIterations);
  EXPECT_EQ(o.MaxDeflection, m.maxDeflection);
  EXPECT_EQ(o.ConvergenceTolerance, m.tolerance);
  EXPECT_EQ(o.InitialLoadStep, m.initialStep);
  EXPECT_EQ(o.MeshGenerationMode, m.meshMode);
  EXPECT_EQ(o.MeshDensity, m.meshDensity);
  EXPECT_EQ(o.PileElementCount, m.elements);
  EXPECT_EQ(o.UnitSystem, m.unitSystem);

  EXPECT_EQ(s.PileType, m.pileType);
  // The count is asserted before the loop because it bounds the index into m.sections; a larger
  // count would read past the end of the vector. The store's tables count from 1 and the model's
  // vectors from 0, hence the i - 1 here and in the loops below. A failed ASSERT leaves only this
  // function, not the calling test.
  ASSERT_EQ(s.Sections.Count, static_cast<int>(m.sections.size()));
  for (int i = 1; i <= s.Sections.Count; ++i) {
    SCOPED_TRACE("section " + std::to_string(i));
    const kvx::Section& x = m.sections[static_cast<std::size_t>(i - 1)];
    const PileSection& p = s.Sections(i);
    EXPECT_EQ(p.Kind, x.kind);
    EXPECT_EQ(p.ElasticModulus, x.modulus);
    for (int d = 1; d <= 4; ++d)
      EXPECT_EQ(p.Dimensions(d), x.dims[static_cast<std::size_t>(d - 1)]);
    EXPECT_EQ(p.Length, x.length);
    // An exception to the rule that a missing item keeps its earlier value: before 2.5 the reader
    // must set the ratio to 0.25, whatever the store held.
    EXPECT_EQ(p.PoissonsRatio, v25 ? x.poisson : 0.25);
    EXPECT_EQ(p.BendingStiffnessOption, x.option);
    // The plastic moment is taken from the file only for option 2. With another option the store's
    // earlier value has to survive, so the expectation falls back to `before` and not to zero.
    EXPECT_EQ(p.PlasticMoment, x.option == 2 ? x.plastic : before.Sections(i).PlasticMoment);
    // Only option 3 brings moment-curvature pairs, each a curvature followed by its moment. The
    // count is asserted first since it bounds the index into x.pairs.
    if (x.option == 3) {
      ASSERT_EQ(p.MomentCurvaturePairCount, static_cast<int>(x.pairs.size()));
      for (int k = 1; k <= p.MomentCurvaturePairCount; ++k) {
        EXPECT_EQ(p.MomentCurvatureCurvature(k), x.pairs[static_cast<std::size_t>(k - 1)].first);
        EXPECT_EQ(p.MomentCurvatureMoment(k), x.pairs[static_cast<std::size_t>(k - 1)].second);
      }
    } else {
      // Without option 3 the reader must not reset the count: pairs already in the store stay as
      // they were.
      EXPECT_EQ(p.MomentCurvaturePairCount, before.Sections(i).MomentCurvaturePairCount);
    }
    EXPECT_EQ(p.LineThickness, x.line);
    EXPECT_EQ(p.Colour, x.colour);
  }
  // Files before 2.5 give every one of the 100 sections Poisson's ratio 0.25.
  EXPECT_EQ(s.Sections(kMaxSections).PoissonsRatio,
            v25 ? before.Sections(kMaxSections).PoissonsRatio : 0.25);

  ASSERT_EQ(s.MaterialSets.Count, static_cast<int>(m.sets.size()));
  for (int i = 1; i <= s.MaterialSets.Count; ++i) {
    SCOPED_TRACE("set " + std::to_string(i));
    const kvx::MaterialSet& x = m.sets[static_cast<std::size_t>(i - 1)];
    const PyMaterialSet& set = s.MaterialSets(i);
    EXPECT_EQ(set.Name.Trimmed(), x.name);
    // Parameters is indexed from 0 with square brackets, unlike the store tables called with round
    // ones, so k needs no shift here.
    for (std::size_t k = 0; k < 8; ++k) EXPECT_EQ(set.Parameters[k], x.p[k]);
    EXPECT_EQ(set.Colour, x.colour);
    // The category is not compared with a fixture value but derived: the sixth parameter holds the
    // p-y model number as a real, and the cast drops its fraction before the lookup. The reader
    // has to truncate too; rounding would turn 21.9 into 22 and pick another model.
    EXPECT_EQ(set.SoilCategory, GetSoilCategoryOfPyModel(static_cast<int>(x.p[5])));
    if (!x.points.empty()) {
      // User points follow a set only where the fixture gives it some. Checking the count first
      // keeps k - 1 inside x.points.
      ASSERT_EQ(set.UserPointCount, static_cast<int>(x.points.size()));
      for (int k = 1; k <= set.UserPointCount; ++k) {
        EXPECT_EQ(set.UserDeflection(k), x.points[static_cast<std::size_t>(k - 1)].first);
        EXPECT_EQ(set.UserResistance(k), x.points[static_cast<std::size_t>(k - 1)].second);
      }
      // The two ultimate resistance values belong to the user points but came later, with 2.5.3.
      // An older file has the points without them, and the store's values stay.
      EXPECT_EQ(set.UserUltimateResistanceTop,
                v253 ? x.top : before.MaterialSets(i).UserUltimateResistanceTop);
      EXPECT_EQ(set.UserUltimateResistanceRate,
                v253 ? x.rate : before.MaterialSets(i).UserUltimateResistanceRate);
    } else {
      // 21.9 is model 21: no user points in the file, none read.
      EXPECT_EQ(set.UserPointCount, before.MaterialSets(i).UserPointCount);
    }
  }

  ASSERT_EQ(s.Layers.Count, static_cast<int>(m.layers.size()));
  // Running level of the boundary between layers. The file gives thicknesses only, so the levels
  // are worked out downwards: from 10 a thickness of 4.5 gives 5.5, and 20 more gives -14.5. Each
  // layer must start exactly where the one above it ends.
  double top = m.headElevation;
  for (int i = 1; i <= s.Layers.Count; ++i) {
    SCOPED_TRACE("layer " + std::to_string(i));
    const kvx::Layer& x = m.layers[static_cast<std::size_t>(i - 1)];
    const SoilLayer& l = s.Layers(i);
    EXPECT_EQ(l.Thickness, x.thickness);
    EXPECT_EQ(l.MaterialSet, x.set);
    EXPECT_EQ(l.UltimateShaftResistance, x.shaft);
    EXPECT_EQ(l.UltimateEndBearingResistance, x.endBearing);
    EXPECT_EQ(l.Surcharge, x.surcharge);
    EXPECT_EQ(l.PMultiplier, x.pMultiplier);
    // Levels hang from the pile-head elevation: 10, 5.5, -14.5.
    EXPECT_EQ(l.TopLevel, top);
    EXPECT_EQ(l.BottomLevel, top - x.thickness);
    top -= x.thickness;
  }
  EXPECT_EQ(s.Site.WaterTableDepth, m.waterTable);
  EXPECT_EQ(s.Site.PileHeadElevation, m.headElevation);
  EXPECT_EQ(s.Site.SoilLayeringCorrection, m.layeringCorrection);
  EXPECT_EQ(s.Settlement.FlexibilityFactorMs, m.ms);
  EXPECT_EQ(s.Settlement.EffectiveLengthCoefficientKe, m.ke);
  EXPECT_EQ(s.Settlement.BaseStiffnessEb, m.eb);
  // Before 2.6.1 the file has no group effect switch, and the option must then become 1 and not
  // keep its earlier value. The pile top level, batter and slope below are in the files of all
  // versions tested here.
  EXPECT_EQ(s.Site.GroupEffectOption, v261 ? m.groupSwitch : 1);
  EXPECT_EQ(s.Site.PileTopLevel, m.topLevel);
  EXPECT_EQ(s.Site.PileBatter, m.batter);
  EXPECT_EQ(s.Site.GroundSlope, m.slope);

  ASSERT_EQ(s.CptSoundings.Count, static_cast<int>(m.soundings.size()));
  for (int i = 1; i <= s.CptSoundings.Count; ++i) {
    SCOPED_TRACE("sounding " + std::to_string(i));
    const kvx::Sounding& x = m.soundings[static_cast<std::size_t>(i - 1)];
    const CptSounding& c = s.CptSoundings(i);
    EXPECT_EQ(c.FileName.Trimmed(), x.file);
    ASSERT_EQ(c.ReadingCount, static_cast<int>(x.readings.size()));
    for (int k = 1; k <= c.ReadingCount; ++k) {
      // A reading is four reals in the order depth, qc, fs, u2. Swapping two columns in the reader
      // would show here as a mismatch in two of the four checks.
      const auto& r = x.readings[static_cast<std::size_t>(k - 1)];
      EXPECT_EQ(c.Depth(k), r[0]);
      EXPECT_EQ(c.Qc(k), r[1]);
      EXPECT_EQ(c.Fs(k), r[2]);
      EXPECT_EQ(c.U2(k), r[3]);
    }
    // The settings of a sounding live in a table of their own, apart from its readings but under
    // the same number. Files hold them from 2.5.3 on; for older ones each field must keep what the
    // store had.
    const CptSoundingSetting& set = s.CptSettings(i);
    const CptSoundingSetting& old = before.CptSettings(i);
    EXPECT_EQ(set.SoilUnitWeight, v253 ? x.soilUnitWeight : old.SoilUnitWeight);
    EXPECT_EQ(set.WaterUnitWeight, v253 ? x.waterUnitWeight : old.WaterUnitWeight);
    EXPECT_EQ(set.AtmosphericPressure, v253 ? x.atmospheric : old.AtmosphericPressure);
    EXPECT_EQ(set.Nkt, v253 ? x.nkt : old.Nkt);
    EXPECT_EQ(set.Averaging, v253 ? x.averaging : old.Averaging);
    EXPECT_EQ(set.PlotLevels, v253 ? x.plotLevels : old.PlotLevels);
    EXPECT_EQ(set.DrillOutDepth, v253 ? x.drillOut : old.DrillOutDepth);
  }
  // From 2.5.3 the reader also rebuilds the profile of the selected sounding. Its largest qc,
  // 4.25, is not the last one, 3.0, so taking the final reading for the maximum would fail.
  if (v253) {
    EXPECT_EQ(s.CptProfile.Selection, m.selection);
    EXPECT_EQ(s.CptProfile.TopDepth, m.cptTop);
    // Sounding 1 is selected: its three depths and qc, the largest qc 4.25.
    ASSERT_EQ(s.CptProfile.PointCount, 3);
    EXPECT_EQ(s.CptProfile.Depth(2), 1.0);
    EXPECT_EQ(s.CptProfile.Qc(3), 3.0);
    EXPECT_EQ(s.CptProfile.MaxQc, 4.25);
  } else {
    // 2.5.2 clears the selection of a file with soundings; older files keep it.
    EXPECT_EQ(s.CptProfile.Selection, rank == 6 ? 0 : before.CptProfile.Selection);
    // The profile's points are left alone by every version before 2.5.3, including 2.5.2, which
    // does reset the selection to 0.
    EXPECT_EQ(s.CptProfile.PointCount, before.CptProfile.PointCount);
  }

  // Literal values of the rich model, to be changed along with it. Nodes count from 1, and with
  // its two elements node 3 is the last one.
  ASSERT_EQ(s.Restraints.Count, 1);
  EXPECT_EQ(s.Restraints(1).Node, 3);
  EXPECT_EQ(s.Restraints(1).StrutStiffness, 1000.0);
  EXPECT_EQ(s.Restraints(1).RotationalStiffness, 2000.0);

  ASSERT_EQ(s.LoadCases.Count, static_cast<int>(m.cases.size()));
  for (int i = 1; i <= s.LoadCases.Count; ++i) {
    SCOPED_TRACE("load case " + std::to_string(i));
    const kvx::LoadCase& x = m.cases[static_cast<std::size_t>(i - 1)];
    const LoadCase& lc = s.LoadCases(i);
    const LoadCase& old = before.LoadCases(i);
    // How many values a load case stores depends on its pile-head condition. A case with two
    // values fills the axial load and the shear or deflection; for k = 2 and 3 the lambda returns
    // the previous value, since the reader must leave those fields untouched.
    auto value = [&](std::size_t k, double previous) {
      return k < x.values.size() ? x.values[k] : previous;
    };
    EXPECT_EQ(lc.Condition, x.condition);
    EXPECT_EQ(lc.AxialLoad, value(0, old.AxialLoad));
    EXPECT_EQ(lc.ShearOrDeflection, value(1, old.ShearOrDeflection));
    EXPECT_EQ(lc.MomentOrRotation, value(2, old.MomentOrRotation));
    EXPECT_EQ(lc.RotationalSpring, value(3, old.RotationalSpring));
    EXPECT_EQ(lc.LoadCycleNumber, x.cycles);
    EXPECT_EQ(lc.PointLoadIncluded, x.point);
    EXPECT_EQ(lc.LineLoadIncluded, x.line);
    EXPECT_EQ(lc.DisplacementLoadIncluded, x.displacement);
  }
  // The second entry is the one checked, which also proves that the reader steps on correctly from
  // one row to the next.
  ASSERT_EQ(s.PointLoads.Count, 2);
  EXPECT_EQ(s.PointLoads(2).Node, 3);
  EXPECT_EQ(s.PointLoads(2).Force, -4.0);
  EXPECT_EQ(s.PointLoads(2).Moment, 2.0);
  ASSERT_EQ(s.DisplacementLoads.Count, 1);
  EXPECT_EQ(s.DisplacementLoads(1).Node, 2);
  EXPECT_EQ(s.DisplacementLoads(1).Displacement, 0.005);
  ASSERT_EQ(s.LineLoads.Count, 2);
  EXPECT_EQ(s.LineLoads(2).Node, 2);
  EXPECT_EQ(s.LineLoads(2).Intensity, 3.5);

  // Asserted because the block below relies on it: the result arrays are compared only when the
  // file says it has results.
  ASSERT_EQ(s.ResultsAvailable, m.results);
  const int n = s.LoadCases.Count;
  const int e = m.elements;
  if (m.results == 1) {
    const ResultStore& r = s.Results;
    for (int c = 1; c <= n; ++c) {
      SCOPED_TRACE("results of load case " + std::to_string(c));
      // Result arrays count nodes from 0, so e elements give the e + 1 entries 0..e, while load
      // cases count from 1.
      for (int k = 0; k <= e; ++k) {
        // The first argument of NodeValue tells the quantities apart, so a reader that mixes up
        // two columns gets a wrong number and not a chance match.
        EXPECT_EQ(r.Deflection(c)(k), kvx::NodeValue(0, c, k));
        EXPECT_EQ(r.Rotation(c)(k), kvx::NodeValue(1, c, k));
        EXPECT_EQ(r.SoilReaction(c)(k), kvx::NodeValue(2, c, k));
        // The one node quantity that 2.3 lacks. If the reader took it for granted there, every
        // later value of the node would be shifted by 8 bytes.
        EXPECT_EQ(r.SpringStiffness(c)(k),
                  v231 ? kvx::NodeValue(3, c, k) : before.Results.SpringStiffness(c)(k));
        EXPECT_EQ(r.UltimateResistance(c)(k), kvx::NodeValue(4, c, k));
        EXPECT_EQ(s.NodeDepths(k), kvx::NodeDepth(k));
        // From 2.5.2 moment and shear are stored per node. Older files store them per element end,
        // two for each element, and the reader has to turn them into node values.
        if (v252) {
          EXPECT_EQ(r.BendingMoment(c)(k), kvx::NodeValue(5, c, k));
          EXPECT_EQ(r.ShearForce(c)(k), kvx::NodeValue(6, c, k));
        } else {
          // Node j (k = j - 1) takes the upper end 2j - 1 of element j; the
          // last node the lower end 2E of the last element.
          const int end = k < e ? 2 * k + 1 : 2 * e;
          // With two elements there are ends 1..4. Node index 0 takes end 1, index 1 takes end 3
          // and index 2, the tip, takes end 4. End 2, the lower end of the first element, is not
          // used, because the node shared by both elements takes its value from the element below.
          EXPECT_EQ(r.BendingMoment(c)(k), kvx::EndMoment(c, end));
          EXPECT_EQ(r.ShearForce(c)(k), kvx::EndShear(c, end));
        }
      }
      // Bending stiffness belongs to elements, not nodes: element j is kept at index j - 1, which
      // leaves index e free for the tip.
      for (int j = 1; j <= e; ++j)
        EXPECT_EQ(r.BendingStiffness(c)(j - 1), kvx::BendingStiffness(c, j));
      // The tip node, which no file holds, carries the last element's, as
      // after a run, not what stood there before.
      EXPECT_EQ(r.BendingStiffness(c)(e), kvx::BendingStiffness(c, e));
      // The steps used and the step history are separate things. All maxLoadSteps rows are
      // compared, not only the steps used, because the file holds the whole table.
      EXPECT_EQ(s.StepHistory.StepsUsed(c), m.stepsUsed[static_cast<std::size_t>(c - 1)]);
      for (int step = 1; step <= m.maxLoadSteps; ++step) {
        for (int j = 1; j <= 3; ++j)
          EXPECT_EQ(s.StepHistory.StepValues(c)(step, j), kvx::StepValue(c, step, j));
      }
    }
    ASSERT_EQ(s.SettlementCurve.PointCount, 3);
    EXPECT_EQ(s.SettlementCurve.Load(3), 1000.0);
    EXPECT_EQ(s.SettlementCurve.Settlement(3), 0.006);
    // The two resistance totals were added to the settlement curve in 2.6; for an older file with
    // a curve they keep their earlier values.
    EXPECT_EQ(s.SettlementCurve.UltimateEndBearingResistance,
              v26 ? m.endBearing : before.SettlementCurve.UltimateEndBearingResistance);
    EXPECT_EQ(s.SettlementCurve.UltimateShaftResistance,
              v26 ? m.shaft : before.SettlementCurve.UltimateShaftResistance);
    for (int k = 0; k <= e; ++k) {
      // Vertical stresses, pore pressure and unit weight depend on depth alone and exist once for
      // the whole pile. That is why they are checked outside the load case loop, with 0 as the
      // case.
      EXPECT_EQ(r.TotalVerticalStress(k), kvx::NodeValue(7, 0, k));
      EXPECT_EQ(r.EffectiveVerticalStress(k), kvx::NodeValue(8, 0, k));
      EXPECT_EQ(r.PorePressure(k), kvx::NodeValue(9, 0, k));
      EXPECT_EQ(r.AverageUnitWeight(k), kvx::NodeValue(10, 0, k));
    }
  }

  const SpecialAnalysisSettings& sp = s.Special;
  const SpecialAnalysisSettings& old = before.Special;
  const SpecialAnalysisResults& sr = s.SpecialResults;
  // Versions 2.3 and 2.3.1 end before the special analyses, so their switches and counts must be
  // as before the read. After this return the code can count on rank 2 or more.
  if (!v232) {
    EXPECT_EQ(sp.RunStrengthReduction, old.RunStrengthReduction);
    EXPECT_EQ(sp.StrengthReductionSteps, old.StrengthReductionSteps);
    EXPECT_EQ(s.DesignApproaches.DesignApproachEnabled,
              before.DesignApproaches.DesignApproachEnabled);
    return;
  }
  // The order in run is strength reduction, pushover, length variation, pile-head stiffness. The
  // fourth switch came with 2.5.
  EXPECT_EQ(sp.RunStrengthReduction, m.run[0]);
  EXPECT_EQ(sp.RunPushover, m.run[1]);
  EXPECT_EQ(sp.RunLengthVariation, m.run[2]);
  EXPECT_EQ(sp.RunPileHeadStiffness, v25 ? m.run[3] : old.RunPileHeadStiffness);
  // Whether each block is in the file. Before 2.5.1 it is there regardless of the switch; from
  // 2.5.1 only when the switch is 1. With run at {0, 0, 0, 0}, a 2.4 file gives true for all three
  // and a 2.5.1 file gives false.
  const bool sra = !v251 || m.run[0] == 1, pushover = !v251 || m.run[1] == 1,
             length = !v251 || m.run[2] == 1;
  EXPECT_EQ(sp.StrengthReductionSteps, sra ? m.sraSteps : old.StrengthReductionSteps);
  EXPECT_EQ(sp.PushoverSteps, pushover ? m.pushoverSteps : old.PushoverSteps);
  EXPECT_EQ(sp.LengthVariationSteps, length ? m.lengthSteps : old.LengthVariationSteps);
  // The ranges need both conditions: the version must know them (2.5.1 on) and the block must be
  // present. A 2.4 file has the step count but no minimum or maximum, so those stay as they were.
  EXPECT_EQ(sp.StrengthReductionMinimum, v251 && sra ? m.sraMin : old.StrengthReductionMinimum);
  EXPECT_EQ(sp.StrengthReductionMaximum, v251 && sra ? m.sraMax : old.StrengthReductionMaximum);
  EXPECT_EQ(sp.PushoverMinimum, v251 && pushover ? m.pushoverMin : old.PushoverMinimum);
  EXPECT_EQ(sp.PushoverMaximum, v251 && pushover ? m.pushoverMax : old.PushoverMaximum);
  EXPECT_EQ(sp.LengthVariationMinimum, v251 && length ? m.lengthMin : old.LengthVariationMinimum);
  EXPECT_EQ(sp.LengthVariationMaximum, v251 && length ? m.lengthMax : old.LengthVariationMaximum);
  // The results read are noted with the saved options' counts and ranges.
  EXPECT_EQ(sr.StrengthReduction.Range.Steps, sp.StrengthReductionSteps);
  // The right-hand sides are the store's own settings, already checked against the file above.
  // What is tested here is that the two tables of the store agree, so that results are never shown
  // against a range they were not computed for.
  EXPECT_EQ(sr.StrengthReduction.Range.Minimum, sp.StrengthReductionMinimum);
  EXPECT_EQ(sr.Pushover.Range.Maximum, sp.PushoverMaximum);
  EXPECT_EQ(sr.LengthVariation.Range.Steps, sp.LengthVariationSteps);
  if (sra) {
    for (int k = 1; k <= m.sraSteps; ++k) {
      // The first argument picks the analysis: 0 strength reduction, 1 pushover, 2 length
      // variation, 3 pile-head stiffness. The last argument of SpecialValue is the column.
      EXPECT_EQ(sr.StrengthReduction.Status(k), kvx::SpecialStatus(0, k));
      EXPECT_EQ(sr.StrengthReduction.Factor(k), kvx::SpecialValue(0, k, 0));
      EXPECT_EQ(sr.StrengthReduction.MaxUx(k), kvx::SpecialValue(0, k, 1));
    }
  }
  if (pushover) {
    for (int k = 1; k <= m.pushoverSteps; ++k) {
      EXPECT_EQ(sr.Pushover.Status(k), kvx::SpecialStatus(1, k));
      EXPECT_EQ(sr.Pushover.Multiplier(k), kvx::SpecialValue(1, k, 0));
      EXPECT_EQ(sr.Pushover.TopUx(k), kvx::SpecialValue(1, k, 1));
      // Rows of the pushover block grew from two reals to four in 2.5.1. An older row must leave
      // the maximum moment and shear of the store alone.
      EXPECT_EQ(sr.Pushover.MaxBM(k),
                v251 ? kvx::SpecialValue(1, k, 2) : before.SpecialResults.Pushover.MaxBM(k));
      EXPECT_EQ(sr.Pushover.MaxSF(k),
                v251 ? kvx::SpecialValue(1, k, 3) : before.SpecialResults.Pushover.MaxSF(k));
    }
  }
  if (length) {
    for (int k = 1; k <= m.lengthSteps; ++k) {
      EXPECT_EQ(sr.LengthVariation.Status(k), kvx::SpecialStatus(2, k));
      EXPECT_EQ(sr.LengthVariation.Length(k), kvx::SpecialValue(2, k, 0));
      EXPECT_EQ(sr.LengthVariation.MaxUx(k), kvx::SpecialValue(2, k, 1));
    }
  }
  // Unlike the three blocks above, this one does not depend on its switch: even a 2.5.1 file with
  // run[3] at 0 is expected to bring the step count and the rows. Only the version decides.
  EXPECT_EQ(sp.PileHeadStiffnessSteps, v25 ? m.stiffnessSteps : old.PileHeadStiffnessSteps);
  if (v25) {
    // The file holds this table in display units: kip, kip.ft and ft in the
    // rich model's English project, whose load case 1 is a free head.
    ASSERT_EQ(m.unitSystem, 2);
    // The factors below hold only for this unit system and a free head. The two asserts stop the
    // comparison if the rich model is ever changed in either respect.
    ASSERT_EQ(m.cases[0].condition, 1);
    for (int k = 1; k <= m.stiffnessSteps; ++k) {
      EXPECT_EQ(sr.PileHeadStiffness.Status(k), kvx::SpecialStatus(3, k));
      // The store holds kN, kN.m and m: 10 kip become 44.482216152605 kN and 10 ft become 3.048 m.
      // The rotation has no factor. As the comparison is exact, the reader must multiply by the
      // same factor in one step; splitting it in two could change the last digit.
      EXPECT_EQ(sr.PileHeadStiffness.HeadShear(k), kvx::SpecialValue(3, k, 0) * 4.4482216152605);
      EXPECT_EQ(sr.PileHeadStiffness.HeadMoment(k),
                kvx::SpecialValue(3, k, 1) * 1.3558179483314003);
      EXPECT_EQ(sr.PileHeadStiffness.HeadRotation(k), kvx::SpecialValue(3, k, 2));
      EXPECT_EQ(sr.PileHeadStiffness.HeadDeflection(k), kvx::SpecialValue(3, k, 3) * 0.3048);
    }
  }

  const DesignApproachTable& da = s.DesignApproaches;
  EXPECT_EQ(da.DesignApproachEnabled,
            v24 ? m.designSwitch : before.DesignApproaches.DesignApproachEnabled);
  // Design approaches are kept per load case and have been in the file since 2.4: four load
  // factors, five material factors, a name and a load type. For older files each entry must equal
  // the one in `before`.
  for (int c = 1; c <= n; ++c) {
    const DesignApproach& a = da(c);
    const DesignApproach& b = before.DesignApproaches(c);
    for (int k = 1; k <= 4; ++k)
      EXPECT_EQ(a.LoadFactors(k), v24 ? kvx::LoadFactor(c, k) : b.LoadFactors(k));
    for (int k = 1; k <= 5; ++k)
      EXPECT_EQ(a.MaterialFactors(k), v24 ? kvx::MaterialFactor(c, k) : b.MaterialFactors(k));
    EXPECT_EQ(a.ApproachName.Trimmed(), v24 ? kvx::ApproachName(c) : b.ApproachName.Trimmed());
    EXPECT_EQ(a.LoadType, v24 ? kvx::ApproachLoadType(c) : b.LoadType);
  }

  // Starts at 0, not 1: entry 0 is the default set of axis levels, present besides those of the
  // load cases. Each entry is a table of 11 quantities by 7 levels.
  for (int c = 0; c <= n; ++c) {
    for (int q = 1; q <= kResultQuantityCount; ++q) {
      for (int l = 1; l <= kAxisLevelCount; ++l) {
        EXPECT_EQ(s.AxisLevels(c)(q, l),
                  v25 ? kvx::AxisLevel(c, q, l) : before.AxisLevels(c)(q, l));
      }
    }
  }

  for (int layer = 1; layer <= s.Layers.Count; ++layer) {
    for (int c = 1; c <= n; ++c) {
      // Mind the order of the arguments: the store is asked by load case and then layer, the
      // fixture functions by layer and then load case. Exchanging them in one place only would
      // compare the wrong entries.
      const EquivalentDepthEntry& d = s.EquivalentDepths(c, layer);
      const EquivalentDepthEntry& b = before.EquivalentDepths(c, layer);
      EXPECT_EQ(d.PositiveDepth, v263 ? kvx::EquivalentDepth(layer, c, 0) : b.PositiveDepth);
      EXPECT_EQ(d.NegativeDepth, v263 ? kvx::EquivalentDepth(layer, c, 1) : b.NegativeDepth);
      EXPECT_EQ(d.CorrectionFlag, v263 ? kvx::EquivalentFlag(layer, c) : b.CorrectionFlag);
    }
  }
}

// The parameter is the version text. Three test bodies over eleven versions make 33 tests. Version
// 2.0 is not among them, as its fixture is built from a model type of its own.
class LaterVersionFixture : public ::testing::TestWithParam<std::string_view> {};

TEST_P(LaterVersionFixture, ReadsIntoTheExpectedModel) {
  const std::string_view version = GetParam();
  const int rank = kvx::LaterVersionRank(version);
  const kvx::Model model = kvx::RichModel();
  // Two stores started the same way: one is read into, the other stays as it was and stands for
  // the values that items absent from the file must keep. This works only as long as StartedStore
  // gives equal contents on each call.
  auto before = StartedStore();
  auto store = StartedStore();
  const ProjectReadResult result = Read(kvx::LaterFile(model, version), *store);
  // Asserted, since comparing the store after a refusal would only bury the reason under hundreds
  // of follow-up failures.
  ASSERT_EQ(result.Status, ProjectReadStatus::kDone) << result.Reason;
  EXPECT_EQ(result.Refusal, ProjectFileMessage::kNone);
  EXPECT_EQ(result.Notice, ProjectFileMessage::kNone);
  // Files up to 2.4 carry no axis levels: the caller derives them.
  EXPECT_EQ(result.NeedsResultAxisLevels, rank <= 3);
  ExpectRichModel(*store, *before, model, rank);
}

TEST_P(LaterVersionFixture, ReadsWithTheSpecialAnalysesSwitchedOff) {
  // From 2.5.1 a block whose switch is off is absent; before, every block
  // is there whatever its switch holds.
  const std::string_view version = GetParam();
  kvx::Model model = kvx::RichModel();
  // The step counts of the model stay nonzero on purpose. ExpectRichModel can then tell a block
  // that was read from one that was skipped, where the store keeps its own count.
  model.run = {0, 0, 0, 0};
  auto before = StartedStore();
  auto store = StartedStore();
  const ProjectReadResult result = Read(kvx::LaterFile(model, version), *store);
  ASSERT_EQ(result.Status, ProjectReadStatus::kDone) << result.Reason;
  ExpectRichModel(*store, *before, model, kvx::LaterVersionRank(version));
}

TEST_P(LaterVersionFixture, ReadsWithoutResults) {
  const std::string_view version = GetParam();
  kvx::Model model = kvx::RichModel();
  // Only the result arrays drop out. Everything after them, such as special analyses, design
  // factors and axis levels, is still compared, which shows that the reader finds its place
  // without the results in between.
  model.results = 0;
  auto before = StartedStore();
  auto store = StartedStore();
  const ProjectReadResult result = Read(kvx::LaterFile(model, version), *store);
  ASSERT_EQ(result.Status, ProjectReadStatus::kDone) << result.Reason;
  ExpectRichModel(*store, *before, model, kvx::LaterVersionRank(version));
}

INSTANTIATE_TEST_SUITE_P(EveryLaterVersion, LaterVersionFixture,
                         ::testing::Values(kvx::kV23, kvx::kV231, kvx::kV232, kvx::kV24, kvx::kV25,
                                           kvx::kV251, kvx::kV252, kvx::kV253, kvx::kV26,
                                           kvx::kV261, kvx::kV263));

TEST(ProjectFileLayout, CurrentVersionHasThePublishedOffsets) {
  // The fixture itself is checked against the fixed offsets of the start
  // of every file, so the fixtures stand on the layout, not on our reader.
  const kvx::Model m = kvx::RichModel();
  const kvx::Bytes f = kvx::LaterFile(m, kvx::kV263);
  // The version text has 19 characters, and 237 blanks fill the header up to 256 bytes.
  EXPECT_EQ(f.TextAt(0, 256), std::string(kvx::kV263) + std::string(237, ' '));
  EXPECT_EQ(f.TextAt(256, 5), "Title");
  // Each offset is the sum of what precedes it: 256 for the header and 5 for "Title" give 261, and
  // the 256 bytes of the title lead to 517. Four fields of 64 bytes follow, then the description
  // with 1280, which ends at 2053.
  EXPECT_EQ(f.TextAt(261, m.title.size()), m.title);
  EXPECT_EQ(f.TextAt(517, m.job.size()), m.job);
  EXPECT_EQ(f.TextAt(581, m.engineer.size()), m.engineer);
  EXPECT_EQ(f.TextAt(645, m.client.size()), m.client);
  EXPECT_EQ(f.TextAt(709, m.date.size()), m.date);
  EXPECT_EQ(f.TextAt(773, m.description.size()), m.description);
  EXPECT_EQ(f.TextAt(2053, 6), "Option");
  // "Option" takes 6 bytes, so the first int stands at 2059. Three ints lead to 2071, three reals
  // to 2095 and four ints to 2111, where "Pile" begins. Section names and numbers follow each
  // other without alignment, hence the odd offsets.
  EXPECT_EQ(f.IntAt(2059), m.soilSource);
  EXPECT_EQ(f.IntAt(2063), m.maxLoadSteps);
  EXPECT_EQ(f.IntAt(2067), m.maxIterations);
  EXPECT_EQ(f.RealAt(2071), m.maxDeflection);
  EXPECT_EQ(f.RealAt(2079), m.tolerance);
  EXPECT_EQ(f.RealAt(2087), m.initialStep);
  EXPECT_EQ(f.IntAt(2095), m.meshMode);
  EXPECT_EQ(f.IntAt(2099), m.meshDensity);
  EXPECT_EQ(f.IntAt(2103), m.elements);
  EXPECT_EQ(f.IntAt(2107), m.unitSystem);
  EXPECT_EQ(f.TextAt(2111, 4), "Pile");
  EXPECT_EQ(f.IntAt(2115), 3);
  EXPECT_EQ(f.IntAt(2119), m.pileType);
  EXPECT_EQ(f.IntAt(2123), m.sections[0].kind);
}

TEST(ProjectFileLayout, Version23HoldsFiveValuesPerNode) {
  // 8 bytes fewer per node and load case: 8 x (E + 1) x N = 8 x 3 x 6.
  const kvx::Model m = kvx::RichModel();
  // The 144 bytes are the spring stiffness at 3 nodes in 6 load cases, the quantity
  // ExpectRichModel expects only from 2.3.1 on.
  EXPECT_EQ(kvx::LaterFile(m, kvx::kV231).Size() - kvx::LaterFile(m, kvx::kV23).Size(),
            8u * 3u * 6u);
}

TEST(ProjectFileRead, DiscardedHalfOfTheStepCountsIsNotRead) {
  const kvx::Model m = kvx::RichModel();
  auto plain = StartedStore();
  auto junk = StartedStore();
  ASSERT_EQ(Read(kvx::LaterFile(m, kvx::kV263), *plain).Status, ProjectReadStatus::kDone);
  // The third argument fills the discarded half with a value that could not pass for a step count.
  ASSERT_EQ(Read(kvx::LaterFile(m, kvx::kV263, 0x7FFFFFFF), *junk).Status,
            ProjectReadStatus::kDone);
  // Comparing the encoded files covers every saved item at once. The next check looks at entry 7,
  // past the six load cases of the model, where a stray value would not belong to any case.
  EXPECT_EQ(EncodeProjectFile(*plain), EncodeProjectFile(*junk));
  EXPECT_EQ(junk->StepHistory.StepsUsed(7), 0);
}

TEST(ProjectFileRead, NoSoundingsIsTheCountAlone) {
  kvx::Model m = kvx::RichModel();
  m.soundings.clear();
  const kvx::Bytes f = kvx::LaterFile(m, kvx::kV263);
  const std::size_t count = f.At("soundings");
  EXPECT_EQ(f.IntAt(count), 0);
  // The next section's name directly after the 4 bytes of the count proves that neither readings
  // nor settings nor a selection are written when there are no soundings.
  EXPECT_EQ(f.TextAt(count + 4, 15), "Pile Restraints");
  auto store = StartedStore();
  // Set before the read so that the 0 expected below does not depend on what a started store
  // holds.
  store->CptProfile.Selection = 0;
  ASSERT_EQ(Read(f, *store).Status, ProjectReadStatus::kDone);
  EXPECT_EQ(store->CptSoundings.Count, 0);
  EXPECT_EQ(store->CptProfile.Selection, 0);
}

// No writer stores a negative count, so one is damage, no longer read as none.
TEST(ProjectFileRead, NegativeSoundingCountIsRefused) {
  kvx::Model m = kvx::RichModel();
  m.soundings.clear();
  kvx::Bytes f = kvx::LaterFile(m, kvx::kV263);
  // The count is overwritten in place, so the length of the file and all other items stay as they
  // were and the refusal can only come from this number.
  f.PatchInt(f.At("soundings"), -3);
  auto store = StartedStore();
  const ProjectReadResult result = Read(f, *store);
  ASSERT_EQ(result.Status, ProjectReadStatus::kRefused);
  EXPECT_NE(
      result.Reason.find("the section \"CPT\" is damaged: CPT sounding count outside 0..10: -3"),
      std::string::npos)
      << result.Reason;
}

TEST(ProjectFileRead, NoLoadCasesStillHasTheDefaultAxisLevels) {
  kvx::Model m = kvx::RichModel();
  m.cases.clear();
  // Has to be cleared together with the cases, as it holds one entry for each of them.
  m.stepsUsed.clear();
  const kvx::Bytes f = kvx::LaterFile(m, kvx::kV263);
  auto store = StartedStore();
  ASSERT_EQ(Read(f, *store).Status, ProjectReadStatus::kDone);
  EXPECT_EQ(store->LoadCases.Count, 0);
  // Quantity 11 and level 7 are the last of the 77 values, so the whole default entry has been
  // read if this one is right.
  EXPECT_EQ(store->AxisLevels(0)(11, 7), kvx::AxisLevel(0, 11, 7));
  // The default entry (77 float64) ends the file: no equivalent depths.
  EXPECT_EQ(f.RealAt(f.Size() - 8), kvx::AxisLevel(0, 11, 7));
}

// Earlier versions took up to 2000 load steps and wrote 1800 with the 1500
// steps of history the table holds. Such a file opens with its results and
// 1500 steps, and is written back stating the 1500 steps it holds: the same
// bytes but for the count. Any larger count is held so too.
TEST(ProjectFileRead, MoreLoadStepsThanTheHistoryHoldsOpenAsTheStepsHeld) {
  kvx::Model m = kvx::RichModel();
  m.maxLoadSteps = 1500;
  const kvx::Bytes held = kvx::LaterFile(m, kvx::kV263);
  // 1501 is the first count above the limit of 1500; the others lie further out, the last far
  // beyond what any version took.
  for (const int stated : {1501, 1800, 2000, 100000}) {
    SCOPED_TRACE(stated);
    kvx::Bytes f = held;
    // 2063 is the offset of the maximum load steps, as checked in the layout test above. Only the
    // stated count changes; the file still carries 1500 rows per load case, and a reader that
    // believed the count would run into the next item.
    f.PatchInt(2063, stated);
    auto store = StartedStore();
    const ProjectReadResult result = Read(f, *store);
    ASSERT_EQ(result.Status, ProjectReadStatus::kDone) << result.Reason;
    EXPECT_EQ(store->ResultsAvailable, 1);
    EXPECT_EQ(store->Options.MaxLoadSteps, 1500);
    EXPECT_EQ(store->StepHistory.StepsUsed(6), 16);
    // Load case 6 used 16 steps, yet its last row must be there too: it is the count held, not the
    // steps used, that decides how many rows are read.
    EXPECT_EQ(store->StepHistory.StepValues(6)(1500, 3), kvx::StepValue(6, 1500, 3));
    EXPECT_EQ(EncodeProjectFile(*store), held.data);
  }
}

TEST(ProjectFileRead, Version24CarriesBlocksWhatever2Point51DoesNot) {
  // Switches off: 2.4 still reads each block's increments, 2.5.1 has none.
  kvx::Model m = kvx::RichModel();
  m.run = {0, 0, 0, 0};
  auto older = StartedStore();
  auto newer = StartedStore();
  ASSERT_EQ(Read(kvx::LaterFile(m, kvx::kV24), *older).Status, ProjectReadStatus::kDone);
  ASSERT_EQ(Read(kvx::LaterFile(m, kvx::kV251), *newer).Status, ProjectReadStatus::kDone);
  // 3 is the rich model's own pushover count, taken from the file though the switch is off.
  EXPECT_EQ(older->Special.PushoverSteps, 3);
  EXPECT_EQ(newer->Special.PushoverSteps, 20);  // the program-start value
}

TEST(ProjectFileRead, ReusedReaderStartsEveryFileAfresh) {
  // Element-end forces of one file must not turn into node values of the
  // next, which has no results.
  kvx::Model bare = kvx::RichModel();
  bare.results = 0;
  ProjectFileReader reader;
  auto first = StartedStore();
  // The file with results has to come first: it fills the reader's element-end storage, which the
  // second file would then pick up if the reader did not clear it.
  ASSERT_EQ(reader.ReadBytes(kvx::LaterFile(kvx::RichModel(), kvx::kV251).data, *first).Status,
            ProjectReadStatus::kDone);
  EXPECT_EQ(first->Results.BendingMoment(1)(0), kvx::EndMoment(1, 1));
  auto second = StartedStore();
  ASSERT_EQ(reader.ReadBytes(kvx::LaterFile(bare, kvx::kV251).data, *second).Status,
            ProjectReadStatus::kDone);
  // Zero is the value of the started store. A leftover of the first file would show here as a
  // nonzero moment.
  EXPECT_EQ(second->Results.BendingMoment(1)(0), 0.0);
  // The same file read by the free function, without any earlier read, gives the reference. Equal
  // encodings mean the reuse left no trace in any saved item.
  auto alone = StartedStore();
  ASSERT_EQ(ReadProjectFileBytes(kvx::LaterFile(bare, kvx::kV251).data, *alone).Status,
            ProjectReadStatus::kDone);
  EXPECT_EQ(EncodeProjectFile(*second), EncodeProjectFile(*alone));
}

TEST(ProjectFileHeader, OnlyTheExactTextFollowedByBlanks) {
  auto header = [](std::string text) {
    // Pads with blanks to the full 256 bytes, so each case below differs from a valid header only
    // in its text.
    text.resize(256, ' ');
    return text;
  };
  struct Case {
    std::string header;
    ProjectFileVersion version;
  };
  std::string withNul = header("Nuvex Version 2.6.3");
  // Index 19 is the first byte after the 19 characters of the text. A single NUL there makes the
  // header unknown: only blanks may follow.
  withNul[19] = '\0';
  const Case cases[] = {
      {header("Nuvex Version 2.6.3"), ProjectFileVersion::kV263},
      {header("Nuvex Version 2.6.1"), ProjectFileVersion::kV261},
      {header("Nuvex Version 2.6"), ProjectFileVersion::kV26},
      {header("Nuvex Version 2.5.3"), ProjectFileVersion::kV253},
      {header("Nuvex Version 2.5.2"), ProjectFileVersion::kV252},
      {header("Nuvex Version 2.5.1"), ProjectFileVersion::kV251},
      {header("Nuvex Version 2.5"), ProjectFileVersion::kV25},
      {header("Nuvex Version 2.4"), ProjectFileVersion::kV24},
      {header("Nuvex Version 2.3.2"), ProjectFileVersion::kV232},
      {header("Nuvex Version 2.3.1"), ProjectFileVersion::kV231},
      {header("Nuvex Version 2.3"), ProjectFileVersion::kV23},
      {header("Nuvex Version 2.0"), ProjectFileVersion::kV20},
      {header("Nuvex Version 2.6.3x"), ProjectFileVersion::kUnknown},
      {header("nuvex Version 2.6.3"), ProjectFileVersion::kUnknown},
      {header("Nuvex version 2.6.3"), ProjectFileVersion::kUnknown},
      {header(" Nuvex Version 2.6.3"), ProjectFileVersion::kUnknown},
      {header("Nuvex Version 2.6.2"), ProjectFileVersion::kUnknown},
      {header("Nuvex Version 2.7"), ProjectFileVersion::kUnknown},
      {withNul, ProjectFileVersion::kUnknown},
      {"Nuvex Version 2.6.3", ProjectFileVersion::kUnknown},  // shorter than 256
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RecogniseProjectFileHeader(c.header), c.version) << c.header;
  }
}

TEST(ProjectFileMessages, TextsAndBoxes) {
  EXPECT_EQ(
      ProjectFileMessageBody(ProjectFileMessage::kCannotOpen),
      "Error in opening the input file. Please ensure that you have the right to access the file location "
      "or the file is not being used by another application.");
  // For this message the box holds the body alone. The name "Q", the notice and the contact line
  // passed in do not appear, and the title is "Quelmar" all the same.
  const ProjectFileMessageBox a =
      ComposeProjectFileMessage(ProjectFileMessage::kCannotOpen, "Q", "N", "C");
  EXPECT_EQ(a.Title, "Quelmar");
  EXPECT_EQ(a.Icon, 1);
  EXPECT_EQ(a.Text, ProjectFileMessageBody(ProjectFileMessage::kCannotOpen));

  // The name, notice and contact are given with blanks around them to show that each is trimmed
  // before the text is put together. This kind of box has a heading, a rule of 55 underscores, the
  // body and the contact line.
  const ProjectFileMessageBox b = ComposeProjectFileMessage(
      ProjectFileMessage::kResultsDeleted, "  Quelmar  ", " Notice line ", " mail@x, www.x ");
  EXPECT_EQ(b.Title, "Quelmar");
  EXPECT_EQ(b.Icon, 3);
  EXPECT_EQ(
      b.Text,
      "Quelmar\r\nNotice line\r\n" + std::string(55, '_') +
          "\r\n \r\nAll the analysis results will be deleted. Typically this is caused by loading a "
          "project file created with an older version of the program. Please review the input "
          "settings and re-run the anaysis after opening the analysis file.\r\n \r\nmail@x, www.x");

  const ProjectFileMessageBox c =
      ComposeProjectFileMessage(ProjectFileMessage::kCannotReadVersion, "Quelmar", "N", "C");
  EXPECT_EQ(c.Icon, 3);
  EXPECT_NE(
      c.Text.find(
          "Failed to open the selected file. Typically this is caused by loading a project file "
          "created with a newer version of the program. Please update the program to the latest "
          "version.\r\n \r\nC"),
      std::string::npos);
}

// What the user reads for each way a file can fail to open: the system's
// reason after message A; message C only for a header that names no known
// version (the reason is not shown there); the reader's reason in place of
// the "newer version" sentences for any other damage.
TEST(ProjectFileMessages, RefusalsGiveTheirReasons) {
  // The heading shared by all boxes except the one for a file that cannot be opened: name, notice,
  // rule and a line with one blank.
  const std::string head = "Quelmar\r\nN\r\n" + std::string(55, '_') + "\r\n \r\n";
  const std::string newer =
      "Failed to open the selected file. Typically this is caused by loading a project file created with a newer "
      "version of the program. Please update the program to the latest version.";
  // The expected texts also fix how a reason becomes a sentence: its first letter is raised and a
  // full stop added, so "the file ends inside ..." turns into "The file ends inside ... .".
  const struct {
    ProjectFileMessage message;
    const char* reason;
    std::string text;
  } cases[] = {
      {ProjectFileMessage::kCannotOpen, "No such file or directory",
       std::string(ProjectFileMessageBody(ProjectFileMessage::kCannotOpen)) +
           "\r\n \r\nNo such file or directory."},
      {ProjectFileMessage::kCannotOpen, "Is a directory",
       std::string(ProjectFileMessageBody(ProjectFileMessage::kCannotOpen)) +
           "\r\n \r\nIs a directory."},
      {ProjectFileMessage::kCannotReadVersion, "the header names no known version",
       head + newer + "\r\n \r\nC"},
      {ProjectFileMessage::kCannotReadFile,
       "the file ends inside an item of 8 bytes at byte 1200 (file length 1204)",
       head +
           "Failed to open the selected file. The file ends inside an item of 8 bytes at byte 1200 (file length "
           "1204).\r\n \r\nC"},
      {ProjectFileMessage::kCannotReadFile, "soil layer count outside 0..50: 99 at byte 4000",
       head +
           "Failed to open the selected file. Soil layer count outside 0..50: 99 at byte 4000.\r\n \r\nC"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    const ProjectFileMessageBox box =
        ComposeProjectFileMessage(c.message, "Quelmar", "N", "C", c.reason);
    EXPECT_EQ(box.Text, c.text);
    EXPECT_EQ(box.Icon, c.message == ProjectFileMessage::kCannotOpen ? 1 : 3);
  }
}

// Short, empty and cut files are damaged files, not newer ones.
TEST(ProjectFileMessages, EmptyAndShortFilesAreDamagedNotNewer) {
  // A plain store is enough here, because a file shorter than 256 bytes is refused before any item
  // is read.
  auto store = std::make_unique<ModelStore>();
  // 0 is the empty file and 255 the longest that still falls short of a whole header.
  for (std::size_t size : {std::size_t{0}, std::size_t{10}, std::size_t{255}}) {
    SCOPED_TRACE(size);
    const std::vector<unsigned char> bytes(size, ' ');
    const ProjectReadResult result = ReadProjectFileBytes(bytes, *store);
    EXPECT_EQ(result.Refusal, ProjectFileMessage::kCannotReadFile);
    EXPECT_EQ(result.Reason,
              "the file is shorter than its header: " + std::to_string(size) + " of 256 bytes");
  }
}

}  // namespace
}  // namespace quelmar
