/*
 * Colours GCMC text with a state machine over the shared walker, and finds the style carried to a
 * later line start with a byte scan that tracks only comments and strings. It also computes fold
 * levels from brace operators. At each byte the current token may end, and a new token may then
 * start at that same byte. Folding reads the styles the colouring wrote, so braces inside comments
 * and strings never change a level.
 */
#include "lexers/gcmclexer.h"

#include "lexers/charclass.h"
#include "lexers/lexerstyles.h"
#include "lexers/stylewalker.h"

namespace {

// Single-byte operators; each is styled 5 alone, and braces also open or close a fold level.
bool IsGcmcOperator(int ch)
{
    switch (ch) {
    case '{':
    case '}':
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

bool IsIdentifierPart(int ch)
{
    return IsLetter(ch) || IsDigit(ch) || ch == '_';
}

// Chooses the token that begins at the current byte. A "-" or "." begins a number only when a
// digit follows, as in "-5", and a byte matching nothing stays default.
void StartToken(StyleWalker& sc)
{
    if (sc.ch == '/' && sc.chNext == '/')
        sc.SetState(SCE_GCMC_COMMENT_LINE);
    else if (sc.ch == '/' && sc.chNext == '*')
        sc.SetState(SCE_GCMC_COMMENT);
    else if (sc.ch == '"')
        sc.SetState(SCE_GCMC_STRING);
    else if (IsDigit(sc.ch) || ((sc.ch == '-' || sc.ch == '.') && IsDigit(sc.chNext)))
        sc.SetState(SCE_GCMC_NUMBER);
    else if (sc.ch == '[' || sc.ch == ']')
        sc.SetState(SCE_GCMC_BRACKET);
    else if (IsGcmcOperator(sc.ch))
        sc.SetState(SCE_GCMC_OPERATOR);
    else if (IsLetter(sc.ch) || sc.ch == '_')
        sc.SetState(SCE_GCMC_IDENTIFIER);
}

// Sets are tried in order 0, 1, 2, so a word listed in several takes the first matching set's
// style.
int IdentifierStyle(const KeywordSets& keywords, std::string_view word)
{
    if (keywords[0].InList(word))
        return SCE_GCMC_FUNCTION;
    if (keywords[1].InList(word))
        return SCE_GCMC_KEYWORD;
    if (keywords[2].InList(word))
        return SCE_GCMC_UNIT;
    return SCE_GCMC_IDENTIFIER;
}

// Keeps unbalanced braces from pushing a level below zero or past the number mask into the flag
// bits.
int ClampFoldLevel(int level)
{
    if (level < 0)
        return 0;
    return level > FOLD_LEVEL_NUMBER_MASK ? FOLD_LEVEL_NUMBER_MASK : level;
}

} // namespace

void ColouriseGcmc(const DocumentText& doc, std::size_t start, std::size_t end, int prevStyle,
                   const KeywordSets& keywords, unsigned char* styles)
{
    if (end <= start)
        return;
    StyleWalker sc(doc, start, end, prevStyle, styles);
    for (; sc.More(); sc.Forward()) {
        switch (sc.state) {
        case SCE_GCMC_DEFAULT:
            break;
        case SCE_GCMC_COMMENT_LINE:
            if (sc.atLineEnd)
                sc.SetState(SCE_GCMC_DEFAULT);
            break;
        case SCE_GCMC_COMMENT:
            if (sc.ch == '*' && sc.chNext == '/') {
                sc.Forward();
                sc.ForwardSetState(SCE_GCMC_DEFAULT);
            }
            break;
        // Signs are not number parts: "1e-5" colours as "1e" and then as the new number "-5", both
        // style 4.
        case SCE_GCMC_NUMBER:
            if (!IsNumberPart(sc.ch))
                sc.SetState(SCE_GCMC_DEFAULT);
            break;
        case SCE_GCMC_IDENTIFIER:
            if (!IsIdentifierPart(sc.ch)) {
                // ChangeState restyles the word without colouring, so the following SetState
                // writes the keyword style over all of it; "sin(" with sin listed in set 0 gives
                // style 7.
                sc.ChangeState(IdentifierStyle(keywords, sc.CurrentText()));
                sc.SetState(SCE_GCMC_DEFAULT);
            }
            break;
        case SCE_GCMC_STRING:
            if (sc.ch == '"')
                sc.ForwardSetState(SCE_GCMC_DEFAULT);
            break;
        default:
            sc.SetState(SCE_GCMC_DEFAULT);
            break;
        }
        if (sc.state == SCE_GCMC_DEFAULT)
            StartToken(sc);
    }
    sc.Complete();
}

int CarriedGcmcStyle(const DocumentText& doc, std::size_t from, std::size_t lineStart, int prevStyle)
{
    // Only comments and strings outlive a token: their openings always
    // start one in the default state.
    int state = prevStyle;
    if (state != SCE_GCMC_COMMENT && state != SCE_GCMC_COMMENT_LINE && state != SCE_GCMC_STRING)
        state = SCE_GCMC_DEFAULT;
    const char* p = doc.From(from);
    for (std::size_t pos = from; pos < lineStart; ++pos) {
        const char ch = p[pos - from];
        switch (state) {
        case SCE_GCMC_COMMENT:
            if (ch == '*' && doc.At(pos + 1) == '/') {
                ++pos;
                state = SCE_GCMC_DEFAULT;
            }
            break;
        case SCE_GCMC_COMMENT_LINE:
            if (ch == '\n' || (ch == '\r' && doc.At(pos + 1) != '\n'))
                state = SCE_GCMC_DEFAULT;
            break;
        case SCE_GCMC_STRING:
            if (ch == '"')
                state = SCE_GCMC_DEFAULT;
            break;
        default:
            if (ch == '"') {
                state = SCE_GCMC_STRING;
            } else if (ch == '/' && doc.At(pos + 1) == '/') {
                ++pos;
                state = SCE_GCMC_COMMENT_LINE;
            } else if (ch == '/' && doc.At(pos + 1) == '*') {
                // The "*" may already close it: "/*/".
                state = SCE_GCMC_COMMENT;
            }
            break;
        }
    }
    // A line comment ends at the line end before lineStart, so only a block comment or a string
    // can still be open there.
    return state == SCE_GCMC_COMMENT || state == SCE_GCMC_STRING ? state : SCE_GCMC_DEFAULT;
}

void FoldGcmc(const DocumentText& doc, std::size_t start, std::size_t end, const unsigned char* styles,
              int previousLineLevel, std::vector<int>& lineLevels)
{
    lineLevels.clear();
    if (end <= start)
        return;
    // The high 16 bits of the line above's stored level hold its end level, which is this line's
    // start level; with no line above, the walk starts at 0x400.
    int levelPrev = previousLineLevel < 0 ? FOLD_LEVEL_BASE : ClampFoldLevel((previousLineLevel >> 16) & 0xFFFF);
    int levelCurrent = levelPrev;
    for (std::size_t i = start; i < end; ++i) {
        const int ch = doc.At(i, ' ');
        const int chNext = doc.At(i + 1, ' ');
        const bool atLineEnd = ch == '\n' || (ch == '\r' && chNext != '\n');
        if (styles[i - start] == SCE_GCMC_OPERATOR) {
            if (ch == '{')
                levelCurrent = ClampFoldLevel(levelCurrent + 1);
            else if (ch == '}')
                levelCurrent = ClampFoldLevel(levelCurrent - 1);
        }
        // A level is pushed at each line end and at the range's last byte, so a final line without
        // a line break still gets one.
        if (atLineEnd || i + 1 == end) {
            // The start level goes in the low bits and the end level in the high bits: a line "a
            // {" after level 0x400 gives 0x400 | 0x401 << 16, plus the header flag 0x2000.
            int level = levelPrev | (levelCurrent << 16);
            if (levelPrev < levelCurrent)
                level |= FOLD_LEVEL_HEADER_FLAG;
            lineLevels.push_back(level);
            levelPrev = levelCurrent;
        }
    }
}
