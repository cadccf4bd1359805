// The walk both colourers share: one byte at a time over a range of the
// document, with the current state, the current and next character and the
// line-end flag. Setting a state colours everything read since the last
// change with the old state. Works on the caller's buffers only.
#pragma once

#include <cstddef>
#include <string_view>

#include "lexers/documenttext.h"

class StyleWalker {
public:
    // Identifier text longer than this is cut before a keyword lookup.
    static constexpr std::size_t kMaxWordLength = 123;

    // styles receives end - start bytes, styles[0] for position start.
    StyleWalker(const DocumentText& doc, std::size_t start, std::size_t end, int initState, unsigned char* styles)
        : state(initState), m_doc(doc), m_start(start), m_segmentStart(start), m_pos(start), m_styles(styles)
    {
        m_end = end;
        m_rangeEnd = end;
        // At the end of the document the walk takes one more step over a
        // virtual character 0, so that a token running to the end is finished.
        if (m_end == doc.length)
            ++m_end;
        ch = doc.At(m_pos);
        chNext = doc.At(m_pos + 1);
        atLineEnd = IsLineEnd();
    }

    bool More() const { return m_pos < m_end; }

    void Forward()
    {
        if (m_pos < m_end) {
            ++m_pos;
            ch = chNext;
            chNext = m_doc.At(m_pos + 1);
            atLineEnd = IsLineEnd();
        } else {
            ch = ' ';
            chNext = ' ';
            atLineEnd = true;
        }
    }

    void SetState(int newState)
    {
        ColourTo(LastReadPosition());
        state = newState;
    }

    void ForwardSetState(int newState)
    {
        Forward();
        SetState(newState);
    }

    // Changes the state of the stretch being read without colouring.
    void ChangeState(int newState) { state = newState; }

    // Colours the rest of the range with the current state.
    void Complete() { ColourTo(LastReadPosition()); }

    // The text read since the last state change, cut to kMaxWordLength.
    std::string_view CurrentText() const
    {
        std::size_t last = m_pos < m_doc.length ? m_pos : m_doc.length;
        std::size_t n = last > m_segmentStart ? last - m_segmentStart : 0;
        if (n > kMaxWordLength)
            n = kMaxWordLength;
        return std::string_view(m_doc.From(m_segmentStart), n);
    }

    int ch = 0;
    int chNext = 0;
    bool atLineEnd = false;
    int state;

private:
    // A line ends at "\n", at "\r" not followed by "\n", and at the end of
    // the document.
    bool IsLineEnd() const
    {
        if (m_pos >= m_doc.length)
            return true;
        return ch == '\n' || (ch == '\r' && chNext != '\n');
    }

    // The position before the current one; the virtual end step is never
    // coloured. -1 (as the largest size_t) only before the document start.
    std::size_t LastReadPosition() const { return m_pos > m_doc.length ? m_pos - 2 : m_pos - 1; }

    void ColourTo(std::size_t last)
    {
        if (m_pos == 0 || last + 1 <= m_segmentStart)
            return;
        std::size_t stop = last + 1 < m_rangeEnd ? last + 1 : m_rangeEnd;
        for (std::size_t i = m_segmentStart; i < stop; ++i)
            m_styles[i - m_start] = static_cast<unsigned char>(state);
        m_segmentStart = last + 1;
    }

    const DocumentText& m_doc;
    std::size_t m_start;
    std::size_t m_segmentStart;
    std::size_t m_pos;
    unsigned char* m_styles;
    std::size_t m_end = 0;      // one past the last position the walk visits
    std::size_t m_rangeEnd = 0; // one past the last position coloured
};
