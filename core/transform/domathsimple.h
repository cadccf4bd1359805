// Arithmetic on chosen words: add, subtract, multiply, divide or set their
// values by one operand, clamped to the limits. Dividing a word by zero is
// an error on its line. Multiplying or dividing scales arcs with their
// axes unless told not to: the arc centre I follows X, J follows Y, K
// follows Z, and the radius R of an arc follows when both axes of its plane
// are scaled (a chosen letter is scaled once).
#pragma once

#include <vector>

#include "transform/domathbase.h"

class DoMathSimple : public DoMathBase {
public:
    enum Operation {
        OP_ADD = 0,
        OP_SUBTRACT = 1,
        OP_MULTIPLY = 2,
        OP_DIVIDE = 3,
        OP_SET = 4,
    };

    void LoadSettings(IMathSettings& settings) override;
    void SaveSettings(IMathSettings& settings) const override;

    // IndexParam slots of the chosen letters.
    const std::vector<int>& GetLetters() const { return m_letters; }
    void SetLetters(const std::vector<int>& letters) { m_letters = letters; }
    int GetOperation() const { return m_operation; }
    void SetOperation(int operation) { m_operation = operation; }
    double GetOperand() const { return m_operand; }
    void SetOperand(double operand) { m_operand = operand; }
    bool IsScalingArcs() const { return m_scaleArcs; }
    void SetScalingArcs(bool scaleArcs) { m_scaleArcs = scaleArcs; }

    static const char* const kScaleArcs;

protected:
    bool Compute() override;

private:
    bool IsChosen(int letter) const;
    // Whether a word of this letter changes on the current line.
    bool Changes(int letter) const;

    std::vector<int> m_letters;
    int m_operation = OP_ADD;
    double m_operand = 0.0;
    bool m_scaleArcs = true;
};
