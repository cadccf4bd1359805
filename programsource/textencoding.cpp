/*
 * Turns the bytes of a file into UTF-8 text and back. Decoding tries a byte-order mark first,
 * checking the rest in the mark's encoding, then plain UTF-8, then single-byte code pages. A code
 * page is kept only when encoding the text again gives the same bytes. The encoding is returned
 * with the text, so that EncodeFileBytes can write the file back in it. NextUtf8 is the one UTF-8
 * reader behind validation, repair and character lookup; other conversions go through ConvertText
 * and the code-page helpers.
 */
#include "programsource/textencoding.h"

#include <cstdint>

#include "programsource/charsetdetect.h"
#include "programsource/codepage.h"
#include "programsource/iconvtext.h"

namespace {

bool IsSurrogate(std::uint32_t cp)
{
    return cp >= 0xD800 && cp <= 0xDFFF;
}

// The code point starting at pos, advancing pos; false on a malformed
// sequence (pos is then unspecified).
bool NextUtf8(std::string_view s, std::size_t& pos, std::uint32_t& cp)
{
    // Bytes are read unsigned, so the lead ranges below compare over 0x00 to 0xFF.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(pos);
    std::size_t count;
    std::uint32_t min;
    // Leads C0, C1 and F5 to FF start no valid sequence and fall to the else; for the others,
    // count is the number of continuation bytes and min is the smallest code point that length may
    // encode.
    if (lead < 0x80) {
        cp = lead;
        ++pos;
        return true;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        count = 1;
        min = 0x80;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        count = 2;
        min = 0x800;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        count = 3;
        min = 0x10000;
        cp = lead & 0x07;
    } else {
        return false;
    }
    // pos + count is the index of the last continuation byte, so it must be below the size; a
    // sequence cut off by the end fails.
    if (pos + count >= s.size())
        return false;
    for (std::size_t i = 1; i <= count; ++i) {
        const unsigned char c = byte(pos + i);
        if ((c & 0xC0) != 0x80)
            return false;
        // Each continuation adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        cp = (cp << 6) | (c & 0x3F);
    }
    // Rejects overlong forms (E0 80 80 gives 0, below 0x800), surrogates (ED A0 80 gives 0xD800),
    // and F4 90 80 80, which gives 0x110000.
    if (cp < min || cp > 0x10FFFF || IsSurrogate(cp))
        return false;
    pos += count + 1;
    return true;
}

bool HasPrefix(std::string_view bytes, std::string_view prefix)
{
    // Bytes shorter than the prefix compare only what they hold, so they never match.
    return bytes.substr(0, prefix.size()) == prefix;
}

// The bytes of the byte-order mark of an encoding ("" for none).
std::string_view MarkOf(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return std::string_view("\xEF\xBB\xBF", 3);
    case TextEncoding::Utf16LE:
        return std::string_view("\xFF\xFE", 2);
    case TextEncoding::Utf16BE:
        return std::string_view("\xFE\xFF", 2);
    case TextEncoding::Utf32LE:
        return std::string_view("\xFF\xFE\x00\x00", 4);
    case TextEncoding::Utf32BE:
        return std::string_view("\x00\x00\xFE\xFF", 4);
    // Single-byte encodings carry no mark.
    case TextEncoding::Latin1:
    case TextEncoding::CodePage:
        break;
    }
    return std::string_view();
}

// ISO-8859-1 holds any bytes.
std::string DecodeLatin1(std::string_view bytes)
{
    std::string out;
    // Each byte becomes one character: 0xE9 comes out as the UTF-8 bytes C3 A9.
    ConvertText(bytes, "UTF-8", "ISO-8859-1", out);
    return out;
}

// Tries the encoding of a byte-order mark on the bytes after it.
bool DecodeWithMark(std::string_view bytes, TextEncoding encoding, std::string& out)
{
    // The mark is dropped and the rest must be valid in its encoding; on false, the caller moves
    // on to the next candidate. UTF-8 needs only a check and a copy.
    const std::string_view rest = bytes.substr(MarkOf(encoding).size());
    if (encoding != TextEncoding::Utf8)
        return ConvertText(rest, "UTF-8", EncodingName(encoding), out);
    if (!IsValidUtf8(rest))
        return false;
    out.assign(rest);
    return true;
}

