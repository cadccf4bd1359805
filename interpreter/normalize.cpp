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

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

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
        // Dropped blanks do not need room in the output.
        if (state == CommentState::Outside && is_blank(c))
            continue;
        if (length >= MAX_LINE_LENGTH) {
            warn_about(warn, ctx, line_number, "Line is too long");
            break;
        }
        switch (state) {
        case CommentState::Outside:
            if (c == ';' || (c == '/' && in[i + 1] == '/'))
                state = CommentState::ToEndOfLine;
            else if (c == '(')
                state = CommentState::Parenthesised;
            else if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
            break;
        case CommentState::Parenthesised:
            if (c == ')')
                state = CommentState::Outside;
            else if (c == '(')
                warn_about(warn, ctx, line_number, "'(' inside comment");
            break;
        case CommentState::ToEndOfLine:
            break;
        }
        out[length++] = c;
    }
    if (state == CommentState::Parenthesised)
        warn_about(warn, ctx, line_number, "Unclosed comment");
    out[length] = '\0';
}

} // namespace Interpreter
