// O-word control flow: what each control line (o... sub, endsub, call,
// return, do, while, endwhile, repeat, endrepeat, if, elseif, else, endif,
// break, continue) does, one handler a keyword. A control line steers by
// asking the line loop to go on at another line of the text; the lines
// themselves, calls and the text's index are the interpreter's, reached
// through FlowHost.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "interpreter/interfaces.h"
#include "interpreter/internal/owordindex.h"
#include "interpreter/internal/subroutinestack.h"
#include "interpreter/interpreteroptions.h"
#include "interpreter/namedparameters.h"
#include "interpreter/owordline.h"

namespace Interpreter {

class FlowHost {
public:
    // The O-word index of the text being run; nullptr (failure set) when it
    // cannot be made.
    virtual const OWordIndex* flow_index(InterpResult& failure) = 0;
    // Runs the call of word's name with its arguments: a definition of the
    // index, or a subroutine file.
    virtual InterpResult run_call(const OWordLine& word, const OWordIndex& index, const std::vector<double>& args) = 0;
    // The loop loop_start begins jumps back: its lines so far may be kept.
    virtual void keep_loop(int64_t loop_start) = 0;
    // A bound of the run was met at line: the run stops.
    virtual void stop_run(int line, const InterpResult& why) = 0;
    // The byte position just after the line being handled.
    virtual int64_t line_end() const = 0;

protected:
    ~FlowHost() = default;
};

class FlowController {
public:
    // Values a call may pass: parameters 1 to 30 of the body.
    static constexpr std::size_t CALL_ARGUMENTS = 30;

    FlowController(FlowHost& host, IEnvironment* env, NamedParameters& named, const SubroutineStack& stack,
                   const InterpreterOptions& options)
        : host_(host), env_(env), named_(named), stack_(stack), options_(options)
    {
    }
    FlowController(const FlowController&) = delete;
    FlowController& operator=(const FlowController&) = delete;

    // A new run: no loop has gone round yet.
    void start_run();
    // Forgets the jump, the branch looked for and the repeats counted.
    void reset();
    // A call ended: the jump and the branch asked inside it are dropped.
    void end_call();

    // Runs the control line word, read from the normalised text.
    InterpResult run(const OWordLine& word, const char* text);
    // Where the line loop goes on after a control line: true, the byte
    // position and the line's number, once, when the line asked to jump.
    bool take_jump(int64_t& offset, int& line);

private:
    struct Line {
        const OWordLine& word;
        const char* text;
        const OWordIndex& index;
        int entry;           // the line's entry in the index
        bool branch_pending; // an if chain looked for its branch here
        const OWordEntry& at() const { return index.entry(entry); }
    };
    using Handler = InterpResult (FlowController::*)(const Line&);
    static Handler handler(int kind);

    InterpResult on_sub(const Line& line);
    InterpResult on_endsub(const Line& line);
    InterpResult on_return(const Line& line);
    InterpResult on_call(const Line& line);
    InterpResult on_do(const Line& line);
    InterpResult on_while(const Line& line);
    InterpResult on_endwhile(const Line& line);
    InterpResult on_repeat(const Line& line);
    InterpResult on_endrepeat(const Line& line);
    InterpResult on_if(const Line& line);
    InterpResult on_elseif(const Line& line);
    InterpResult on_else(const Line& line);
    InterpResult on_endif(const Line& line);
    InterpResult on_break(const Line& line);
    InterpResult on_continue(const Line& line);

    // Leaves the running call with the value given, if any.
    InterpResult leave_call(const Line& line, const char* outside);
    // Goes to the branch after a false condition of an if chain.
    InterpResult next_branch(const Line& line);
    // The bracketed values after the keyword: a condition, a repeat count,
    // a return value or the arguments of a call. Comments may follow.
    InterpResult read_values(const Line& line, std::vector<double>& values, std::size_t at_most);
    // The one value in brackets a condition or a count needs.
    InterpResult one_value(const Line& line, double& value);
    // Goes back to a loop's start (opener's entry) within the loop limit.
    InterpResult loop_back(const OWordIndex& index, int opener, int64_t offset, int line);
    // The line just after entry k, and entry k's own line.
    void jump_after(const OWordIndex& index, int k);
    void jump_at(const OWordIndex& index, int k);
    void jump_to(int64_t offset, int line);
    // The repeats left of a repeat line, by the call depth and the entry.
    std::uint64_t repeat_key(int entry) const;

    FlowHost& host_;
    IEnvironment* env_;
    NamedParameters& named_;
    const SubroutineStack& stack_;
    const InterpreterOptions& options_;

    struct Jump {
        bool pending = false;
        int64_t offset = 0;
        int line = 0;
    } jump_;                        // where the line loop goes on after a control line
    bool branch_pending_ = false;   // an if chain looks for its branch at the next line
    long long loop_iterations_ = 0; // passes back to a loop's start in this run
    std::unordered_map<std::uint64_t, long long> repeats_left_;
};

} // namespace Interpreter
