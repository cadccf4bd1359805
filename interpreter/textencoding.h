// How the bytes of a program file become the editor's text (UTF-8) and how
// that text is written back. A file is written in the encoding it was read
// in, with its byte-order mark when it had one, so that opening and saving an
// unedited file gives back the same bytes.
#pragma once

#include <string>
#include <string_view>

enum class TextEncoding {
    Utf8,
    Latin1, // ISO-8859-1: every byte is one character, so any bytes fit
    Utf16LE,
    Utf16BE,
    Utf32LE,
    Utf32BE,
};

struct FileEncoding {
    TextEncoding encoding = TextEncoding::Utf8;
    bool byteOrderMark = false;

    bool operator==(const FileEncoding& o) const
    {
        return encoding == o.encoding && byteOrderMark == o.byteOrderMark;
    }
    bool operator!=(const FileEncoding& o) const { return !(*this == o); }
};

// "UTF-8", "ISO-8859-1", "UTF-16LE", ...
const char* EncodingName(TextEncoding encoding);

struct DecodedText {
    std::string text; // UTF-8
    FileEncoding encoding;
};

// Decodes the bytes of a file. A byte-order mark selects UTF-32 (00 00 FE FF,
// FF FE 00 00), UTF-16 (FE FF, FF FE) or UTF-8 (EF BB BF) and is dropped.
// Without a mark, or when the rest is not valid in the mark's encoding, the
// bytes are taken as UTF-8 when they are valid UTF-8 and as ISO-8859-1
// otherwise: a Windows-1251 or Latin-1 comment then shows as Latin-1
// characters, but no byte is lost and saving writes it back unchanged.
DecodedText DecodeFileBytes(std::string_view bytes);
// The same, taking over the bytes: a file that is UTF-8 without a mark is
// not copied.
DecodedText DecodeFileBytes(std::string&& bytes);

// The length of the line end at pos: 2 for CR LF, 1 for a lone CR or LF, 0
// for none. The editor's control ends lines the same way.
inline std::size_t LineEndLength(std::string_view text, std::size_t pos)
{
    if (pos >= text.size())
        return 0;
    if (text[pos] == '\n')
        return 1;
    if (text[pos] != '\r')
        return 0;
    return pos + 1 < text.size() && text[pos + 1] == '\n' ? 2 : 1;
}

// The longest prefix of text no longer than limit bytes that does not end
// inside a UTF-8 character.
std::size_t Utf8PrefixLength(std::string_view text, std::size_t limit);

// Text with every malformed UTF-8 sequence replaced by '?'.
std::string ValidUtf8(std::string_view text);

// Encodes UTF-8 text for a file, the byte-order mark first when the encoding
// has one. False (bytes unspecified) when the text holds a character the
// encoding cannot hold, or is not valid UTF-8 while the target is not UTF-8.
bool EncodeFileBytes(std::string_view utf8, const FileEncoding& encoding, std::string& bytes);

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view bytes);
