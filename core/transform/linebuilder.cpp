#include "transform/linebuilder.h"

#include "transform/linescanner.h"
#include "transform/numberformat.h"
#include "transform/wordletters.h"

std::string RebuildLine(std::string_view line, const std::vector<MathWord>& words, const std::vector<MathWord>& added,
                        int decimals)
{
    std::string out;
    out.reserve(line.size() + 16 * added.size() + 16);
    size_t copied = 0;
    bool replaced = false;
    for (const MathWord& word : words) {
        if (word.state != WORD_REPLACED)
            continue;
        out.append(line.substr(copied, word.start - copied));
        out += FormatWordNumber(word.newValue, WordLetters::IsInteger(word.letter), decimals);
        copied = word.end;
        replaced = true;
    }
    if (!added.empty() && !replaced) {
        copied = EndOfCode(line);
        out.append(line.substr(0, copied));
    }
    for (const MathWord& word : added) {
        out += ' ';
        out += WordLetters::LetterOf(word.letter);
        out += FormatWordNumber(word.newValue, WordLetters::IsInteger(word.letter), decimals);
    }
    out.append(line.substr(copied));
    return out;
}
