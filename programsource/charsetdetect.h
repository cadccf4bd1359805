// Guessing the code page of a file that has no byte-order mark and is not
// UTF-8, with the uchardet library.
#pragma once

#include <string>
#include <string_view>

// The single-byte code page the detector finds most likely for the bytes,
// as an iconv name ("WINDOWS-1251", "KOI8-R", ...); empty when it finds none
// or names something else (ASCII, UTF-8, a multi-byte encoding).
std::string DetectCodePage(std::string_view bytes);
