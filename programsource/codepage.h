// Single-byte code pages (Windows-1251, KOI8-R, ...) by their iconv names:
// converting their bytes to and from UTF-8 with the C library's iconv, the
// code pages the editor offers, and the names shown for them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct CodePageInfo {
    const char* name;  // the iconv name, upper case: "WINDOWS-1251"
    const char* shown; // "Windows-1251"
};

// The code pages the editor offers, Cyrillic first.
const std::vector<CodePageInfo>& OfferedCodePages();

// The name shown for an iconv name: "Windows-1251" for "WINDOWS-1251", the
// name itself for one that is not offered.
std::string CodePageShownName(std::string_view name);

// True when the C library can convert the code page.
bool IsKnownCodePage(std::string_view name);

// The bytes as UTF-8; false when a byte has no character in the code page
// (or the code page is unknown).
bool DecodeCodePage(std::string_view bytes, std::string_view name, std::string& utf8);

// UTF-8 text in the code page; false when a character has no byte there,
// the text is not UTF-8 or the code page is unknown. failedAt (when given)
// receives the offset in utf8 of the first character that could not be
// converted.
bool EncodeCodePage(std::string_view utf8, std::string_view name, std::string& bytes, std::size_t* failedAt = nullptr);

// The code page for files that are neither UTF nor recognised: the
// preference when it names a code page the C library knows, else
// Windows-1251 for a Russian interface (languageCode "ru") and ISO-8859-1
// for any other.
std::string DefaultCodePage(std::string_view preference, std::string_view languageCode);
