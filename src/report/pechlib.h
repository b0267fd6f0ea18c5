#pragma once

// Entry points of the report library libpechlib.so, bound by the programs at start.
// Texts are UTF-16, zero-terminated. Every call returns 0 when the report was done and
// 1 when it was not; pechlib_LastError then says why.

extern "C" {

// Prints the template `path` ("dbf\name.sab", relative to the program folder) over
// the print tables of the program's dbf folder; `mode` 1 shows the preview.
int pechlib_RunRep(const char16_t* path, int mode);
// The same for the maintenance templates.
int pechlib_RunDial(const char16_t* path, int mode);
// The program folder that template paths and the dbf folder are taken from; empty or
// null: the current directory.
void pechlib_SetProgramFolder(const char16_t* folder);
// 0: the preview (the default); 1: a PDF file at `pdfFile`, nothing shown.
void pechlib_SetOutput(int kind, const char16_t* pdfFile);
// The message of the last call that failed; empty after one that succeeded.
const char16_t* pechlib_LastError();

using pechlib_RunFn = int (*)(const char16_t*, int);
using pechlib_SetProgramFolderFn = void (*)(const char16_t*);
using pechlib_SetOutputFn = void (*)(int, const char16_t*);
using pechlib_LastErrorFn = const char16_t* (*)();

} // extern "C"
