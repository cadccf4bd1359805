/*
 * Runs a transformation one line at a time. TransformLine scans the line into m_words, and into
 * m_gWords when TakesEveryLine is true, then calls the subclass's Compute. Compute uses FindWord,
 * SetOrAdd, Limit, FindGCode and ReplaceGCode to mark words as replaced or to queue added words.
 * Replacements that format the same as the old number are then dropped, and RebuildLine writes
 * what is left. The limits and the two flags are loaded from and saved to IMathSettings.
 */
#include "transform/domathbase.h"

#include <algorithm>
#include <cmath>

#include "prefs/configkeys.h"
#include "transform/linebuilder.h"
#include "transform/linescanner.h"
#include "transform/mathsettings.h"
#include "transform/numberformat.h"
#include "transform/transformerror.h"
#include "transform/wordletters.h"

const char* const DoMathBase::kNotFinite = "The result is not a finite number.";

void DoMathBase::LoadSettings(IMathSettings& settings)
{
    // Each read passes the current value as its default, so a missing key keeps it.
    m_minValue = settings.ReadDouble(ConfigKeys::kMinValue, m_minValue);
    m_maxValue = settings.ReadDouble(ConfigKeys::kMaxValue, m_maxValue);
    m_inSelected = settings.ReadBool(ConfigKeys::kInSelected, m_inSelected);
    m_toNewFile = settings.ReadBool(ConfigKeys::kToNewFile, m_toNewFile);
}

void DoMathBase::SaveSettings(IMathSettings& settings) const
{
    settings.WriteDouble(ConfigKeys::kMinValue, m_minValue);
    settings.WriteDouble(ConfigKeys::kMaxValue, m_maxValue);
    settings.WriteBool(ConfigKeys::kInSelected, m_inSelected);
    settings.WriteBool(ConfigKeys::kToNewFile, m_toNewFile);
}

bool DoMathBase::TransformLine(std::string_view line, std::string& out)
{
    // m_modes is not reset here: the distance and unit modes carry over from line to line, so
    // lines must be given in file order.
    m_words.clear();
    m_gWords.clear();
    // m_line views the caller's text and is valid only during this call.
    m_line = line;
    const bool everyLine = TakesEveryLine();
    // A line whose only words have computed values still goes to Compute,
    // which may refuse it.
    if (!ScanLine(line, m_words, m_modes, &m_codes, &m_computed, everyLine ? &m_gWords : nullptr) && m_computed == 0 &&
        !everyLine)
        return false;
    // Added words are cleared before Compute, which fills them through SetOrAdd.
    m_added.clear();
    if (!Compute())
        return false;
    // A number that is written as it was keeps its own text ("X1.50",
    // "N010"), so a transformation that changes nothing changes no byte.
    const int decimals = Decimals();
    // Added words alone already count as a change.
    bool changed = !m_added.empty();
    for (MathWord& word : m_words) {
        if (word.state != WORD_REPLACED)
            continue;
        // This check also covers values that Compute stored without going through SetOrAdd.
        RequireFinite(word.newValue);
        const bool integer = WordLetters::IsInteger(word.letter);
        // The values are compared at output precision; for example, old 1.5 and new 1.5000000001
        // both format alike at 6 decimals, so the word keeps its original text.
        if (FormatWordNumber(word.newValue, integer, decimals) == FormatWordNumber(word.oldValue, integer, decimals))
            word.state = WORD_UNCHANGED;
        else
            changed = true;
    }
    std::vector<MathWord> words;
    for (const MathWord& word : m_gWords) {
        // G words are compared by text, as set by ReplaceGCode; for example, "02" rewritten with
        // 20 tenths gives "02" again and is not counted as a change.
        if (word.state == WORD_REPLACED && word.text != line.substr(word.start, word.end - word.start)) {
            words.push_back(word);
            changed = true;
        }
    }
    if (!changed)
        return false;
    // A stable sort keeps added words that share a letter in the order Compute added them.
    std::stable_sort(m_added.begin(), m_added.end(),
                     [](const MathWord& a, const MathWord& b) { return a.letter < b.letter; });
    if (words.empty()) {
        out = RebuildLine(line, m_words, m_added, decimals);
    } else {
        words.insert(words.end(), m_words.begin(), m_words.end());
        // The merged words are ordered by their start in the line, so that RebuildLine walks
        // through the line in order.
        std::sort(words.begin(), words.end(), [](const MathWord& a, const MathWord& b) { return a.start < b.start; });
        out = RebuildLine(line, words, m_added, decimals);
    }
    return true;
}

int DoMathBase::Decimals() const
{
    // 7 decimals after G20, otherwise 6.
    return m_modes.inch ? kInchDecimals : kMillimetreDecimals;
}

double DoMathBase::Limit(double value) const
{
    RequireFinite(value);
    // With the default limits, 2e6 becomes 1e6. If the minimum is above the maximum, the maximum
    // wins.
    return std::min(std::max(value, m_minValue), m_maxValue);
}

void DoMathBase::RequireFinite(double value)
{
    if (!std::isfinite(value))
        throw TransformError(kNotFinite);
}

MathWord* DoMathBase::FindWord(int letter)
{
    // Only the first word with the letter is found; later words with the same letter are never
    // changed.
    for (MathWord& word : m_words)
        if (word.letter == letter)
            return &word;
    return nullptr;
}

void DoMathBase::SetOrAdd(int letter, double value)
{
    RequireFinite(value);
    if (MathWord* word = FindWord(letter)) {
        word->newValue = value;
        word->state = WORD_REPLACED;
        return;
    }
    // A letter that is not on the line is queued in m_added and appended after the letter sort in
    // TransformLine.
    MathWord word;
    word.letter = letter;
    word.newValue = value;
    word.state = WORD_ADDED;
    m_added.push_back(word);
}

void DoMathBase::ReplaceGCode(MathWord& word, int tenths)
{
    // A text written in plain digits keeps the count of its digits before
    // the point ("02") and its zero decimals ("2.0").
    const std::string_view old = m_line.substr(word.start, word.end - word.start);
    // The min turns a missing point (npos) into the end of the text, so "02" has digits "02" and
    // empty decimals.
    const size_t point = std::min(old.find('.'), old.size());
    const std::string_view digits = old.substr(0, point);
    const std::string_view decimals = old.substr(point);
    // For example, "02" and "2.0" are plain, while "2.5" is not, because its decimals hold a digit
    // other than 0.
    const bool plain = digits.find_first_not_of("0123456789") == std::string_view::npos &&
                       decimals.find_first_not_of(".0") == std::string_view::npos;
    // For example, tenths 30 gives "03" when the old text was "02", and "3.0" when it was "2.0";
    // tenths 25 gives "2.5".
    std::string text = std::to_string(tenths / 10);
    if (plain && text.size() < digits.size())
        text.insert(0, digits.size() - text.size(), '0');
    if (tenths % 10 != 0)
        text += "." + std::to_string(tenths % 10);
    else if (plain)
        text += decimals;
    word.text = text;
    // newValue holds the code as a number, such as 3.0 for tenths 30.
    word.newValue = tenths / 10.0;
    word.state = WORD_REPLACED;
}

MathWord* DoMathBase::FindGCode(int tenths)
{
    // The first G word whose code, in tenths, matches.
    for (MathWord& word : m_gWords)
        if (GCodeTenths(word.oldValue) == tenths)
            return &word;
    return nullptr;
}
