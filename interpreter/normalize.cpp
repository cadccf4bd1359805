// Cleans a raw program line before it is parsed.
#include "interpreter/cmdparser.h"
#include "interpreter/messages.h"

namespace Interpreter {

namespace {

// The longest cleaned line; the buffer holds one more byte for the NUL.
constexpr int MAX_LINE_LENGTH = 511;

enum class CommentState { Outside, Parenthesised, ToEndOfLine };

void warn_about(void (*warn)(void*, int, const char*), void* ctx, int line, const char* text)
{
    if (warn)
        warn(ctx, line, tr(text));
}

// What a character outside comments asks for.
enum OutsideKind : unsigned char { KEEP = 0, BLANK = 1, UPPER = 2, SPECIAL = 3 };

struct OutsideKinds {
    OutsideKind of[256];
    char lower[256]; // the character as kept: A-Z in lower case
    constexpr OutsideKinds() : of(), lower()
    {
        for (int c = 0; c < 256; ++c)
            lower[c] = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        for (int c = 'A'; c <= 'Z'; ++c)
            of[c] = UPPER;
        of[static_cast<unsigned char>(' ')] = of[static_cast<unsigned char>('\t')] = BLANK;
        of[static_cast<unsigned char>('\r')] = BLANK;
        of[static_cast<unsigned char>(';')] = of[static_cast<unsigned char>('/')] = SPECIAL;
        of[static_cast<unsigned char>('(')] = SPECIAL;
    }
};

constexpr OutsideKinds OUTSIDE;

} // namespace

void normalize_line(char* out, const char* in, int line_number, void (*warn)(void* ctx, int line, const char* text),
                    void* ctx)
{
    CommentState state = CommentState::Outside;
    int length = 0;
    // The output index never passes the input index, so out may equal in.
    for (int i = 0;; ++i) {
        char c = in[i];
        if (c == '\0' || c == '\n')
            break;
        if (state == CommentState::Outside) {
            const unsigned char u = static_cast<unsigned char>(c);
            const OutsideKind kind = OUTSIDE.of[u];
            // Dropped blanks do not need room in the output.
            if (length >= MAX_LINE_LENGTH && kind != BLANK) {
                warn_about(warn, ctx, line_number, "Line is too long");
                break;
            }
            if (kind != SPECIAL) {
                // Without a branch: a blank is written where the next
                // character goes (never past the input read so far) and
                // not counted.
                out[length] = OUTSIDE.lower[u];
                length += kind != BLANK;
                continue;
            }
            if (c == ';' || (c == '/' && in[i + 1] == '/'))
                state = CommentState::ToEndOfLine;
            else if (c == '(')
                state = CommentState::Parenthesised;
            out[length++] = c;
            continue;
        }
        if (length >= MAX_LINE_LENGTH) {
            warn_about(warn, ctx, line_number, "Line is too long");
            break;
        }
        if (state == CommentState::Parenthesised) {
            if (c == ')')
                state = CommentState::Outside;
            else if (c == '(')
                warn_about(warn, ctx, line_number, "'(' inside comment");
        }
        out[length++] = c;
    }
    if (state == CommentState::Parenthesised)
        warn_about(warn, ctx, line_number, "Unclosed comment");
    out[length] = '\0';
}

} // namespace Interpreter
