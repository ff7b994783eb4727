#pragma once
// The nine sections of the text report, each written whole into the
// report's records, and the pieces that other reports share with it.
#include <string>
#include <string_view>
#include <vector>

#include "model/model_store.h"
#include "model/unit_table.h"
#include "reports/core/record_writer.h"

namespace quelmar {

struct ReportSource {
  const ModelStore& Store;
  const UnitTable& Units;
  bool Si = true;  // the model's UnitSystem is 1
};

// A number written with an edit descriptor and trimmed; a value that does not
// fit is the ten asterisks of the kit's number-to-text routine.
std::string ReportNumber(double value, std::string_view descriptor);
std::string ReportInteger(long long value, std::string_view descriptor);
// `text` right-aligned in `width` characters (cut to its last `width`).
std::string ReportRightCell(std::string_view text, int width);

// The heading block: a separator of 94 "*", the heading, the separator, and
// a blank line of the given layout (B128 when `blankL128` is false).
void WriteHeadingBlock(RecordWriter& out, std::string_view heading, bool blankL128);

void WriteBannerSection(RecordWriter& out, std::string_view programName);
void WriteProjectTitleSection(RecordWriter& out, const ReportSource& src);
void WriteAnalysisOptionsSection(RecordWriter& out, const ReportSource& src);
void WriteCptDataSection(RecordWriter& out, const ReportSource& src);
void WriteSoilLayerSection(RecordWriter& out, const ReportSource& src);
void WritePyParameterSection(RecordWriter& out, const ReportSource& src);
void WritePileSectionSection(RecordWriter& out, const ReportSource& src);
void WritePileLoadSection(RecordWriter& out, const ReportSource& src);
void WriteAnalysisResultsSection(RecordWriter& out, const ReportSource& src);

// The report's own name of a p-y model (56 characters at most; id 33 is cut
// there), empty for an id outside 1..33.
std::string ReportPyModelName(int pyModelId);

// The parameter lines of one material set's p-y model, after the unit-weight
// line: what section 6 writes for it. `cptSelection` and `cptFileName` are
// the sounding chosen for the lateral analysis (0 for none).
std::vector<std::string> PyParameterLines(const PyMaterialParameters& parameters, int cptSelection,
                                          std::string_view cptFileName, const ReportSource& src);

}  // namespace quelmar
