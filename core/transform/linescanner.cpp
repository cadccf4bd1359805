#include "transform/linescanner.h"

#include "transform/numberformat.h"
#include "transform/wordletters.h"

using WordLetters::IsAsciiLetter;

namespace {

bool IsDigitOrPoint(char c)
{
    return (c >= '0' && c <= '9') || c == '.';
}

// The number right after a letter at 'from': a run of signs, then a run of
// digits and points. Its end is set even when it does not convert.
bool ReadNumber(std::string_view line, size_t from, size_t& end, double& value)
{
    size_t i = from;
    while (i < line.size() && (line[i] == '+' || line[i] == '-'))
        ++i;
    while (i < line.size() && IsDigitOrPoint(line[i]))
        ++i;
    end = i;
    return ParseDecimal(line.substr(from, i - from), value);
}

bool StandsAlone(std::string_view line, size_t i)
{
    const bool letterBefore = i > 0 && IsAsciiLetter(line[i - 1]);
    const bool letterAfter = i + 1 < line.size() && IsAsciiLetter(line[i + 1]);
    return !letterBefore && !letterAfter;
}

// Calls code(i) for every character outside comments, up to ";" or "//".
template <typename F>
void ForEachCodeChar(std::string_view line, F code)
{
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == '(') {
            const size_t close = line.find(')', i + 1);
            if (close == std::string_view::npos)
                return;
            i = close + 1;
            continue;
        }
        if (c == ';' || (c == '/' && i + 1 < line.size() && line[i + 1] == '/'))
            return;
        i = code(i);
    }
}

} // namespace

bool ScanLine(std::string_view line, std::vector<MathWord>& words, bool& absolute)
{
    const size_t before = words.size();
    ForEachCodeChar(line, [&](size_t i) -> size_t {
        const char c = line[i];
        if (!(IsAsciiLetter(c) || c == '@') || !StandsAlone(line, i))
            return i + 1;
        size_t end = i + 1;
        double value = 0.0;
        if (!ReadNumber(line, i + 1, end, value))
            return i + 1;
        if (c == 'g' || c == 'G') {
            if (value == 90.0)
                absolute = true;
            else if (value == 91.0)
                absolute = false;
            return end;
        }
        const int slot = WordLetters::SlotOf(c);
        if (slot >= 0) {
            MathWord word;
            word.letter = slot;
            word.oldValue = word.newValue = value;
            word.start = i + 1;
            word.end = end;
            words.push_back(word);
        }
        return end;
    });
    return words.size() > before;
}

size_t EndOfCode(std::string_view line)
{
    size_t end = 0;
    ForEachCodeChar(line, [&](size_t i) -> size_t {
        const char c = line[i];
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            end = i + 1;
        return i + 1;
    });
    return end;
}
