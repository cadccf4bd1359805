/*
 * Gives each line the next number, replacing its N word or, when numbering all, adding one to a
 * line with code. m_next advances only when a number was written, so skipped lines use none.
 */
#include "transform/domathrenumber.h"

#include "interpreter/types.h"
#include "transform/linescanner.h"

bool DoMathRenumber::Compute()
{
    if (Codes() & CODE_OWORD)
        return false;
    const double number = double(m_next);
    if (MathWord* word = FindWord(Interpreter::PARAM_N)) {
        word->newValue = number;
        word->state = WORD_REPLACED;
    } else if (m_numberAll && StartOfCode(Line()) != std::string_view::npos) {
        SetOrAdd(Interpreter::PARAM_N, number);
    } else {
        return false;
    }
    m_next += m_step;
    return true;
}
