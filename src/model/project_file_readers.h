#pragma once
// The readers of the project-file versions, each given the file positioned
// after its header and the scratch store to fill, and the steps that share
// them. Used by ReadProjectFileBytes; nothing else should call them.
#include <string_view>

#include "model/model_store.h"
#include "model/project_file.h"
#include "model/project_file_bytes.h"

namespace quelmar {

// Bending moment and shear force at both ends of every element, as files up
// to version 2.5.1 hold them: per load case, end 2j - 1 is the upper end of
// element j and end 2j its lower end.
inline constexpr int kMaxElementEnds = 2 * kMaxElements;
struct ElementEndForceBuffer {
  Table2<double, kMaxLoadCases, kMaxElementEnds> BendingMoment;
  Table2<double, kMaxLoadCases, kMaxElementEnds> ShearForce;
};

// Versions 2.3 to 2.6.3 share one layout that grew item by item; the version
// decides which items are there. `ends` receives the element-end forces of
// versions up to 2.5.1 (it may be null for later versions).
void ReadLaterLayout(ProjectByteReader& r, ModelStore& s, ProjectFileVersion v,
                     ElementEndForceBuffer* ends);

void ReadProjectFileV263(ProjectByteReader& r, ModelStore& s);
void ReadProjectFileV261(ProjectByteReader& r, ModelStore& s);
void ReadProjectFileV26(ProjectByteReader& r, ModelStore& s);
void ReadProjectFileV253(ProjectByteReader& r, ModelStore& s);
void ReadProjectFileV252(ProjectByteReader& r, ModelStore& s);
void ReadProjectFileV251(ProjectByteReader& r, ModelStore& s, ElementEndForceBuffer& ends);
void ReadProjectFileV25(ProjectByteReader& r, ModelStore& s, ElementEndForceBuffer& ends);
void ReadProjectFileV24(ProjectByteReader& r, ModelStore& s, ElementEndForceBuffer& ends);
void ReadProjectFileV232(ProjectByteReader& r, ModelStore& s, ElementEndForceBuffer& ends);
// Versions 2.3 and 2.3.1; the header tells them apart.
void ReadProjectFileV23(ProjectByteReader& r, ModelStore& s, ElementEndForceBuffer& ends,
                        std::string_view header);
// The version-2.0 layout of its own; values of a file in English units are
// converted to SI as they are read.
void ReadProjectFileV20(ProjectByteReader& r, ModelStore& s);

// Element-end forces to node values for every load case: node j takes the
// upper end of element j, the last node the lower end of the last element.
void ConvertElementEndForces(const ElementEndForceBuffer& ends, ModelStore& s);

// Layer levels from the pile-head elevation down through the thicknesses.
void RecomputeLayerLevels(ModelStore& s);

}  // namespace quelmar
