// Conversion of a program between millimetres and inches: G20 and G21
// swap, and every length word (X Y Z U V W, arc centres I J K, radii and
// cycle retract planes R, peck depths Q, feeds F outside inverse time
// G93) is multiplied or divided by 25.4. Rotary axes (A B C) and P, S, T,
// H, D, L and line numbers stay as written.
//
// A program must say its units (G20 or G21) before its first length word
// and keep them: a length word before that, a second units code of the
// other unit, and a length word given by an expression or a parameter are
// errors on their line. A program already in the wanted units is left as
// it is.
#pragma once

#include "transform/domathbase.h"

class DoMathUnits : public DoMathBase {
public:
    // true: the program converted to inches; false: to millimetres.
    bool IsToInch() const { return m_toInch; }
    void SetToInch(bool toInch) { m_toInch = toInch; }

    int Decimals() const override;

    static const char* const kNoUnits;
    static const char* const kUnitsChange;
    static const char* const kComputed;

protected:
    bool Compute() override;
    bool TakesEveryLine() const override { return true; }

private:
    enum Units { UNITS_UNKNOWN, UNITS_MM, UNITS_INCH };

    bool m_toInch = false;
    Units m_units = UNITS_UNKNOWN; // the program's units, from its first G20 or G21
    bool m_inverseTime = false;    // G93 seen last of G93, G94, G95
};
