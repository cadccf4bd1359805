/*
 * Converts lengths between millimetres and inches, carrying two states across lines: the program's
 * units from its G20/G21 and inverse-time mode from G93/G94/G95. Compute first scans the line's G
 * words, updating both states and swapping units codes. It then decides whether the line's length
 * words convert, throwing for unknown or changing units and for computed lengths.
 */
#include "transform/domathunits.h"

#include "interpreter/types.h"
#include "transform/linescanner.h"
#include "transform/numberformat.h"
#include "transform/transformerror.h"

using namespace Interpreter;

const char* const DoMathUnits::kNoUnits = "The program does not set its units (G20 or G21) before this line.";
const char* const DoMathUnits::kUnitsChange =
    "The program changes its units here; only a program in one unit can be converted.";
const char* const DoMathUnits::kComputed = "A length given by an expression or a parameter cannot be converted.";

namespace {

constexpr double kMillimetresPerInch = 25.4;

bool IsLength(int letter)
{
    switch (letter) {
    case PARAM_X:
    case PARAM_Y:
    case PARAM_Z:
    case PARAM_U:
    case PARAM_V:
    case PARAM_W:
    case PARAM_I:
    case PARAM_J:
    case PARAM_K:
    case PARAM_R:
    case PARAM_Q:
    case PARAM_F:
        return true;
    default:
        return false;
    }
}

} // namespace

int DoMathUnits::Decimals() const
{
    // Before the program's units are known the base class's decimals apply.
    if (m_units == UNITS_UNKNOWN)
        return DoMathBase::Decimals();
    return m_toInch ? kInchDecimals : kMillimetreDecimals;
}

bool DoMathUnits::Compute()
{
    bool changed = false;
    const Units wanted = m_toInch ? UNITS_INCH : UNITS_MM;
    for (MathWord& word : m_gWords) {
        const int code = GCodeTenths(word.oldValue);
        // G93 turns inverse time on, G94 or G95 off; the state holds for later lines.
        if (code == 930 || code == 940 || code == 950)
            m_inverseTime = code == 930;
        if (code != 200 && code != 210)
            continue;
        const Units units = code == 200 ? UNITS_INCH : UNITS_MM;
        // Only a second units code of the other unit throws; repeating the same one is accepted.
        if (m_units != UNITS_UNKNOWN && m_units != units)
            throw TransformError(kUnitsChange);
        m_units = units;
        if (units != wanted) {
            ReplaceGCode(word, code == 200 ? 210 : 200);
            changed = true;
        }
    }
    // A feed in inverse time is no length.
    const auto converted = [&](int letter) { return IsLength(letter) && !(letter == PARAM_F && m_inverseTime); };
    bool lengths = false, computed = false;
    for (const MathWord& word : m_words)
        lengths = lengths || converted(word.letter);
    // Every slot is checked, so a computed length counts even when it has no word on the line.
    for (int letter = 0; letter < PARAM_COUNT; ++letter)
        computed = computed || (IsComputed(letter) && converted(letter));
    // A line without lengths needs no units, so lines before the first G20/G21 pass if they hold
    // no length.
    if (!lengths && !computed)
        return changed;
    if (m_units == UNITS_UNKNOWN)
        throw TransformError(kNoUnits);
    // This comes before the computed test, so computed lengths pass when no conversion is needed.
    if (m_units == wanted)
        return changed;
    if (computed)
        throw TransformError(kComputed);
    for (MathWord& word : m_words) {
        if (!converted(word.letter))
            continue;
        // To inches X25.4 becomes X1; to millimetres X1 becomes X25.4.
        word.newValue = m_toInch ? word.oldValue / kMillimetresPerInch : word.oldValue * kMillimetresPerInch;
        word.state = WORD_REPLACED;
    }
    return true;
}
