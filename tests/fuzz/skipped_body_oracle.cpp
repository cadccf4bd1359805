/*
 * Checks that a program the interpreter ran without errors did not silently skip code inside
 * O-word subroutine definitions. CheckNoSilentSkip first narrows the input to programs where this
 * can be judged: plain ASCII, no calls or parameters, and every closed opener with only comments
 * before its closer. It then runs the program twice through RunProgram, once as given and once
 * with every O-word line removed. MoveRecorder tags each straight move with its line, and both
 * runs must give the same moves from the same original lines, or the check aborts.
 */
#include "skipped_body_oracle.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "fuzz_interpreter_support.h"
#include "interpreter/environmentsimple.h"
#include "interpreter/executorlog.h"

using namespace Interpreter;

namespace fuzz_support {

namespace {

// Records each move with the line it was made on.
class MoveRecorder : public ExecutorLogWnd {
public:
    // Logging is off because only the recorded moves are compared; each override still calls the
    // base so the run behaves as the base executor's would.
    explicit MoveRecorder(ILogger* logger) : ExecutorLogWnd(logger) { set_logging(false); }
    void set_line_number(int line) override
    {
        line_ = line;
        ExecutorLogWnd::set_line_number(line);
    }
    void straight_traverce(const Coords& target) override
    {
        record('r', target);
        ExecutorLogWnd::straight_traverce(target);
    }
    void straight_feed(const Coords& target) override
    {
        record('f', target);
        ExecutorLogWnd::straight_feed(target);
    }

    std::vector<std::string> moves;
    std::vector<int> lines;

private:
    void record(char kind, const Coords& c)
    {
        char buffer[160];
        // Moves are kept as text with six significant digits, 'r' for a traverse and 'f' for a
        // feed, so two runs match only if they agree to that precision.
        snprintf(buffer, sizeof buffer, "%c %.6g %.6g %.6g", kind, c.x, c.y, c.z);
        moves.push_back(buffer);
        lines.push_back(line_);
    }
    int line_ = 0;
};

struct Run {
    int errors = 0;
    std::vector<std::string> moves;
    std::vector<int> lines;
};

// Moves and lines are copied out before the executor is destroyed at the end of the call.
Run RunProgram(const std::string& text)
{
    EnvironmentSimple env;
    CheckingLogger logger;
    MoveRecorder executor(&logger);
    GCodeInterpreter interp(&env, &executor, &logger);
    interp.set_options(RunBounds());
    interp.set_max_sub_lines(SUB_LINE_LIMIT);
    interp.open_bytes("oracle.ngc", text);
    interp.execute_file();
    return {logger.get_error_count(), executor.moves, executor.lines};
}

// A line as the plain reading sees it: blanks out, lower case.
std::string Plain(const std::string& line)
{
    std::string out;
    for (char c : line) {
        if (c == ' ' || c == '\t')
            continue;
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

bool IsComment(const std::string& plain)
{
    // A lone parenthesised comment counts only if its first ')' is the last character, so
    // "(a)x(b)" is not a comment.
    return plain.empty() || (plain.front() == '(' && plain.back() == ')' && plain.find(')') == plain.size() - 1) ||
           plain.front() == ';';
}

enum class OLine { None, Opener, Closer, Other };

// The O-word line's kind and the name it pairs by (leading zeros dropped).
OLine ReadOLine(const std::string& plain, std::string& name)
{
    size_t pos = 0;
    if (pos < plain.size() && plain[pos] == '/')
        ++pos;
    // An optional block-delete '/' and an 'n' line number are skipped before the 'o' is required.
    if (pos < plain.size() && plain[pos] == 'n')
        while (++pos < plain.size() && ((plain[pos] >= '0' && plain[pos] <= '9') || plain[pos] == '.')) {
        }
    if (pos >= plain.size() || plain[pos] != 'o')
        return OLine::None;
    const size_t endsub = plain.find("endsub", pos);
    const size_t sub = plain.find("sub", pos);
    // "endsub" is looked for first because "sub" also occurs inside it; an 'o' line with neither,
    // such as an if or while, is Other.
    const size_t at = endsub != std::string::npos ? endsub : sub;
    if (at == std::string::npos)
        return OLine::Other;
    name = plain.substr(pos + 1, at - pos - 1);
    if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos) {
        // All-digit names lose leading zeros but keep one digit: "o0100sub" pairs as "100",
        // "o000sub" as "0".
        name.erase(0, name.find_first_not_of('0') == std::string::npos ? name.size() - 1 : name.find_first_not_of('0'));
    }
    return endsub != std::string::npos ? OLine::Closer : OLine::Opener;
}

} // namespace

void CheckNoSilentSkip(const std::string& program)
{
    // Plain ASCII lines ended by line feeds: read alike by both readings.
    for (unsigned char c : program)
        if (c != '\n' && c != '\t' && (c < 0x20 || c > 0x7E))
            return;
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < program.size()) {
        const size_t end = program.find('\n', start);
        lines.push_back(program.substr(start, end == std::string::npos ? std::string::npos : end - start));
        // A final line feed adds no empty last line.
        start = end == std::string::npos ? program.size() : end + 1;
    }
    // Nothing may run the definitions, and nothing may depend on what they
    // would have set.
    bool any_oword = false;
    std::vector<OLine> kinds(lines.size());
    std::vector<std::string> names(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string plain = Plain(lines[i]);
        // Plain has lowered the case, so "M98" and "CALL" also match, even inside a comment.
        if (plain.find("m98") != std::string::npos || plain.find("m99") != std::string::npos ||
            plain.find("call") != std::string::npos || plain.find('#') != std::string::npos)
            return;
        kinds[i] = ReadOLine(plain, names[i]);
        if (kinds[i] == OLine::Other)
            return;
        any_oword = any_oword || kinds[i] != OLine::None;
    }
    // With no O-word line the stripped program would equal the original, so there is nothing to
    // compare.
    if (!any_oword)
        return;
    // An opener closed later must be closed by the next O-word line, with
    // only comments between; an opener never closed stands alone.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (kinds[i] != OLine::Opener)
            continue;
        // The matching closer is the next Closer with the same name, e.g. "o1 sub", "G0 X1", "o1
        // endsub" gives up at "G0 X1".
        size_t close = i + 1;
        while (close < lines.size() && !(kinds[close] == OLine::Closer && names[close] == names[i]))
            ++close;
        if (close == lines.size())
            continue;
        for (size_t k = i + 1; k < close; ++k)
            if (kinds[k] != OLine::None || !IsComment(Plain(lines[k])))
                return; // a body with code, or blocks that cross
    }

    // Only programs that run without errors in both forms are compared.
    const Run original = RunProgram(program);
    if (original.errors > 0)
        return;
    std::string stripped;
    std::vector<int> original_line; // line of the stripped program -> line of the original
    for (size_t i = 0; i < lines.size(); ++i) {
        if (kinds[i] != OLine::None)
            continue;
        stripped += lines[i] + "\n";
        original_line.push_back(static_cast<int>(i) + 1);
    }
    const Run plain = RunProgram(stripped);
    if (plain.errors > 0)
        return;
    std::vector<int> mapped;
    for (int line : plain.lines)
        mapped.push_back(line >= 1 && line <= static_cast<int>(original_line.size()) ? original_line[line - 1] : -1);
    if (plain.moves != original.moves || mapped != original.lines) {
        fprintf(stderr, "skipped code without an error: %zu moves with the O-word lines taken out, %zu with them\n",
                plain.moves.size(), original.moves.size());
        abort();
    }
}

} // namespace fuzz_support
