// The common part of the G-code transformations: clamping limits, where the
// result goes, the words of the current line and the rebuilding of a line
// with the numbers that the transformation changed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "transform/linescanner.h"
#include "transform/mathword.h"

class IMathSettings;

class DoMathBase {
public:
    DoMathBase() = default;
    virtual ~DoMathBase() = default;
    DoMathBase(const DoMathBase&) = delete;
    DoMathBase& operator=(const DoMathBase&) = delete;

    // The keys of "/DoMath"; each missing key keeps the current value.
    virtual void LoadSettings(IMathSettings& settings);
    virtual void SaveSettings(IMathSettings& settings) const;

    // Transforms one line (with its line end). Returns true and the rebuilt
    // line in out when a number changed; otherwise the line stays as it is
    // and out is untouched. A word whose number comes out as written keeps
    // its text. Throws TransformError when a result is not a finite number
    // or a division by zero is asked for, ExpressionError (one of them)
    // when an expression fails.
    bool TransformLine(std::string_view line, std::string& out);

    double GetMinValue() const { return m_minValue; }
    double GetMaxValue() const { return m_maxValue; }
    void SetLimits(double minValue, double maxValue)
    {
        m_minValue = minValue;
        m_maxValue = maxValue;
    }
    bool IsInSelected() const { return m_inSelected; }
    void SetInSelected(bool inSelected) { m_inSelected = inSelected; }
    bool IsToNewFile() const { return m_toNewFile; }
    void SetToNewFile(bool toNewFile) { m_toNewFile = toNewFile; }
    // The distance mode seen so far: G90 sets it, G91 clears it.
    bool IsAbsolute() const { return m_modes.absolute; }
    // The decimals written: 7 after G20 (inches), else 6.
    virtual int Decimals() const;

    static const char* const kNotFinite;

protected:
    // Decides the new values of the current line's words; true when
    // something changed.
    virtual bool Compute() = 0;
    // True for a transformation that sees every line, also one without
    // words, and the line's G words (m_gWords), which it may change with
    // ReplaceGCode.
    virtual bool TakesEveryLine() const { return false; }

    // A computed value clamped to the limits; throws TransformError when it
    // is not a finite number.
    double Limit(double value) const;
    static void RequireFinite(double value);
    const ScanModes& Modes() const { return m_modes; }
    // The LineCode bits of the current line.
    unsigned Codes() const { return m_codes; }
    // Whether the current line gives letter a value that is no plain number.
    bool IsComputed(int letter) const { return (m_computed >> letter) & 1u; }
    // The first word of the current line with this letter, or nullptr.
    MathWord* FindWord(int letter);
    // Sets a present word to value, or adds the word to the line; throws
    // TransformError when value is not a finite number.
    void SetOrAdd(int letter, double value);
    // Writes a G word as another code (tenths: 30 for G3), keeping the
    // leading zeros and decimals of its text (G02 becomes G03).
    void ReplaceGCode(MathWord& word, int tenths);
    // The G word of the current line with this code (tenths), or nullptr.
    MathWord* FindGCode(int tenths);
    // The current line as given to TransformLine.
    std::string_view Line() const { return m_line; }

    std::vector<MathWord> m_words;  // the current line's words
    std::vector<MathWord> m_gWords; // its G words (TakesEveryLine only)
    std::vector<MathWord> m_added;  // words to append to it

private:
    double m_minValue = -1000000.0;
    double m_maxValue = 1000000.0;
    bool m_inSelected = false;
    bool m_toNewFile = true;
    ScanModes m_modes;
    unsigned m_codes = 0;
    unsigned m_computed = 0;
    std::string_view m_line;
};
