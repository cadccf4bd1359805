#include "interpreter/owordline.h"

#include <cstring>

#include "interpreter/cmdparser.h"
#include "interpreter/messages.h"

namespace Interpreter {

namespace {

constexpr int MAX_NUMBER_DIGITS = 9;

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

struct Keyword {
    const char* text;
    int length;
    int kind;
};

// Compared in this order: the first that matches wins, so keywords that
// begin with another come before it.
const Keyword KEYWORDS[] = {
    {"sub", 3, OWORD_SUB},
    {"endsub", 6, OWORD_ENDSUB},
    {"call", 4, OWORD_CALL},
    {"do", 2, OWORD_DO},
    {"while", 5, OWORD_WHILE},
    {"repeat", 6, OWORD_REPEAT},
    {"if", 2, OWORD_IF},
    {"elseif", 6, OWORD_ELSEIF},
    {"else", 4, OWORD_ELSE},
    {"endif", 5, OWORD_ENDIF},
    {"break", 5, OWORD_BREAK},
    {"continue", 8, OWORD_CONTINUE},
    {"endwhile", 8, OWORD_ENDWHILE},
    {"endrepeat", 9, OWORD_ENDREPEAT},
    {"return", 6, OWORD_RETURN},
};

void skip_comments(const char* text, int& pos)
{
    while (text[pos] == '(') {
        while (text[pos] != '\0' && text[pos] != ')')
            ++pos;
        if (text[pos] == ')')
            ++pos;
    }
}

// An N word as the block parser reads it: digits, and digits after a point.
bool skip_n_word(const char* text, int& pos)
{
    if (text[pos] != 'n')
        return true;
    ++pos;
    if (!is_digit(text[pos]))
        return false;
    while (is_digit(text[pos]))
        ++pos;
    if (text[pos] == '.') {
        ++pos;
        if (!is_digit(text[pos]))
            return false;
        while (is_digit(text[pos]))
            ++pos;
    }
    return true;
}

// reason: an already translated text.
bool refuse(OWordLine& out, const char* reason)
{
    out.error = reason;
    return false;
}

} // namespace

int match_oword_keyword(const char* text, int& length)
{
    for (const Keyword& k : KEYWORDS) {
        if (std::strncmp(text, k.text, static_cast<size_t>(k.length)) == 0) {
            length = k.length;
            return k.kind;
        }
    }
    length = 0;
    return OWORD_NONE;
}

bool read_oword_word(const char* text, int& pos, OWordLine& out)
{
    out.error.clear();
    if (text[pos] == '<') {
        const char* close = std::strchr(text + pos, '>');
        if (!close || close == text + pos + 1)
            return refuse(out, tr("O-word name must be written as o<name>"));
        const int end = static_cast<int>(close - text) + 1;
        out.name.assign(text + pos, static_cast<size_t>(end - pos));
        pos = end;
    } else {
        // A sign, a parameter or an expression would make the name depend on
        // the run, and the lines that follow a definition or a skipped body.
        if (!is_digit(text[pos]))
            return refuse(out, tr("O-word number must be written with digits"));
        while (text[pos] == '0' && is_digit(text[pos + 1]))
            ++pos;
        const int start = pos;
        while (is_digit(text[pos]))
            ++pos;
        if (text[pos] == '.')
            return refuse(out, tr("O-word number must be written with digits"));
        if (pos - start > MAX_NUMBER_DIGITS)
            return refuse(out, tr("O-word number has more than 9 digits"));
        out.name.assign(text + start, static_cast<size_t>(pos - start));
    }
    int length = 0;
    out.kind = match_oword_keyword(text + pos, length);
    pos += length;
    out.rest = pos;
    return true;
}

bool read_oword_line(const char* text, OWordLine& out)
{
    int pos = 0;
    if (text[pos] == '/')
        ++pos;
    skip_comments(text, pos);
    if (!skip_n_word(text, pos))
        return false; // the block parser reports the N word
    skip_comments(text, pos);
    if (text[pos] != 'o')
        return false;
    ++pos;
    out.kind = OWORD_NONE;
    read_oword_word(text, pos, out);
    return true;
}

const char* oword_keyword(int kind)
{
    for (const Keyword& k : KEYWORDS)
        if (k.kind == kind)
            return k.text;
    return "";
}

} // namespace Interpreter
