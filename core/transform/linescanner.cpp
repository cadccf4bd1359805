/*
 * Walks a line's code characters once, skipping comments, and turns each lone letter followed by a
 * convertible number into a word. The same walk passes G codes to the mode tracker and flags
 * letters whose value is computed. ScanModes is carried by the caller from line to line, so lines
 * must be scanned in program order for the modes to be right. StartOfCode and EndOfCode reuse the
 * same walk, so they agree with ScanLine on where comments begin and end.
 */
#include "transform/linescanner.h"

#include <algorithm>
#include <cmath>
#include <iterator>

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
    // Signs and digits are taken greedily before conversion, so "X1.2.3" or "X-" ends where the
    // run ends and then fails as a whole in ParseDecimal.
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
    // A letter touching another letter belongs to a run such as "sin" or "GOTO", so no letter of
    // such a run becomes a word.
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
        // An unclosed "(" ends the scan, so the rest of the line counts as comment.
        if (c == '(') {
            const size_t close = line.find(')', i + 1);
            if (close == std::string_view::npos)
                return;
            i = close + 1;
            continue;
        }
        if (c == ';' || (c == '/' && i + 1 < line.size() && line[i + 1] == '/'))
            return;
        // code returns the index to continue from, which lets a word skip past its whole number.
        i = code(i);
    }
}

// Whether what follows a word letter at 'from' is a value the scanner does
// not read: an expression, a parameter, or a number after blanks.
bool HasComputedValue(std::string_view line, size_t from)
{
    // This is called only after a number failed to convert, so "X 5", "X[#1*2]", "X#1" and also
    // "X1.2.3" all count as computed.
    while (from < line.size() && (line[from] == ' ' || line[from] == '\t'))
        ++from;
    if (from >= line.size())
        return false;
    const char c = line[from];
    return c == '[' || c == '#' || c == '+' || c == '-' || IsDigitOrPoint(c);
}

// The motion codes other than the arcs: G0, G1, splines, threading,
// probing and the canned cycles with G80.
bool IsOtherMotion(int tenths)
{
    static const int kCodes[] = {0,   10,  50,  51,  52,  330, 331, 382, 383, 384, 385, 730,
                                 760, 800, 810, 820, 830, 840, 850, 860, 870, 880, 890};
    return std::find(std::begin(kCodes), std::end(kCodes), tenths) != std::end(kCodes);
}

void NoteGCode(double value, ScanModes& modes, unsigned& codes)
{
    // A code that is not a whole number of tenths gives -1, falls to default, matches no motion
    // code and changes nothing.
    const int code = GCodeTenths(value);
    switch (code) {
    case 170:
    case 180:
    case 190:
        // Dividing the tenths by ten gives the plane number, for example 170 gives 17.
        modes.plane = code / 10;
        break;
    case 20:
    case 30:
        modes.arcMotion = true;
        break;
    case 900:
        modes.absolute = true;
        break;
    case 910:
        modes.absolute = false;
        break;
    case 901:
        modes.arcAbsolute = true;
        break;
    case 911:
        modes.arcAbsolute = false;
        break;
    case 200:
        modes.inch = true;
        break;
    case 210:
        modes.inch = false;
        break;
    case 530:
        codes |= CODE_MACHINE;
        break;
    case 280:
    case 300:
        codes |= CODE_HOME;
        break;
    case 281:
    case 301:
        codes |= CODE_STORE_HOME;
        break;
    case 100:
    case 920:
    case 921:
    case 922:
    case 923:
        codes |= CODE_OFFSETS;
        break;
    case 430:
    case 431:
    case 432:
    case 490:
        codes |= CODE_TOOL_LENGTH;
        break;
    default:
        // Only motion codes clear arcMotion; non-motion codes such as G90 or G17 leave the arc
        // mode as it was.
        if (IsOtherMotion(code))
            modes.arcMotion = false;
        break;
    }
}

} // namespace

int GCodeTenths(double value)
{
    // Accepts value*10 only when it lies within 1e-6 of a whole number in 0..9999. So 90.1 gives
    // 901, while 2.25 (22.5) and any negative code give -1.
    const double tenths = std::round(value * 10.0);
    return std::fabs(value * 10.0 - tenths) < 1e-6 && tenths >= 0.0 && tenths < 10000.0 ? int(tenths) : -1;
}

bool ScanLine(std::string_view line, std::vector<MathWord>& words, ScanModes& modes, unsigned* codes,
              unsigned* computed, std::vector<MathWord>* gWords)
{
    // Only the words this call appends decide the result, so words may already hold earlier lines'
    // words.
    const size_t before = words.size();
    unsigned lineCodes = 0;
    unsigned computedLetters = 0;
    ForEachCodeChar(line, [&](size_t i) -> size_t {
        const char c = line[i];
        // Letters and "@" are candidates; a candidate with a letter beside it is skipped one
        // character at a time.
        if (!(IsAsciiLetter(c) || c == '@') || !StandsAlone(line, i))
            return i + 1;
        // The O word is noted before its number is read, so both "o100 sub" and "O[#1]" set
        // CODE_OWORD.
        if (c == 'o' || c == 'O')
            lineCodes |= CODE_OWORD;
        size_t end = i + 1;
        double value = 0.0;
        // After a failed number the scan resumes right after the letter. Only a letter with a slot
        // can be flagged as computed.
        if (!ReadNumber(line, i + 1, end, value)) {
            const int slot = WordLetters::SlotOf(c);
            if (slot >= 0 && HasComputedValue(line, i + 1))
                computedLetters |= 1u << slot;
            return i + 1;
        }
        // G words never enter words, only gWords, and their letter stays -1.
        if (c == 'g' || c == 'G') {
            NoteGCode(value, modes, lineCodes);
            if (gWords) {
                MathWord word;
                word.oldValue = word.newValue = value;
                word.start = i + 1;
                word.end = end;
                gWords->push_back(word);
            }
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
    // Both outputs are overwritten rather than or-ed, so they describe this line only.
    if (codes)
        *codes = lineCodes;
    if (computed)
        *computed = computedLetters;
    return words.size() > before;
}

size_t EndOfCode(std::string_view line)
{
    size_t end = 0;
    ForEachCodeChar(line, [&](size_t i) -> size_t {
        const char c = line[i];
        // end stays just past the last non-blank code character, so trailing blanks and a trailing
        // comment fall after it; a line without code gives 0.
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            end = i + 1;
        return i + 1;
    });
    return end;
}

size_t StartOfCode(std::string_view line)
{
    size_t start = std::string_view::npos;
    ForEachCodeChar(line, [&](size_t i) -> size_t {
        const char c = line[i];
        // A "/" or "%" before the first code is skipped, so in "/N10 G1" the code starts at N.
        if (start == std::string_view::npos && c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '/' && c != '%')
            start = i;
        return i + 1;
    });
    return start;
}
