#pragma once
// The record of one project's run, as the regression check compares it:
// the analyses "Run Analysis" makes (the special analyses that are switched
// on, then the standard run over every load case), made on a copy of the
// project in a temporary folder, written as tab-separated lines.
//
//   outcome  <the standard run's outcome>
//   case     <n>  status <code>  steps <load steps>  deflection <head, m>
//            rotation <head, rad>  moment <largest |M|, kN.m>  shear <largest |V|, kN>
//   <special analysis>  <step>  status <code>  <column> <value> ...
//
// Numbers are written with 17 significant digits, so a record read back
// gives the same doubles. A line starting with '#' is a remark the
// comparison skips (the run's processor time). The record reads only what
// every version of the store holds, so that the runner builds against an
// earlier revision of the program too.
#include <filesystem>
#include <string>

namespace quelmar::corpus {

// Runs the project in `file` and returns its record.
std::string RunCorpusProject(const std::filesystem::path& file);

}  // namespace quelmar::corpus
