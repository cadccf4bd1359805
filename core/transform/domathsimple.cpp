/*
 * Applies one arithmetic operation to the words of the chosen letters and, when multiplying or
 * dividing with arc scaling on, to the arc words that follow them. The operation, operand, scaling
 * flag and letter list are read from and written to settings.
 */
#include "transform/domathsimple.h"

#include <algorithm>
#include <string>

#include "prefs/configkeys.h"
#include "transform/linescanner.h"
#include "transform/mathsettings.h"
#include "transform/transformerror.h"
#include "transform/wordletters.h"

// The key of "/DoMath" that keeps whether arcs scale with their axes.
const char* const DoMathSimple::kScaleArcs = "ScaleArcs";

void DoMathSimple::LoadSettings(IMathSettings& settings)
{
    DoMathBase::LoadSettings(settings);
    const long operation = settings.ReadLong(ConfigKeys::kOperation, m_operation);
    // A stored operation outside the enum leaves the current one in place.
    if (operation >= OP_ADD && operation <= OP_SET)
        m_operation = int(operation);
    m_operand = settings.ReadDouble(ConfigKeys::kOperand, m_operand);
    m_scaleArcs = settings.ReadBool(kScaleArcs, m_scaleArcs);
    const IMathSettings::Entries entries = settings.ReadEntries(ConfigKeys::kMathParamsGroup);
    // An empty group keeps the current letters instead of clearing them.
    if (entries.empty())
        return;
    m_letters.clear();
    for (const auto& entry : entries) {
        try {
            size_t used = 0;
            // The value must be a whole number naming a letter; a repeated slot is kept only once,
            // at its first place.
            const int slot = std::stoi(entry.second, &used);
            if (used == entry.second.size() && WordLetters::LetterOf(slot) != 0 &&
                std::find(m_letters.begin(), m_letters.end(), slot) == m_letters.end())
                m_letters.push_back(slot);
        } catch (const std::exception&) {
            // not a number: no letter
        }
    }
}

void DoMathSimple::SaveSettings(IMathSettings& settings) const
{
    DoMathBase::SaveSettings(settings);
    settings.WriteLong(ConfigKeys::kOperation, m_operation);
    settings.WriteDouble(ConfigKeys::kOperand, m_operand);
    settings.WriteBool(kScaleArcs, m_scaleArcs);
    IMathSettings::Entries entries;
    // Keys run Param1, Param2, … in list order. The group is rewritten as a whole, so letters no
    // longer chosen leave no stale entries.
    int number = 1;
    for (int slot : m_letters)
        entries.emplace_back("Param" + std::to_string(number++), std::to_string(slot));
    settings.RewriteEntries(ConfigKeys::kMathParamsGroup, entries);
}

bool DoMathSimple::IsChosen(int letter) const
{
    return std::find(m_letters.begin(), m_letters.end(), letter) != m_letters.end();
}

bool DoMathSimple::Changes(int letter) const
{
    using namespace Interpreter;
    if (IsChosen(letter))
        return true;
    // Adding, subtracting and setting never reach arc words beyond the chosen letters.
    if (!m_scaleArcs || (m_operation != OP_MULTIPLY && m_operation != OP_DIVIDE))
        return false;
    switch (letter) {
    case PARAM_I:
        return IsChosen(PARAM_X);
    case PARAM_J:
        return IsChosen(PARAM_Y);
    case PARAM_K:
        return IsChosen(PARAM_Z);
    case PARAM_R: {
        // R of a canned cycle is a level, no radius.
        const int plane = Modes().plane;
        // Each plane's two axes must be chosen. The plane test waives the axis outside it: in G17
        // X and Y are needed, in G18 X and Z, in G19 Y and Z. Without arc motion R is a cycle
        // level and stays.
        return Modes().arcMotion && (plane == 19 || IsChosen(PARAM_X)) && (plane == 18 || IsChosen(PARAM_Y)) &&
               (plane == 17 || IsChosen(PARAM_Z));
    }
    default:
        return false;
    }
}

bool DoMathSimple::Compute()
{
    bool changed = false;
    for (MathWord& word : m_words) {
        if (!Changes(word.letter))
            continue;
        double value = word.oldValue;
        switch (m_operation) {
        case OP_ADD:
            value += m_operand;
            break;
        case OP_SUBTRACT:
            value -= m_operand;
            break;
        case OP_MULTIPLY:
            value *= m_operand;
            break;
        case OP_DIVIDE:
            // The test runs per changed word, so a line with no chosen word never throws on a zero
            // operand.
            if (m_operand == 0.0)
                throw TransformError("Division by zero.");
            value /= m_operand;
            break;
        case OP_SET:
            value = m_operand;
            break;
        // An operation outside the enum leaves the word as written.
        default:
            continue;
        }
        word.newValue = Limit(value);
        word.state = WORD_REPLACED;
        changed = true;
    }
    return changed;
}
