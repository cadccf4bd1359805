#include "owordline.h"

#include <cstring>

#include "cmdparser.h"

namespace Interpreter {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

struct Keyword {
    const char* text;
    int length;
    int kind;
};

// Longer keywords that share a beginning come first.
const Keyword KEYWORDS[] = {
    {"sub", 3, OWORD_SUB},           {"endsub", 6, OWORD_ENDSUB},     {"call", 4, OWORD_CALL},
    {"do", 2, OWORD_DO},             {"while", 5, OWORD_WHILE},       {"repeat", 6, OWORD_REPEAT},
    {"if", 2, OWORD_IF},             {"elseif", 6, OWORD_ELSEIF},     {"else", 4, OWORD_ELSE},
    {"endif", 5, OWORD_ENDIF},       {"break", 5, OWORD_BREAK},       {"continue", 8, OWORD_CONTINUE},
    {"endwhile", 8, OWORD_ENDWHILE}, {"endrepeat", 9, OWORD_ENDREPEAT}, {"return", 6, OWORD_RETURN},
};

} // namespace

bool read_oword_line(const char* text, OWordLine& out) {
    int pos = 0;
    if (text[pos] == '/')
        ++pos;
    if (text[pos] == 'n') {
        ++pos;
        while (is_digit(text[pos]) || text[pos] == '.')
            ++pos;
    }
    if (text[pos] != 'o')
        return false;
    ++pos;
    if (text[pos] == '<') {
        const char* close = std::strchr(text + pos, '>');
        if (!close || close == text + pos + 1)
            return false;
        const int end = static_cast<int>(close - text) + 1;
        out.name.assign(text + pos, static_cast<size_t>(end - pos));
        pos = end;
    } else {
        if (!is_digit(text[pos]))
            return false;
        while (text[pos] == '0' && is_digit(text[pos + 1]))
            ++pos;
        const int start = pos;
        while (is_digit(text[pos]))
            ++pos;
        if (pos - start > 9 || text[pos] == '.')
            return false;
        out.name.assign(text + start, static_cast<size_t>(pos - start));
    }
    out.kind = OWORD_NONE;
    for (const Keyword& k : KEYWORDS) {
        if (std::strncmp(text + pos, k.text, static_cast<size_t>(k.length)) == 0) {
            // "elseif" must not be read as "else", nor "endif" as "end...".
            if (k.kind == OWORD_ELSE && std::strncmp(text + pos, "elseif", 6) == 0)
                continue;
            out.kind = k.kind;
            pos += k.length;
            break;
        }
    }
    out.rest = pos;
    return true;
}

const char* oword_keyword(int kind) {
    for (const Keyword& k : KEYWORDS)
        if (k.kind == kind)
            return k.text;
    return "";
}

} // namespace Interpreter
