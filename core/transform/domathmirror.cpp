/*
 * Mirrors the words of one axis and of its arc centre offset about m_centre or by sign. It then
 * swaps the turn-direction G codes when the active plane holds the mirrored axis.
 */
#include "transform/domathmirror.h"

#include "interpreter/types.h"
#include "transform/linescanner.h"
#include "transform/transformerror.h"

using namespace Interpreter;

const char* const DoMathMirror::kComputed = "A coordinate given by an expression or a parameter cannot be mirrored.";

namespace {

// The codes that name a direction of turn, each with its mirror image.
struct CodePair {
    int code, mirrored;
};
// Pairs are listed both ways, so one lookup maps a code to its mirror image whichever side it is
// on.
constexpr CodePair kSwapped[] = {{20, 30}, {30, 20}, {410, 420}, {420, 410}, {411, 421}, {421, 411}};

} // namespace

bool DoMathMirror::Compute()
{
    if (Codes() & (CODE_MACHINE | CODE_OFFSETS | CODE_STORE_HOME))
        return false;
    const int axis = m_axis == MIRROR_Y ? PARAM_Y : PARAM_X;
    const int offset = m_axis == MIRROR_Y ? PARAM_J : PARAM_I;
    // Throws before any word changes, so a failing line keeps all its words.
    if (IsComputed(axis) || IsComputed(offset))
        throw TransformError(kComputed);
    bool changed = false;
    for (MathWord& word : m_words) {
        bool position = false;
        if (word.letter == axis)
            position = IsAbsolute();
        else if (word.letter == offset)
            position = Modes().arcAbsolute;
        else
            continue;
        // Positions mirror about the centre, moves change sign: with centre 10, an absolute X4
        // becomes X16 and an incremental X4 becomes X-4.
        word.newValue = position ? 2.0 * m_centre - word.oldValue : -word.oldValue;
        word.state = WORD_REPLACED;
        changed = true;
    }
    // The plane holds X in G17 and G18, Y in G17 and G19.
    const int plane = Modes().plane;
    // For MIRROR_X this is true in G17 and G18, for MIRROR_Y in G17 and G19.
    const bool turns = plane == 17 || (m_axis == MIRROR_Y ? plane == 19 : plane == 18);
    if (turns) {
        for (MathWord& word : m_gWords) {
            const int code = GCodeTenths(word.oldValue);
            for (const CodePair& pair : kSwapped) {
                if (pair.code == code) {
                    ReplaceGCode(word, pair.mirrored);
                    changed = true;
                    break;
                }
            }
        }
    }
    return changed;
}
