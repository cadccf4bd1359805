// Renumbering of line numbers: the N words of the lines, in their order,
// become START, START+STEP, ... A line without an N word gets none unless
// every line is to be numbered; then each line with code gets one in front
// of it. Lines with an O word (subroutines and control flow), comments and
// empty lines are left as they are.
#pragma once

#include "transform/domathbase.h"

class DoMathRenumber : public DoMathBase {
public:
    long long GetStart() const { return m_start; }
    long long GetStep() const { return m_step; }
    // Sets the first number and the step, and starts counting anew.
    void SetNumbers(long long start, long long step)
    {
        m_start = m_next = start;
        m_step = step;
    }
    bool IsNumberingAll() const { return m_numberAll; }
    void SetNumberingAll(bool numberAll) { m_numberAll = numberAll; }

protected:
    bool Compute() override;
    bool TakesEveryLine() const override { return true; }

private:
    long long m_start = 10;
    long long m_step = 10;
    long long m_next = 10;
    bool m_numberAll = false;
};
