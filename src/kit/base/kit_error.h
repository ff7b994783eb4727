#pragma once
// The kit's error reporting: routines never throw and never show a message;
// a routine that fails records a code here, and InfoError() hands the most
// recent code to the caller and clears it. The record is per thread so that
// a run on a worker thread cannot disturb the codes the GUI thread reads.

namespace quelmar {

// Codes the kit base records. 10, 12 and 18 are the ones callers test for.
inline constexpr int kErrFileOpen = 1;       // a binary file could not be opened
inline constexpr int kErrFileIo = 2;         // a write, seek or close failed
inline constexpr int kErrFileEnd = 3;        // a read would run past the end of the file
inline constexpr int kErrFileHandle = 4;     // the handle names no open file
inline constexpr int kErrNoToken = 10;       // no number left in the text
inline constexpr int kErrBadChar = 12;       // a character that cannot belong to a number
inline constexpr int kErrBadNumber = 13;     // number characters that do not form a number
inline constexpr int kErrNumberRange = 14;   // a number too large for a double
inline constexpr int kErrBadFormat = 17;     // an edit descriptor that cannot be used
inline constexpr int kErrNumberToText = 18;  // the number does not fit its edit descriptor

// Returns the code of the most recent error (0 if none) and clears it.
int InfoError();

// Records `code` as the most recent error.
void RecordKitError(int code);

}  // namespace quelmar
