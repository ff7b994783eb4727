#pragma once
// The projects of the solver's regression set: a few hundred legitimate
// projects made from a fixed seed, each one a user could make in the
// program's dialogs and a run accepts. Together they take every p-y model
// (with user p-y points for the user model), elastic, plastic-moment and
// moment-curvature sections, pile-head conditions 1 to 5 (4 and 5 also with
// no deflection), cyclic loading, point and line loads, soil movements of
// 0.05 to 1 m over one to three layers (on piles that yield among them),
// the four special analyses, and SI and English units.
//
// Projects 0 to kCorpusMixedProjects - 1 mix all of these at random; the
// rest are lateral spreads on yielding piles: a plastic moment, then a
// moment-curvature ceiling, under axial loads of 800 and 8000 kN.
#include <cstdint>
#include <string>
#include <vector>

#include "model/model_defaults.h"
#include "model/model_store.h"

namespace quelmar::corpus {

inline constexpr std::uint64_t kCorpusSeed = 20261217;
inline constexpr int kCorpusSize = 300;
inline constexpr int kCorpusMixedProjects = 200;
inline constexpr int kCorpusPlasticSpreads = 60;  // then the moment-curvature spreads

// The date every project of the set carries, so that its file is the same
// byte for byte wherever it is made.
inline constexpr LocalDateTime kCorpusDate{2026, 12, 17, 6, 0, 0};

struct CorpusProject {
  std::string Name;  // "p042", the file's name without ".kvx"
  // What the project exercises, one word each ("py:9", "head:4",
  // "head4-zero", "movement", "yielding", "special:pushover", "units:SI", ...).
  std::vector<std::string> Features;
};

// The name of project `index`.
std::string CorpusProjectName(int index);

// Puts project `index` (0 .. kCorpusSize - 1) of the set of `seed` into
// `store`. Each project draws from its own stream, so one can be made
// without the others.
CorpusProject BuildCorpusProject(ModelStore& store, std::uint64_t seed, int index);

// Why the program would not take the store as a project to run: the refusal
// of the checks a run makes before it starts (the standard run's, and each
// switched-on special analysis's), or of Open for its file. Empty when it
// is taken.
std::string CorpusProjectRefusal(const ModelStore& store);

// Makes project `index` and writes it as `folder`/NAME.kvx; the refusal
// (empty when written) in the return value.
std::string WriteCorpusProject(const std::string& folder, std::uint64_t seed, int index,
                               CorpusProject* project = nullptr);

}  // namespace quelmar::corpus
