/*
 * Turns the two definition files into maps. ForEachDefinitionLine reads the whole stream, cuts it
 * into pieces and passes each piece, with its line ends removed, to a reader. ReadGCodeTemplates
 * maps each "key=template" piece to an integer key through GCodeTemplateKey. ReadGcmcDescriptions
 * keeps a current name across pieces, so that pieces without "=" extend the last description. In
 * both readers a "|" becomes a line feed, and the File variants return an empty map when the file
 * cannot be opened.
 */
#include "codedesc/codedefsreader.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <system_error>

#include "interpreter/cmdparser.h"
#include "interpreter/owordline.h"

namespace {

constexpr std::size_t kMaxCharactersPerRead = 511;

bool IsUtf8Continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Calls f for every piece of the text, as a reader with a 511-character
// buffer would return them, line ends removed.
template <typename F>
void ForEachDefinitionLine(std::istream& in, F f)
{
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t pos = 0;
    // Three leading marker bytes are skipped so that they do not become part of the first key.
    if (content.compare(0, 3, "\xEF\xBB\xBF") == 0)
        pos = 3;
    std::string piece;
    while (pos < content.size()) {
        std::size_t characters = 0;
        std::size_t end = pos;
        // Characters are counted, not bytes, so a multi-byte UTF-8 character uses one of the 511.
        // A line feed is counted and then ends the piece, which keeps it until the trimming below.
        while (end < content.size() && characters < kMaxCharactersPerRead) {
            const char c = content[end++];
            // Continuation bytes belong to the character already counted.
            while (end < content.size() && IsUtf8Continuation(content[end]))
                ++end;
            ++characters;
            if (c == '\n')
                break;
        }
        piece.assign(content, pos, end - pos);
        pos = end;
        // At most two trailing CR or LF bytes go, which is enough for a CRLF ending. A piece cut
        // at the limit has none, and the rest of its line arrives as a separate piece.
        for (int i = 0; i < 2 && !piece.empty() && (piece.back() == '\n' || piece.back() == '\r'); ++i)
            piece.pop_back();
        f(piece);
    }
}

void BarsToLineFeeds(std::string& text)
{
    for (char& c : text)
        if (c == '|')
            c = '\n';
}

std::string_view SkipBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    return text;
}

} // namespace

int GCodeTemplateKey(std::string_view key)
{
    if (key.empty())
        return -1;
    const char first = key.front();
    const std::string_view rest = SkipBlanks(key.substr(1));
    switch (first) {
    case 'G':
    case 'g': {
        double value = 0;
        // The fixed format rejects exponents, and text after the number is ignored because r.ptr
        // is not checked. A negative or too large value fails the range test. "38.2" gives 38.2
        // and then 382.
        auto r = std::from_chars(rest.data(), rest.data() + rest.size(), value, std::chars_format::fixed);
        if (r.ec != std::errc() || !(value >= 0 && value < 100000))
            return -1;
        return static_cast<int>(value * 10);
    }
    case 'M':
    case 'm': {
        int value = 0;
        auto r = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        if (r.ec != std::errc() || value < 0 || value >= 1000)
            return -1;
        return GCODE_KEY_MCODE_BASE + value;
    }
    case 'O':
    case 'o':
        // Only an exact match of the text after the letter counts, so blanks before the "=" make
        // an O-word key unknown.
        for (int kind = Interpreter::OWORD_SUB; kind <= Interpreter::OWORD_ENDREPEAT; ++kind)
            if (rest == Interpreter::oword_keyword(kind))
                return GCODE_KEY_OWORD_BASE + kind;
        return -1;
    // X, S and F are matched only in upper case, and whatever follows the letter is ignored.
    case 'X':
        return GCODE_KEY_AXIS_WORDS;
    case 'S':
        return GCODE_KEY_SPINDLE_WORD;
    case 'F':
        return GCODE_KEY_FEED_WORD;
    default:
        return -1;
    }
}

std::map<int, std::string> ReadGCodeTemplates(std::istream& in)
{
    std::map<int, std::string> templates;
    ForEachDefinitionLine(in, [&](const std::string& line) {
        // The key is the text before the first "=", so the template may itself contain "=". A
        // piece with no "=" or an unknown key is skipped, and a repeated key overwrites the
        // earlier template through operator[].
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos)
            return;
        const int key = GCodeTemplateKey(std::string_view(line).substr(0, eq));
        if (key < 0)
            return;
        std::string text = line.substr(eq + 1);
        BarsToLineFeeds(text);
        templates[key] = std::move(text);
    });
    return templates;
}

std::map<int, std::string> ReadGCodeTemplatesFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    return ReadGCodeTemplates(in);
}

std::map<std::string, std::string> ReadGcmcDescriptions(std::istream& in)
{
    std::map<std::string, std::string> descriptions;
    std::string current;
    ForEachDefinitionLine(in, [&](const std::string& line) {
        if (line.empty())
            return;
        std::string text;
        const std::size_t eq = line.find('=');
        // An "=" separates only when no backslash comes before it. An escaped one keeps the whole
        // piece as continuation text, with the backslash turned into a blank: "a\=b" becomes "a
        // =b".
        if (eq != std::string::npos && (eq == 0 || line[eq - 1] != '\\')) {
            current = line.substr(0, eq);
            text = line.substr(eq + 1);
        } else {
            text = line;
            if (eq != std::string::npos)
                text[eq - 1] = ' ';
        }
        BarsToLineFeeds(text);
        // Text before the first name, or after a piece with an empty name such as "=x", has no
        // description to join and is dropped.
        if (current.empty())
            return;
        std::string& description = descriptions[current];
        // A repeated name appends to its earlier description on a new line instead of replacing
        // it.
        if (description.empty()) {
            description = std::move(text);
        } else {
            description += '\n';
            description += text;
        }
    });
    return descriptions;
}

std::map<std::string, std::string> ReadGcmcDescriptionsFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    return ReadGcmcDescriptions(in);
}
