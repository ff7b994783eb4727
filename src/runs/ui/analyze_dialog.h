#pragma once
// Dialog 105 "Analyze": the runs' progress on screen. Its ids, named here
// once, and the colours of its texts.

namespace quelmar {

inline constexpr int kAnalyzeDialog = 105;
inline constexpr int kAnalyzeOkButton = 1032;
inline constexpr int kAnalyzeProgressBar = 1223;
inline constexpr int kAnalyzeMessageField = 1225;    // multi-line progress and summary text
inline constexpr int kAnalyzeFinalLineField = 1274;  // the verdict, in colour
inline constexpr int kAnalyzeFileNameField = 1530;   // "File Name: ..." or the step text
inline constexpr int kAnalyzeViewLogButton = 1582;

// Colours: red + 256 green + 65536 blue; -1 keeps the field's background.
inline constexpr int kColourBlue = 16711680;
inline constexpr int kColourRed = 255;
inline constexpr int kColourDefault = -1;

}  // namespace quelmar
