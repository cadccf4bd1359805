/*
 * Rebuilds one line by copying it piece by piece, with the cursor copied marking how much of the
 * original has been written. Each step first appends the untouched text up to its insertion point
 * and then writes a number. Added N words go first, then the replaced numbers in line order, then
 * the other added words, and finally the rest of the line.
 */
#include "transform/linebuilder.h"

#include "transform/linescanner.h"
#include "transform/numberformat.h"
#include "transform/wordletters.h"

namespace {

std::string NumberOf(const MathWord& word, int decimals)
{
    // A word's own text, such as a G code keeping its leading zeros, takes priority over its
    // value.
    if (!word.text.empty())
        return word.text;
    return FormatWordNumber(word.newValue, WordLetters::IsInteger(word.letter), decimals);
}

} // namespace

std::string RebuildLine(std::string_view line, const std::vector<MathWord>& words, const std::vector<MathWord>& added,
                        int decimals)
{
    std::string out;
    out.reserve(line.size() + 16 * added.size() + 16);
    size_t copied = 0;
    // A line number leads the code, before any replaced number.
    const size_t codeStart = StartOfCode(line);
    // An added N word goes just before the code, so a leading blank or block delete stays in front
    // of it; a line without code gets no N word at all.
    for (const MathWord& word : added) {
        if (word.letter != Interpreter::PARAM_N || codeStart == std::string_view::npos)
            continue;
        out.append(line.substr(0, codeStart));
        out += 'N';
        out += NumberOf(word, decimals);
        out += ' ';
        copied = codeStart;
    }
    bool replaced = false;
    for (const MathWord& word : words) {
        if (word.state != WORD_REPLACED)
            continue;
        out.append(line.substr(copied, word.start - copied));
        out += NumberOf(word, decimals);
        copied = word.end;
        replaced = true;
    }
    bool appended = false;
    for (const MathWord& word : added) {
        if (word.letter == Interpreter::PARAM_N)
            continue;
        // Without any replaced number, the first added word moves the cursor to the end of the
        // code, so added words land before trailing blanks and a trailing comment. With a replaced
        // number, they follow the last one directly.
        if (!appended && !replaced) {
            const size_t end = EndOfCode(line);
            out.append(line.substr(copied, end - copied));
            copied = end;
        }
        appended = true;
        out += ' ';
        out += WordLetters::LetterOf(word.letter);
        out += NumberOf(word, decimals);
    }
    out.append(line.substr(copied));
    return out;
}
