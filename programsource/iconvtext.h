// Text converted between encodings by the C library's iconv: UTF-16,
// UTF-32, single-byte code pages and UTF-8 by their iconv names.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// True when the C library converts from the encoding to the other.
bool CanConvertText(const char* to, const char* from);

// Converts all of in (emptying out first); false when the encodings are
// unknown, a sequence of in is not valid in from (malformed, cut short at
// the end) or has no character in to. failedAt (when given) then receives
// the offset in in of that sequence.
bool ConvertText(std::string_view in, const char* to, const char* from, std::string& out,
                 std::size_t* failedAt = nullptr);
