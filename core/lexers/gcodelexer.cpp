/*
 * Colours G-code with the same walker state machine as the GCMC colourer, and finds the style
 * carried into a later line start by scanning only for comment openings and closings. Parameter
 * numbers, G words and M words are consumed whole when they start: the walker moves over their
 * digits at once, and the next step ends them. There is no folding.
 */
#include "lexers/gcodelexer.h"

#include <algorithm>
#include <cstring>

#include "lexers/charclass.h"
#include "lexers/lexerstyles.h"
#include "lexers/stylewalker.h"

namespace {

bool IsGCodeOperator(int ch)
{
    switch (ch) {
    case ']':
    case '[':
    case '*':
    case '/':
    case '=':
    case '+':
    case '<':
    case '>':
        return true;
    default:
        return false;
    }
}

bool IsNumberPart(int ch)
{
    return ch < 128 && (IsDigit(ch) || ch == '.' || ch == 'E' || ch == 'e');
}

// A letter followed by one of these starts a word with a value.
bool StartsValue(int ch)
{
    return ch == '-' || ch == '.' || IsDigit(ch) || ch == '#' || ch == '[';
}

// Axis letters, G and M get their own styles; any other letter followed by a value is a plain
// word, style 5.
int LetterStyle(int upper)
{
    switch (upper) {
    case 'A':
    case 'B':
    case 'C':
    case 'X':
    case 'Y':
    case 'Z':
        return SCE_GCODE_AXIS;
    case 'G':
        return SCE_GCODE_GWORD;
    case 'M':
        return SCE_GCODE_MWORD;
    default:
        return SCE_GCODE_WORD;
    }
}

void StartToken(StyleWalker& sc)
{
    // The interpreter reads ";" as a comment to the line end, like "//".
    if ((sc.ch == '/' && sc.chNext == '/') || sc.ch == ';') {
        sc.SetState(SCE_GCODE_COMMENT_LINE);
        return;
    }
    if (sc.ch == '(') {
        sc.SetState(SCE_GCODE_COMMENT);
        return;
    }
    if (IsDigit(sc.ch) || ((sc.ch == '-' || sc.ch == '.') && IsDigit(sc.chNext))) {
        sc.SetState(SCE_GCODE_NUMBER);
        return;
    }
    // Reads "#12" whole: the walker stops on the last digit, and the next step's parameter case
    // ends the token.
    if (sc.ch == '#' && IsDigit(sc.chNext)) {
        sc.SetState(SCE_GCODE_PARAMETER);
        while (IsDigit(sc.chNext))
            sc.Forward();
        return;
    }
    if (IsGCodeOperator(sc.ch)) {
        sc.SetState(SCE_GCODE_OPERATOR);
        return;
    }
    if (!IsLetter(sc.ch))
        return;
    const int upper = ToUpperAscii(sc.ch);
    // Takes digits and dots, so "G1.1" is one G word; the next step falls into the default case
    // and closes it.
    if (upper == 'G' && IsDigit(sc.chNext)) {
        sc.SetState(SCE_GCODE_GWORD);
        while (IsDigit(sc.chNext) || sc.chNext == '.')
            sc.Forward();
        return;
    }
    // M words take digits only: "M3.5" is the M word "M3", then "." starts the number ".5".
    if (upper == 'M' && IsDigit(sc.chNext)) {
        sc.SetState(SCE_GCODE_MWORD);
        while (IsDigit(sc.chNext))
            sc.Forward();
        return;
    }
    // O goes to the identifier case: "O100" gives the one-letter word "O", then the number "100".
    if (upper != 'O' && StartsValue(sc.chNext)) {
        // The letter alone; its value is coloured as a token of its own.
        sc.SetState(LetterStyle(upper));
        return;
    }
    sc.SetState(SCE_GCODE_IDENTIFIER);
}

// The first position in [pos, end) of "(", ";" or "/" in text (indexed by
// position), or end.
std::size_t NextCommentOpening(const char* text, std::size_t pos, std::size_t end)
{
    // Searching in 64 KiB blocks keeps a hit near the start from costing three scans of the whole
    // range.
    constexpr std::size_t kBlock = 1 << 16;
    while (pos < end) {
        const std::size_t n = std::min(kBlock, end - pos);
        const char* block = text + pos;
        const char* hit = nullptr;
        for (const char c : {'(', ';', '/'}) {
            // Each later search stops before the earliest hit so far, so the result is the first
            // of the three; in "ab/c(" the "(" at 4 is found, then the "/" at 2 wins.
            const auto* found = static_cast<const char*>(std::memchr(block, c, hit ? hit - block : n));
            if (found)
                hit = found;
        }
        if (hit)
            return pos + static_cast<std::size_t>(hit - block);
        pos += n;
    }
    return end;
}

} // namespace

