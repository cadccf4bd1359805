// How the bytes of a program file become the editor's text (UTF-8) and how
// that text is written back. A file is written in the encoding it was read
// in, with its byte-order mark when it had one, so that opening and saving an
// unedited file gives back the same bytes. Files without a mark that are not
// UTF-8 are read in a single-byte code page: the one the detector finds, or
// the user's default one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class TextEncoding {
    Utf8,
    Latin1, // ISO-8859-1: every byte is one character, so any bytes fit
    Utf16LE,
    Utf16BE,
    Utf32LE,
    Utf32BE,
    CodePage, // a single-byte code page other than ISO-8859-1, by name
};

struct FileEncoding {
    FileEncoding() = default;
    FileEncoding(TextEncoding encoding_, bool byteOrderMark_, std::string codePage_ = std::string())
        : encoding(encoding_), byteOrderMark(byteOrderMark_), codePage(std::move(codePage_))
    {
    }

    TextEncoding encoding = TextEncoding::Utf8;
    bool byteOrderMark = false;
    std::string codePage; // CodePage only: the iconv name, "WINDOWS-1251"

    bool operator==(const FileEncoding& o) const
    {
        return encoding == o.encoding && byteOrderMark == o.byteOrderMark && codePage == o.codePage;
    }
    bool operator!=(const FileEncoding& o) const { return !(*this == o); }
};

// "UTF-8", "ISO-8859-1", "UTF-16LE", ... ("" for CodePage, whose name is
// in FileEncoding).
const char* EncodingName(TextEncoding encoding);

// The encoding of a single-byte code page by its iconv name: ISO-8859-1 is
// Latin1, any other CodePage.
FileEncoding CodePageEncoding(std::string_view name);

// The name shown to the user: "UTF-8", "UTF-8 BOM", "UTF-16LE",
// "Windows-1251", ...
std::string EncodingShownName(const FileEncoding& encoding);

// The encodings the editor offers for reopening and saving a file: UTF-8
// without and with a mark, UTF-16 with a mark, then the offered code pages.
std::vector<FileEncoding> OfferedEncodings();

struct DecodedText {
    std::string text; // UTF-8
    FileEncoding encoding;
};

// Decodes the bytes of a file. A byte-order mark selects UTF-32 (00 00 FE FF,
// FF FE 00 00), UTF-16 (FE FF, FF FE) or UTF-8 (EF BB BF) and is dropped.
// Without a mark, or when the rest is not valid in the mark's encoding, the
// bytes are taken as UTF-8 when they are valid UTF-8. Otherwise they are
// read in a single-byte code page: the one the detector finds, else
// defaultCodePage (an iconv name), else ISO-8859-1; only a code page that
// gives back exactly these bytes on saving is taken, so no byte is lost.
DecodedText DecodeFileBytes(std::string_view bytes, std::string_view defaultCodePage = "ISO-8859-1");
// The same, taking over the bytes: a file that is UTF-8 without a mark is
// not copied.
DecodedText DecodeFileBytes(std::string&& bytes);

// Decodes the bytes in the given encoding (a byte-order mark of that
// encoding is dropped, and kept in the result). False when the bytes are
// not valid in it or saving the text would not give back the same bytes.
bool DecodeFileBytesAs(std::string_view bytes, const FileEncoding& encoding, DecodedText& result);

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
// encoding cannot hold, or is not valid UTF-8 while the target is not UTF-8;
// failedAt (when given) then receives the offset in utf8 of the first such
// character.
bool EncodeFileBytes(std::string_view utf8, const FileEncoding& encoding, std::string& bytes,
                     std::size_t* failedAt = nullptr);

// The character of utf8 at offset, as UTF-8 (empty past the end).
std::string Utf8CharacterAt(std::string_view utf8, std::size_t offset);

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view bytes);
