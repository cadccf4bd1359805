/*
 * Splits compiler output lines into file, line, kind and text, and turns each into a message with
 * a level and a source line. SplitGcmcLine finds the location by trying each colon in turn as its
 * start. GcmcOutputParser::Parse then keeps the line number only for the user's document, and
 * remembers whether the last located line was one of the program's own messages, so that the
 * unlocated lines after it take its level and line. PrintableLine escapes control bytes and
 * invalid UTF-8 so a line can be shown.
 */
#include "gcmc/gcmcoutputparser.h"

#include <cctype>
#include <climits>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads the digits at pos; pos moves behind them. False when there is none.
bool ReadNumber(const std::string& s, std::size_t& pos, int& value)
{
    const std::size_t start = pos;
    long long v = 0;
    while (pos < s.size() && IsDigit(s[pos])) {
        // Digits past INT_MAX still move pos but no longer grow v, so "99999999999" gives INT_MAX
        // without overflow.
        if (v < INT_MAX)
            v = v * 10 + (s[pos] - '0');
        ++pos;
    }
    value = v > INT_MAX ? INT_MAX : static_cast<int>(v);
    return pos > start;
}

// The kinds of message the compiler writes. Only these end a location, so
// that a file part like "a:1:2: b.gcmc" is not taken for one.
bool IsKnownKind(const std::string& kind)
{
    static const char* const kKinds[] = {"error",          "warning", "fatal", "Runtime message()", "Runtime warning()",
                                         "Runtime error()"};
    for (const char* known : kKinds)
        if (kind == known)
            return true;
    return false;
}

// The location ":LINE:COLUMN: KIND:" starting at the colon at pos.
bool ReadLocation(const std::string& s, std::size_t pos, GcmcLocatedLine& parts)
{
    int line = 0, column = 0;
    // Steps over the colon that ends the file part.
    ++pos;
    if (!ReadNumber(s, pos, line) || pos >= s.size() || s[pos] != ':')
        return false;
    ++pos;
    // The column must be followed by exactly ": "; it is read only to check the form and is not
    // kept.
    if (!ReadNumber(s, pos, column) || pos + 1 >= s.size() || s[pos] != ':' || s[pos + 1] != ' ')
        return false;
    const std::size_t kindStart = pos + 2;
    const std::size_t kindEnd = s.find(':', kindStart);
    // The kind runs to the next colon; none of the known kinds holds one, so each is compared
    // whole.
    if (kindEnd == std::string::npos || !IsKnownKind(s.substr(kindStart, kindEnd - kindStart)))
        return false;
    parts.line = line;
    parts.kind = s.substr(kindStart, kindEnd - kindStart);
    parts.rest = s.substr(kindEnd + 1);
    return true;
}

// The last path component, "/" and "\" both separating (a file name from
// another system keeps its drive and folders out of the message).
std::string LastComponent(const std::string& path)
{
    const std::size_t sep = path.find_last_of("/\\");
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

int LevelOfKind(const std::string& kind)
{
    if (kind == "warning" || kind == "Runtime warning()")
        return 1;
    if (kind == "Runtime message()")
        return 3;
    return 2; // error, fatal, Runtime error()
}

bool IsProgramMessage(const std::string& kind)
{
    return kind == "Runtime message()" || kind == "Runtime warning()" || kind == "Runtime error()";
}

} // namespace

bool SplitGcmcLine(const std::string& line, GcmcLocatedLine& parts)
{
    for (std::size_t colon = line.find(':', 1); colon != std::string::npos; colon = line.find(':', colon + 1)) {
        if (ReadLocation(line, colon, parts)) {
            parts.file = line.substr(0, colon);
            return true;
        }
    }
    return false;
}

namespace {

// The length of the valid UTF-8 sequence at pos, or 0.
std::size_t Utf8Length(const std::string& s, std::size_t pos)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(pos);
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF; // bounds of the second byte
    // An ASCII byte is a sequence of its own.
    if (lead < 0x80)
        return 1;
    // C0 and C1 could only start overlong two-byte forms, so they fall to the invalid leads below.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // The second byte has the tightened bounds, the later ones need only the 10xxxxxx form; a
    // sequence cut off by the line's end counts as invalid.
    if (pos + length > s.size() || byte(pos + 1) < low || byte(pos + 1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if ((byte(pos + i) & 0xC0) != 0x80)
            return 0;
    return length;
}

} // namespace

std::string PrintableLine(const std::string& line)
{
    std::string out;
    out.reserve(line.size());
    static const char kHex[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < line.size();) {
        const auto c = static_cast<unsigned char>(line[i]);
        const std::size_t length = Utf8Length(line, i);
        // Each rejected byte is escaped alone and the scan goes on at the next byte: "a", 0x01,
        // "b" gives a\x01b, a stray 0x80 gives \x80, and a tab passes.
        if (length == 0 || (c < 0x20 && c != '\t') || c == 0x7F) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
            ++i;
        } else {
            out.append(line, i, length);
            i += length;
        }
    }
    return out;
}

// With a user file given, m_anyFile is false, so an empty name matches no file.
GcmcOutputParser::GcmcOutputParser(std::string userFile) : m_anyFile(false), m_userFile(std::move(userFile)) {}

bool GcmcOutputParser::IsUserFile(const std::string& file) const
{
    if (m_anyFile)
        return true;
    // Comparing the last components too lets the compiler's "p.gcmc" match "/w/p.gcmc".
    return !m_userFile.empty() && (file == m_userFile || LastComponent(file) == LastComponent(m_userFile));
}

GcmcMessage GcmcOutputParser::Parse(const std::string& line)
{
    GcmcMessage message;
    GcmcLocatedLine parts;
    if (!SplitGcmcLine(line, parts)) {
        // An unlocated line continues the last program message, else it is an error without a
        // line. m_continuing stays set, so several unlocated lines in a row all continue that
        // message.
        if (m_continuing) {
            message.level = m_continuedLevel;
            message.line = m_continuedLine;
        } else {
            message.level = 2;
            message.line = -1;
        }
        message.text = line;
        return message;
    }
    message.level = LevelOfKind(parts.kind);
    message.line = parts.line;
    const std::string component = LastComponent(parts.file);
    if (!IsUserFile(parts.file)) {
        message.line = -1;
        message.text = "File: " + component + ", line " + std::to_string(parts.line) + ": ";
    } else if (!component.empty()) {
        message.text = "File: " + component + ": ";
    }
    message.text += parts.rest;
    // Only the program's runtime messages go on over unlocated lines; after a compiler error or
    // warning such a line stands alone as an error.
    m_continuing = IsProgramMessage(parts.kind);
    m_continuedLevel = message.level;
    m_continuedLine = message.line;
    return message;
}
