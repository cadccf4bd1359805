// Cleans a raw program line before it is parsed.
#include "cmdparser.h"
#include "messages.h"

namespace Interpreter {

namespace {

// The longest cleaned line; the buffer holds one more byte for the NUL.
constexpr int MAX_LINE_LENGTH = 511;

enum class CommentState { Outside, Parenthesised, ToEndOfLine };

void warn_about(void (*warn)(void*, int, const char*), void* ctx, int line, const char* text) {
    if (warn)
        warn(ctx, line, tr(text));
}

// What a character outside comments asks for.
enum OutsideKind : unsigned char { KEEP = 0, BLANK = 1, UPPER = 2, SPECIAL = 3 };

struct OutsideKinds {
    OutsideKind of[256];
    constexpr OutsideKinds() : of() {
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

void normalize_line(char* out, const char* in, int line_number,
                    void (*warn)(void* ctx, int line, const char* text), void* ctx) {
    CommentState state = CommentState::Outside;
    int length = 0;
    // The output index never passes the input index, so out may equal in.
    for (int i = 0;; ++i) {
        char c = in[i];
        if (c == '\0' || c == '\n')
            break;
        if (state == CommentState::Outside) {
            const OutsideKind kind = OUTSIDE.of[static_cast<unsigned char>(c)];
            // Dropped blanks do not need room in the output.
            if (kind == BLANK)
                continue;
            if (length >= MAX_LINE_LENGTH) {
                warn_about(warn, ctx, line_number, "Line is too long");
                break;
            }
            if (kind == UPPER)
                c = static_cast<char>(c - 'A' + 'a');
            else if (kind == SPECIAL && (c == ';' || (c == '/' && in[i + 1] == '/')))
                state = CommentState::ToEndOfLine;
            else if (kind == SPECIAL && c == '(')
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
