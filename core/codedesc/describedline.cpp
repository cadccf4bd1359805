/*
 * Copies a line up to its first line feed, tracking whether each character is outside a comment,
 * in a parenthesised one or in a line comment. Only outside comments are blanks dropped and ASCII
 * capitals lowered, so "G1 X10 (Move)" gives "g1x10(Move)".
 */
#include "codedesc/describedline.h"

namespace {
constexpr std::size_t kMaxLineLength = 511;
}

bool NormaliseDescribedLine(const std::string& line, DescribedLine& out)
{
    out.text.clear();
    out.hasComment = false;
    enum { OUTSIDE, PAREN_COMMENT, LINE_COMMENT } where = OUTSIDE;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\n')
            break;
        if (where == OUTSIDE && (c == ' ' || c == '\t' || c == '\r'))
            continue;
        // The check runs before each character is appended, so the text stops at 511 and a longer
        // result fails rather than being cut.
        if (out.text.size() >= kMaxLineLength)
            return false;
        switch (where) {
        case OUTSIDE:
            if (c == ';' || (c == '/' && i + 1 < line.size() && line[i + 1] == '/')) {
                where = LINE_COMMENT;
                out.hasComment = true;
            } else if (c == '(') {
                where = PAREN_COMMENT;
                out.hasComment = true;
            }
            out.text += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
            break;
        case PAREN_COMMENT:
            if (c == '(')
                return false;
            if (c == ')')
                where = OUTSIDE;
            out.text += c;
            break;
        case LINE_COMMENT:
            out.text += c;
            break;
        }
    }
    return where != PAREN_COMMENT;
}
