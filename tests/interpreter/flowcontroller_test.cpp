// Each O-word keyword steers the line loop to the right place through its
// own handler, with the interpreter's side (the text's index, calls, kept
// loops, the run's stop) stood in for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interpreter/environmentsimple.h"
#include "interpreter/internal/flowcontroller.h"

using namespace Interpreter;

namespace {

// Line n of the program stands at bytes 100 n to 100 n + 99.
const char* const PROGRAM[] = {
    "",
    "o1 while [#1]",         // 1
    "o2 if [#2]",            // 2
    "o1 break",              // 3
    "o2 elseif [#3]",        // 4
    "o1 continue",           // 5
    "o2 else",               // 6
    "o2 endif",              // 7
    "o1 endwhile",           // 8
    "o3 repeat [#4]",        // 9
    "o3 endrepeat",          // 10
    "o<s> sub",              // 11
    "o<s> return [5]",       // 12
    "o<s> endsub",           // 13
    "o<s> call [1] [2] (x)", // 14
};
constexpr int LINES = sizeof PROGRAM / sizeof PROGRAM[0] - 1;

void ignore(void*, int, const char*) {}

std::string clean(int line)
{
    char buffer[128];
    normalize_line(buffer, PROGRAM[line], line, ignore, nullptr);
    return buffer;
}

class Host : public FlowHost {
public:
    Host()
    {
        for (int line = 1; line <= LINES; ++line) {
            OWordLine word;
            read_oword_line(clean(line).c_str(), word);
            word.line = line;
            index.add(word, 100 * line, 100 * line + 100);
        }
        index.finish();
    }
    const OWordIndex* flow_index(InterpResult&) override { return &index; }
    InterpResult run_call(const OWordLine& word, const OWordIndex&, const std::vector<double>& args) override
    {
        calls.push_back(word.name);
        call_args = args;
        return InterpResult();
    }
    void keep_loop(int64_t loop_start) override { kept.push_back(static_cast<int>(loop_start / 100)); }
    void stop_run(int line, const InterpResult&) override { stopped_at = line; }
    int64_t line_end() const override { return end; }

    OWordIndex index;
    int64_t end = 0;
    std::vector<std::string> calls;
    std::vector<double> call_args;
    std::vector<int> kept;
    int stopped_at = 0;
};

struct Flow {
    Flow() : flow(host, &env, named, stack, options) { stack.start_main(); }
    // Runs line n; the line the loop goes on at (0: the next one).
    int run(int line, int* code = nullptr)
    {
        OWordLine word;
        const std::string text = clean(line);
        read_oword_line(text.c_str(), word);
        word.line = line;
        host.end = 100 * line + 100;
        const InterpResult r = flow.run(word, text.c_str());
        if (code)
            *code = r.code;
        int64_t offset = 0;
        int next = 0;
        return flow.take_jump(offset, next) ? next : 0;
    }
    Host host;
    EnvironmentSimple env;
    NamedParameters named;
    SubroutineStack stack;
    InterpreterOptions options;
    FlowController flow;
};

} // namespace

TEST(FlowController, EachKeywordGoesOnAtItsPlace)
{
    struct Case {
        const char* what;
        int line;
        double p1, p2, p3, p4; // #1 to #4
        int next;              // 0: the following line
    } cases[] = {
        {"while holds", 1, 1, 0, 0, 0, 0},
        {"while fails: after endwhile", 1, 0, 0, 0, 0, 9},
        {"if holds", 2, 0, 1, 0, 0, 0},
        {"if fails: to the elseif", 2, 0, 0, 0, 0, 4},
        {"break: after endwhile", 3, 0, 0, 0, 0, 9},
        {"elseif after a branch ran: after endif", 4, 0, 0, 1, 0, 8},
        {"continue: the while again", 5, 0, 0, 0, 0, 1},
        {"else after a branch ran: after endif", 6, 0, 0, 0, 0, 8},
        {"endif", 7, 0, 0, 0, 0, 0},
        {"endwhile: the while again", 8, 0, 0, 0, 0, 1},
        {"repeat none: after endrepeat", 9, 0, 0, 0, 0, 11},
        {"repeat twice", 9, 0, 0, 0, 2, 0},
        {"sub is skipped", 11, 0, 0, 0, 0, 14},
        {"endrepeat without a count", 10, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Flow f;
        const double values[] = {c.p1, c.p2, c.p3, c.p4};
        for (int k = 0; k < 4; ++k)
            f.env.set_parameter(k + 1, values[k]);
        EXPECT_EQ(f.run(c.line), c.next);
    }
}

TEST(FlowController, ChainsLoopsCallsAndReturns)
{
    Flow f;
    // A false if with a false elseif goes on after the else line.
    f.env.set_parameter(2, 0);
    f.env.set_parameter(3, 0);
    EXPECT_EQ(f.run(2), 4);
    EXPECT_EQ(f.run(4), 7);

    // A repeat of two goes back once; the lines of its body (from line 10)
    // are kept.
    f.env.set_parameter(4, 2);
    EXPECT_EQ(f.run(9), 0);
    EXPECT_EQ(f.run(10), 10);
    EXPECT_EQ(f.run(10), 0);
    EXPECT_EQ(f.host.kept, std::vector<int>{10});

    // The call is the interpreter's, with its values; return outside a call
    // is an error, inside one it ends the call.
    EXPECT_EQ(f.run(14), 0);
    EXPECT_EQ(f.host.calls, std::vector<std::string>{"<s>"});
    EXPECT_EQ(f.host.call_args, (std::vector<double>{1, 2}));
    int code = 0;
    f.run(12, &code);
    EXPECT_EQ(code, RESULT_SEMANTIC);
    SubInfo call;
    call.name = "<s>";
    f.stack.push(call);
    f.run(12, &code);
    EXPECT_EQ(code, RESULT_SUB_RETURN);
    double value = 0;
    ASSERT_TRUE(f.named.get("_value", value));
    EXPECT_EQ(value, 5);

    // Past the loop limit the run is stopped at the loop's line.
    f.options.loop_limit = 1;
    f.flow.start_run();
    EXPECT_EQ(f.run(8), 1);
    EXPECT_EQ(f.run(8), 0);
    EXPECT_EQ(f.host.stopped_at, 1);
}