// Decodes the bytes in a single-byte code page when that gives back exactly
// the same bytes on saving.
bool DecodeLossless(std::string_view bytes, const FileEncoding& encoding, std::string& text)
{
    if (encoding.encoding == TextEncoding::Latin1)
        text = DecodeLatin1(bytes);
    else if (!DecodeCodePage(bytes, encoding.codePage, text))
        return false;
    // The round trip rejects a page whose decoding merges or drops bytes: the text counts only
    // when encoding it back gives identical bytes.
    std::string back;
    return EncodeFileBytes(text, encoding, back) && back == bytes;
}

} // namespace

// These names are passed to ConvertText; CodePage has none, so each caller hands CodePage to the
// code-page helpers before any conversion.
const char* EncodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return "UTF-8";
    case TextEncoding::Latin1:
        return "ISO-8859-1";
    case TextEncoding::Utf16LE:
        return "UTF-16LE";
    case TextEncoding::Utf16BE:
        return "UTF-16BE";
    case TextEncoding::Utf32LE:
        return "UTF-32LE";
    case TextEncoding::Utf32BE:
        return "UTF-32BE";
    case TextEncoding::CodePage:
        return "";
    }
    return "";
}

FileEncoding CodePageEncoding(std::string_view name)
{
    // ISO-8859-1 always maps to Latin1 with no code-page name, so every encoding of that page
    // compares equal.
    if (name == "ISO-8859-1")
        return FileEncoding{TextEncoding::Latin1, false, std::string()};
    return FileEncoding{TextEncoding::CodePage, false, std::string(name)};
}

std::string EncodingShownName(const FileEncoding& encoding)
{
    // Only UTF-8 shows whether it has a mark; UTF-16 and UTF-32 are shown by their plain names.
    switch (encoding.encoding) {
    case TextEncoding::CodePage:
        return CodePageShownName(encoding.codePage);
    case TextEncoding::Latin1:
        return CodePageShownName("ISO-8859-1");
    case TextEncoding::Utf8:
        return encoding.byteOrderMark ? "UTF-8 BOM" : "UTF-8";
    default:
        return EncodingName(encoding.encoding);
    }
}

std::vector<FileEncoding> OfferedEncodings()
{
    // UTF-16 is offered only with a mark, and UTF-32 is not offered.
    std::vector<FileEncoding> encodings = {
        {TextEncoding::Utf8, false, {}},
        {TextEncoding::Utf8, true, {}},
        {TextEncoding::Utf16LE, true, {}},
        {TextEncoding::Utf16BE, true, {}},
    };
    for (const CodePageInfo& page : OfferedCodePages())
        encodings.push_back(CodePageEncoding(page.name));
    return encodings;
}

bool IsValidUtf8(std::string_view bytes)
{
    // Empty bytes are valid; the loop stops at the first malformed sequence.
    std::size_t pos = 0;
    std::uint32_t cp;
    while (pos < bytes.size())
        if (!NextUtf8(bytes, pos, cp))
            return false;
    return true;
}

DecodedText DecodeFileBytes(std::string_view bytes, std::string_view defaultCodePage)
{
    // FF FE 00 00 is looked at before FF FE: UTF-32 wins, and when the rest
    // is no UTF-32 the same bytes are tried as UTF-16.
    static const TextEncoding kMarked[] = {
        TextEncoding::Utf32BE, TextEncoding::Utf32LE, TextEncoding::Utf16BE, TextEncoding::Utf16LE, TextEncoding::Utf8,
    };

    // FF FE 41 00 misses the UTF-32LE mark, which needs 00 00 after FF FE, and decodes as UTF-16LE
    // to "A".
    DecodedText result;
    for (const TextEncoding encoding : kMarked) {
        if (!HasPrefix(bytes, MarkOf(encoding)))
            continue;
        std::string text;
        // A mark whose rest fails is not final: later marks, then the unmarked paths, still see
        // the whole bytes, mark included.
        if (DecodeWithMark(bytes, encoding, text)) {
            result.text = std::move(text);
            result.encoding = {encoding, true, {}};
            return result;
        }
    }
    if (IsValidUtf8(bytes)) {
        result.text.assign(bytes);
        result.encoding = {TextEncoding::Utf8, false, {}};
        return result;
    }
    // An empty name from the detector or the default is skipped. A failed candidate may leave
    // partial text in result.text, which the next candidate overwrites.
    const std::string detected = DetectCodePage(bytes);
    for (const std::string_view name : {std::string_view(detected), defaultCodePage, std::string_view("ISO-8859-1")}) {
        if (name.empty())
            continue;
        const FileEncoding encoding = CodePageEncoding(name);
        if (DecodeLossless(bytes, encoding, result.text)) {
            result.encoding = encoding;
            return result;
        }
    }
    // Not reached: ISO-8859-1 holds any bytes.
    result.text = DecodeLatin1(bytes);
    result.encoding = {TextEncoding::Latin1, false, {}};
    return result;
}

