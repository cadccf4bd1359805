// Telling a G-code file that the GCMC compiler wrote from one that a person
// wrote: a conversion may replace the first without asking, never the
// second.
#pragma once

#include <string>

// The compiler's header line, "(gcmc compiled code", opens one of the first
// ten lines of text (blanks before it allowed).
bool HasGcmcHeader(const std::string& text);
// The same for the start of the file at path; false when it cannot be read.
bool IsGcmcOutputFile(const std::string& path);
