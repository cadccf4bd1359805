/*
 * Fills a description template from a parsed block. FillPlaceholders works line by line.
 * DropUnfilledWords first removes each "X=%x" word whose letter the block lacks, then tidies the
 * separators and label-only clauses left behind. FillGivenPlaceholders then replaces the remaining
 * "%" letters with the block's values, formatted by FormatWordValue.
 */
#include "codedesc/placeholders.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "interpreter/cmdparser.h"

namespace {

char ToUpperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The parser's slot of a word letter (A-Z), or -1.
int SlotOf(char letter)
{
    using namespace Interpreter;
    const int slot =
        (letter >= 'A' && letter <= 'Z') ? index_param_for_letter(static_cast<char>(letter - 'A' + 'a')) : -1;
    // A slot equal to PARAM_AT is treated as having no letter.
    return slot == PARAM_AT ? -1 : slot;
}

bool IsGiven(char letter, const Interpreter::CmdParser& block)
{
    const int slot = SlotOf(letter);
    return slot >= 0 && block.given(slot);
}

} // namespace

std::string FormatWordValue(double value)
{
    char buffer[400];
    // The value gets six fixed decimals, then trailing zeros and the point are dropped: 2.5 gives
    // "2.500000" and then "2.5", while 3 gives "3".
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    if (r.ec != std::errc())
        return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
    std::string text(buffer, r.ptr);
    // Zeros are stripped only when a point is present, so "100" keeps its zeros.
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        if (!text.empty() && (text.back() == '.' || text.back() == ','))
            text.pop_back();
    }
    return text;
}

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t';
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    // Every replacement here is shorter than what it replaces: this ends.
    for (std::size_t i = text.find(from); i != std::string::npos; i = text.find(from))
        text.replace(i, from.size(), to);
}

// The line without the "X=%x" words whose value the line does not give,
// without the separators they leave behind and without a clause of only a
// label ("Target:").
std::string DropUnfilledWords(const std::string& line, const Interpreter::CmdParser& block)
{
    std::string out;
    bool dropped = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char letter = ToUpperAscii(line[i]);
        const bool wordStart = i == 0 || !std::isalnum(static_cast<unsigned char>(line[i - 1]));
        // A word is a letter at a word start, then "=", "%" and the same letter in either case.
        // When its letter is not given, the word and the blanks before it are dropped.
        if (wordStart && letter >= 'A' && letter <= 'Z' && i + 3 < line.size() && line[i + 1] == '=' &&
            line[i + 2] == '%' && ToUpperAscii(line[i + 3]) == letter && !IsGiven(letter, block)) {
            while (!out.empty() && IsSpace(out.back()))
                out.pop_back();
            i += 3;
            dropped = true;
            continue;
        }
        out += line[i];
    }
    // When nothing was dropped, the line comes back unchanged and skips the cleanup below.
    if (!dropped)
        return line;

    // Separators left without words between them.
    for (const char* p : {" ,", " ;", " .", " )"})
        ReplaceAll(out, p, p + 1);
    for (const char* p : {",,", ",;", ",.", ",)"})
        ReplaceAll(out, p, p + 1);
    for (const char* p : {":,", "(,"})
        ReplaceAll(out, p, std::string(1, p[0]));
    ReplaceAll(out, " ()", "");
    ReplaceAll(out, "()", "");
    ReplaceAll(out, "  ", " ");

    // Clauses that are only a label, such as "Target:".
    std::string result;
    std::size_t start = 0;
    // Using <= makes the text after the last ";" a clause even when it is empty. Clauses that are
    // empty or end in ":", ignoring blanks and dots, are dropped, and the rest are rejoined with
    // ";".
    while (start <= out.size()) {
        std::size_t end = out.find(';', start);
        if (end == std::string::npos)
            end = out.size();
        std::string clause = out.substr(start, end - start);
        const std::size_t last = clause.find_last_not_of(" \t.");
        const bool onlyLabel = last == std::string::npos || clause[last] == ':';
        if (!onlyLabel) {
            if (!result.empty())
                result += ';';
            result += clause;
        }
        start = end + 1;
    }
    const std::size_t first = result.find_first_not_of(" \t");
    result = first == std::string::npos ? std::string() : result.substr(first);
    // A final dot lost with a dropped clause is restored when the source line had one.
    if (!result.empty() && !line.empty() && line.back() == '.' && result.back() != '.')
        result += '.';
    return result;
}

// Declared ahead because FillPlaceholders, defined next, calls it.
std::string FillGivenPlaceholders(const std::string& text, const Interpreter::CmdParser& block);

} // namespace

std::string FillPlaceholders(const std::string& text, const Interpreter::CmdParser& block)
{
    // Line by line: a line left empty by the dropped words goes with them.
    std::string joined;
    bool any = false;
    std::size_t start = 0;
    // A trailing line feed yields a last empty line. An empty source line is kept, but a line
    // emptied by DropUnfilledWords is left out along with its line feed.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string source = text.substr(start, end - start);
        const std::string line = DropUnfilledWords(source, block);
        if (!line.empty() || source.empty()) {
            if (any)
                joined += '\n';
            joined += FillGivenPlaceholders(line, block);
            any = true;
        }
        start = end + 1;
    }
    return joined;
}

namespace {

std::string FillGivenPlaceholders(const std::string& text, const Interpreter::CmdParser& block)
{
    using namespace Interpreter;
    std::string out;
    out.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        // The letter is upper-cased and, when it has no given slot, written without the "%": "%y"
        // with no Y gives "Y", and "%%" gives "%".
        const char letter = ToUpperAscii(text[++i]);
        const int slot = SlotOf(letter);
        if (slot < 0 || !block.given(slot)) {
            out += letter;
        } else if (is_integer_slot(slot)) {
            out += std::to_string(block.ivalue(slot));
        } else {
            out += FormatWordValue(block.value(slot));
        }
    }
    return out;
}

} // namespace