DecodedText DecodeFileBytes(std::string&& bytes)
{
    // Only a first byte of 00, FF, FE or EF can begin a mark. Any other start that is valid UTF-8
    // is moved into the result without a copy. Empty bytes count as a 00 start and take the
    // copying view path.
    const unsigned char first = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]);
    const bool mayHaveMark = first == 0x00 || first == 0xFF || first == 0xFE || first == 0xEF;
    if (mayHaveMark || !IsValidUtf8(bytes))
        return DecodeFileBytes(std::string_view(bytes));
    DecodedText result;
    result.text = std::move(bytes);
    result.encoding = {TextEncoding::Utf8, false};
    return result;
}

std::size_t Utf8PrefixLength(std::string_view text, std::size_t limit)
{
    if (text.size() <= limit)
        return text.size();
    // Example: "a€" (61 E2 82 AC) with limit 2: text[2] is 82, a continuation byte, so n backs up
    // to 1 and the cut euro sign is dropped.
    std::size_t n = limit;
    // Back to the first byte of the character that the limit cuts.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return n;
}

std::string ValidUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    std::uint32_t cp;
    while (pos < text.size()) {
        const std::size_t start = pos;
        if (NextUtf8(text, pos, cp)) {
            out.append(text.substr(start, pos - start));
        } else {
            out += '?';
            pos = start + 1;
        }
    }
    return out;
}

bool DecodeFileBytesAs(std::string_view bytes, const FileEncoding& encoding, DecodedText& result)
{
    std::string text;
    FileEncoding found = encoding;
    // Single-byte pages never have a mark; they are taken only when the round trip gives back the
    // bytes.
    if (encoding.encoding == TextEncoding::Latin1 || encoding.encoding == TextEncoding::CodePage) {
        found.byteOrderMark = false;
        if (!DecodeLossless(bytes, found, text))
            return false;
    } else {
        // The file's own mark is found by decoding it whole; a mark of another encoding, or none,
        // falls through to reading the bytes unmarked.
        const DecodedText marked = DecodeFileBytes(bytes);
        if (marked.encoding.byteOrderMark && marked.encoding.encoding == encoding.encoding) {
            text = marked.text; // the file's own mark
            found.byteOrderMark = true;
        } else if (encoding.encoding == TextEncoding::Utf8) {
            if (!IsValidUtf8(bytes))
                return false;
            text.assign(bytes);
            found.byteOrderMark = false;
        } else {
            // UTF-16 and UTF-32 without a mark.
            found.byteOrderMark = false;
            if (!ConvertText(bytes, "UTF-8", EncodingName(encoding.encoding), text))
                return false;
            std::string back;
            // Encoding again without a mark must reproduce the bytes exactly, as for the code
            // pages.
            if (!EncodeFileBytes(text, found, back) || back != bytes)
                return false;
        }
    }
    result.text = std::move(text);
    result.encoding = std::move(found);
    return true;
}

bool EncodeFileBytes(std::string_view utf8, const FileEncoding& encoding, std::string& bytes, std::size_t* failedAt)
{
    bytes.clear();
    const TextEncoding enc = encoding.encoding;
    // UTF-8 text is appended unchecked, so this path always returns true.
    if (enc == TextEncoding::Utf8) {
        if (encoding.byteOrderMark)
            bytes = "\xEF\xBB\xBF";
        bytes.append(utf8);
        return true;
    }
    // CodePage goes to EncodeCodePage by its name, since EncodingName gives it none.
    if (enc == TextEncoding::CodePage)
        return EncodeCodePage(utf8, encoding.codePage, bytes, failedAt);

    std::string body;
    // Converting into body first means a failure leaves bytes empty, as cleared above.
    if (!ConvertText(utf8, EncodingName(enc), "UTF-8", body, failedAt))
        return false;
    // Latin1 has no mark, so only UTF-16 and UTF-32 can get one here.
    if (encoding.byteOrderMark)
        bytes = MarkOf(enc);
    bytes += body;
    return true;
}

std::string Utf8CharacterAt(std::string_view utf8, std::size_t offset)
{
    if (offset >= utf8.size())
        return std::string();
    std::size_t end = offset;
    std::uint32_t cp;
    // A malformed sequence yields its single first byte, so a caller stepping by the result always
    // moves forward.
    if (!NextUtf8(utf8, end, cp))
        end = offset + 1;
    return std::string(utf8.substr(offset, end - offset));
}
