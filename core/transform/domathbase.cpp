#include "transform/domathbase.h"

#include <algorithm>

#include "prefs/configkeys.h"
#include "transform/linebuilder.h"
#include "transform/linescanner.h"
#include "transform/mathsettings.h"

void DoMathBase::LoadSettings(IMathSettings& settings)
{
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
    m_words.clear();
    if (!ScanLine(line, m_words, m_absolute))
        return false;
    m_added.clear();
    if (!Compute())
        return false;
    std::stable_sort(m_added.begin(), m_added.end(),
                     [](const MathWord& a, const MathWord& b) { return a.letter < b.letter; });
    out = RebuildLine(line, m_words, m_added);
    return true;
}

double DoMathBase::Clamp(double value) const
{
    return std::min(std::max(value, m_minValue), m_maxValue);
}

MathWord* DoMathBase::FindWord(int letter)
{
    for (MathWord& word : m_words)
        if (word.letter == letter)
            return &word;
    return nullptr;
}

void DoMathBase::SetOrAdd(int letter, double value)
{
    if (MathWord* word = FindWord(letter)) {
        word->newValue = value;
        word->state = WORD_REPLACED;
        return;
    }
    MathWord word;
    word.letter = letter;
    word.newValue = value;
    word.state = WORD_ADDED;
    m_added.push_back(word);
}