void ColouriseGCode(const DocumentText& doc, std::size_t start, std::size_t end, int initStyle,
                    const KeywordSets& keywords, unsigned char* styles)
{
    if (end <= start)
        return;
    StyleWalker sc(doc, start, end, initStyle, styles);
    for (; sc.More(); sc.Forward()) {
        switch (sc.state) {
        case SCE_GCODE_DEFAULT:
            break;
        case SCE_GCODE_COMMENT_LINE:
            if (sc.atLineEnd)
                sc.SetState(SCE_GCODE_DEFAULT);
            break;
        case SCE_GCODE_COMMENT:
            // ForwardSetState steps past ")" first, so the closing parenthesis keeps the comment
            // style.
            if (sc.ch == ')')
                sc.ForwardSetState(SCE_GCODE_DEFAULT);
            break;
        case SCE_GCODE_PARAMETER:
            if (!IsDigit(sc.ch))
                sc.SetState(SCE_GCODE_DEFAULT);
            break;
        case SCE_GCODE_NUMBER:
            if (!IsNumberPart(sc.ch))
                sc.SetState(SCE_GCODE_DEFAULT);
            break;
        case SCE_GCODE_IDENTIFIER:
            // An identifier is letters only, and its text is matched case-sensitively against set
            // 0.
            if (!IsLetter(sc.ch)) {
                if (keywords[0].InList(sc.CurrentText()))
                    sc.ChangeState(SCE_GCODE_KEYWORD);
                sc.SetState(SCE_GCODE_DEFAULT);
            }
            break;
        default:
            sc.SetState(SCE_GCODE_DEFAULT);
            break;
        }
        if (sc.state == SCE_GCODE_DEFAULT)
            StartToken(sc);
    }
    sc.Complete();
}

int CarriedGCodeStyle(const DocumentText& doc, std::size_t from, std::size_t lineStart, int initStyle)
{
    // Only comments outlive a token: "(" and ";" or "//" always start one
    // in the default state, and ")" or the line end ends it.
    int state = initStyle == SCE_GCODE_COMMENT || initStyle == SCE_GCODE_COMMENT_LINE ? initStyle : SCE_GCODE_DEFAULT;
    const char* p = doc.From(from);
    for (std::size_t pos = from; pos < lineStart; ++pos) {
        if (state == SCE_GCODE_DEFAULT) {
            // Most text opens nothing: skip to the next byte that might.
            pos = NextCommentOpening(p - from, pos, lineStart);
            if (pos >= lineStart)
                break;
        } else if (state == SCE_GCODE_COMMENT) {
            const void* close = std::memchr(p + (pos - from), ')', lineStart - pos);
            // With no ")" before lineStart, the comment stays open and carries into that line.
            if (!close)
                break;
            pos = static_cast<std::size_t>(static_cast<const char*>(close) - p) + from;
        }
        const char ch = p[pos - from];
        switch (state) {
        case SCE_GCODE_COMMENT:
            if (ch == ')')
                state = SCE_GCODE_DEFAULT;
            break;
        case SCE_GCODE_COMMENT_LINE:
            if (ch == '\n' || (ch == '\r' && doc.At(pos + 1) != '\n'))
                state = SCE_GCODE_DEFAULT;
            break;
        default:
            // A lone "/" opens nothing, and the scan resumes at the byte after it.
            if (ch == '(')
                state = SCE_GCODE_COMMENT;
            else if (ch == ';' || (ch == '/' && doc.At(pos + 1) == '/'))
                state = SCE_GCODE_COMMENT_LINE;
            break;
        }
    }
    // A line comment has ended at the line end before lineStart, so only a "(" comment can be
    // carried.
    return state == SCE_GCODE_COMMENT ? SCE_GCODE_COMMENT : SCE_GCODE_DEFAULT;
}

void FoldGCode(const DocumentText&, std::size_t, std::size_t, const unsigned char*, int, std::vector<int>& lineLevels)
{
    lineLevels.clear();
}
