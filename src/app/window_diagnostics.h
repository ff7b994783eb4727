#pragma once
// Diagnostics that no command reaches: the operating system's last error in
// a message box, and the kit's off-screen bitmaps with the memory they take,
// both also written to the debug trace.
namespace quelmar {

void ReportLastWindowsError();
void ListBitmapMemory();

}  // namespace quelmar
