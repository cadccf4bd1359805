// Reading the program that brelvo-transform changes, and writing the result
// back in the file's own encoding.
#pragma once

#include <string>

#include "programsource/textencoding.h"

// Reads a regular file whole as the checker does (ReadRegularFile): a FIFO,
// a device or a folder is refused at once, and so is a file larger than the
// cap or one that still has bytes past its size (it grows while being read,
// or is a special file that tells no size). False with the reason in reason.
bool ReadProgramBytes(const std::string& path, std::string& bytes, std::string& reason);

// The 1-based line of text (UTF-8) at a byte offset.
int LineAtOffset(const std::string& text, size_t offset);
