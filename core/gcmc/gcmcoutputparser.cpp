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
    static const char* const kKinds[] = {"error",
                                         "warning",
                                         "fatal",
                                         "Runtime message()",
                                         "Runtime warning()",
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
    ++pos;
    if (!ReadNumber(s, pos, line) || pos >= s.size() || s[pos] != ':')
        return false;
    ++pos;
    if (!ReadNumber(s, pos, column) || pos + 1 >= s.size() || s[pos] != ':' || s[pos + 1] != ' ')
        return false;
    const std::size_t kindStart = pos + 2;
    const std::size_t kindEnd = s.find(':', kindStart);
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
    for (std::size_t colon = line.find(':', 1); colon != std::string::npos;
         colon = line.find(':', colon + 1)) {
        if (ReadLocation(line, colon, parts)) {
            parts.file = line.substr(0, colon);
            return true;
        }
    }
    return false;
}

GcmcMessage GcmcOutputParser::Parse(const std::string& line)
{
    GcmcMessage message;
    GcmcLocatedLine parts;
    if (!SplitGcmcLine(line, parts)) {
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
    if (!component.empty())
        message.text = "File: " + component + ": ";
    message.text += parts.rest;
    m_continuing = IsProgramMessage(parts.kind);
    m_continuedLevel = message.level;
    m_continuedLine = message.line;
    return message;
}
