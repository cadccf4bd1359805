/*
 * Carries out O-word control lines by finding the current line in an index of O-word entries,
 * through the host's line-end offset, and dispatching on its kind to one handler. Handlers change
 * the flow by recording a pending jump, a byte offset plus a line number, which the host collects
 * with take_jump. Backward jumps go through loop_back, which counts them against
 * options_.loop_limit and stops the run past it. Repeat counts live in repeats_left_, keyed by
 * call depth and entry, and branch_pending_ carries a false if or elseif condition to the elseif
 * the jump lands on.
 */
#include "interpreter/internal/flowcontroller.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include "interpreter/cmdparser.h"
#include "interpreter/messages.h"

namespace Interpreter {

namespace {

// format: an already translated text.
InterpResult oword_failure(const char* format, const OWordLine& word)
{
    return make_internal(RESULT_SEMANTIC, format, word.name.c_str(), oword_keyword(word.kind));
}

} // namespace

void FlowController::start_run()
{
    // Only here is the iteration count cleared, so the loop limit caps the total number of
    // loop-backs over the whole run, not over each loop.
    loop_iterations_ = 0;
}

void FlowController::reset()
{
    // Clears the pending jump, the elseif flag and every repeat count, but leaves the iteration
    // count to start_run.
    jump_ = Jump();
    branch_pending_ = false;
    repeats_left_.clear();
}

void FlowController::end_call()
{
    // Repeat counts stay: they are keyed by call depth, so a caller's counts outlive the call.
    jump_.pending = false;
    branch_pending_ = false;
}

bool FlowController::take_jump(int64_t& offset, int& line)
{
    if (!jump_.pending)
        return false;
    jump_.pending = false;
    offset = jump_.offset;
    line = jump_.line;
    return true;
}

void FlowController::jump_to(int64_t offset, int line)
{
    jump_.pending = true;
    jump_.offset = offset;
    jump_.line = line;
}

void FlowController::jump_after(const OWordIndex& index, int k)
{
    // Resumes past the entry's line, at its end offset, with the next line number.
    const OWordEntry& t = index.entry(k);
    jump_to(t.end, t.word.line + 1);
}

void FlowController::jump_at(const OWordIndex& index, int k)
{
    const OWordEntry& t = index.entry(k);
    // Resumes at the start of the entry's own line, so that line runs again.
    jump_to(t.start, t.word.line);
}

std::uint64_t FlowController::repeat_key(int entry) const
{
    // Call depth sits in the high 32 bits and the entry in the low ones: depth 2 with entry 5
    // gives 2<<32 | 5, so a repeat in a recursive call keeps its own count.
    return (static_cast<std::uint64_t>(stack_.depth()) << 32) | static_cast<std::uint32_t>(entry);
}

FlowController::Handler FlowController::handler(int kind)
{
    switch (kind) {
    case OWORD_SUB:
        return &FlowController::on_sub;
    case OWORD_ENDSUB:
        return &FlowController::on_endsub;
    case OWORD_RETURN:
        return &FlowController::on_return;
    case OWORD_CALL:
        return &FlowController::on_call;
    case OWORD_DO:
        return &FlowController::on_do;
    case OWORD_WHILE:
        return &FlowController::on_while;
    case OWORD_ENDWHILE:
        return &FlowController::on_endwhile;
    case OWORD_REPEAT:
        return &FlowController::on_repeat;
    case OWORD_ENDREPEAT:
        return &FlowController::on_endrepeat;
    case OWORD_IF:
        return &FlowController::on_if;
    case OWORD_ELSEIF:
        return &FlowController::on_elseif;
    case OWORD_ELSE:
        return &FlowController::on_else;
    case OWORD_ENDIF:
        return &FlowController::on_endif;
    case OWORD_BREAK:
        return &FlowController::on_break;
    case OWORD_CONTINUE:
        return &FlowController::on_continue;
    default:
        return nullptr;
    }
}

InterpResult FlowController::run(const OWordLine& word, const char* text)
{
    // The elseif flag holds only for the very next O-word line, and it is dropped even when the
    // index lookup fails.
    const bool branch_pending = branch_pending_;
    branch_pending_ = false;
    InterpResult failure;
    const OWordIndex* index = host_.flow_index(failure);
    if (!index)
        return failure;
    // An error stored on the line's index entry is reported when that line is reached.
    const int i = index->at_end(host_.line_end());
    if (i < 0)
        return make_internal(RESULT_INTERNAL, "O-word line missing from the index");
    if (!index->entry(i).error.empty())
        return InterpResult(RESULT_SEMANTIC, index->entry(i).error);
    const Handler on_line = handler(word.kind);
    if (!on_line)
        return InterpResult();
    return (this->*on_line)(Line{word, text, *index, i, branch_pending});
}

// Reads bracketed expressions from the word's rest and skips parenthesised comments, stopping at
// the end of the text, a newline, ; or //; more than at_most values, NaN, infinity or any other
// character fail.
InterpResult FlowController::read_values(const Line& line, std::vector<double>& values, std::size_t at_most)
{
    const char* text = line.text;
    CmdParser parser(env_);
    parser.set_named_parameters(&named_);
    int pos = line.word.rest;
    for (;;) {
        const char c = text[pos];
        if (c == '[') {
            if (values.size() >= at_most)
                return oword_failure(tr("Too many values after o%s %s"), line.word);
            parser.set_text(text, pos);
            double value = 0;
            if (!parser.read_real_expression(value))
                return parser.error();
            if (std::isnan(value))
                return make_result(RESULT_MISSING_VALUE, "Calculation resulted is 'not a number'");
            if (std::isinf(value))
                return make_result(RESULT_MISSING_VALUE, "Calculation resulted is 'infinity'");
            values.push_back(value);
            pos = parser.position();
        } else if (c == '(') {
            while (text[pos] != '\0' && text[pos] != ')')
                ++pos;
            if (text[pos] == ')')
                ++pos;
        } else if (c == '\0' || c == '\n' || c == ';' || (c == '/' && text[pos + 1] == '/')) {
            return InterpResult();
        } else {
            return oword_failure(tr("Unexpected words after o%s %s"), line.word);
        }
    }
}

InterpResult FlowController::one_value(const Line& line, double& value)
{
    std::vector<double> values;
    // Exactly one value: none fails here, and a second one fails in read_values.
    InterpResult r = read_values(line, values, 1);
    if (r.ok() && values.empty())
        return oword_failure(tr("o%s %s needs a value in brackets"), line.word);
    if (r.ok())
        value = values[0];
    return r;
}

InterpResult FlowController::loop_back(const OWordIndex& index, int opener, int64_t offset, int line)
{
    // Past the limit the host stops the run at the loop's opening line, and the result stays empty
    // so that the line itself does not fail.
    if (++loop_iterations_ > options_.loop_limit) {
        const OWordEntry& loop = index.entry(opener);
        char buffer[MESSAGE_BUFFER_SIZE];
        snprintf(buffer, sizeof buffer, tr("More than %lld loop iterations at o%s. Executing is stopped!"),
                 options_.loop_limit, loop.word.name.c_str());
        host_.stop_run(loop.word.line, InterpResult(RESULT_SEMANTIC, buffer));
        return InterpResult();
    }
    jump_to(offset, line);
    host_.keep_loop(offset);
    return InterpResult();
}

// A definition is run only by a call.
InterpResult FlowController::on_sub(const Line& line)
{
    // Reached by plain flow, a definition's body is skipped by jumping past its match.
    jump_after(line.index, line.at().match);
    return InterpResult();
}

// endsub must close the running call.
InterpResult FlowController::on_endsub(const Line& line)
{
    return leave_call(line, tr("o%s %s is outside that subroutine"));
}

// return leaves any call.
InterpResult FlowController::on_return(const Line& line)
{
    return leave_call(line, tr("o%s %s is outside a subroutine"));
}

InterpResult FlowController::leave_call(const Line& line, const char* outside)
{
    std::vector<double> values;
    InterpResult r = read_values(line, values, 1);
    if (!r.ok())
        return r;
    // The value is read before these checks, so a bad expression is reported first; endsub must
    // name the innermost call, while return only needs some call.
    const bool wrong_name = line.word.kind == OWORD_ENDSUB && stack_.top_name() != line.word.name;
    if (!stack_.in_call() || wrong_name)
        return oword_failure(outside, line.word);
    // o100 return [5] sets _value to 5 and _value_returned to 1; a bare endsub sets both to 0.
    // RESULT_SUB_RETURN leaves unwinding the call to the host.
    named_.set("_value", values.empty() ? 0.0 : values[0]);
    named_.set("_value_returned", values.empty() ? 0.0 : 1.0);
    return InterpResult(RESULT_SUB_RETURN);
}

InterpResult FlowController::on_call(const Line& line)
{
    std::vector<double> args;
    InterpResult r = read_values(line, args, CALL_ARGUMENTS);
    if (!r.ok())
        return r;
    if (stack_.full())
        return make_result(RESULT_SEMANTIC, "Subroutine calls nested deeper than %d levels",
                           SubroutineStack::MAX_CALL_DEPTH);
    return host_.run_call(line.word, line.index, args);
}

InterpResult FlowController::on_do(const Line&)
{
    return InterpResult();
}

InterpResult FlowController::on_while(const Line& line)
{
    double condition = 0;
    InterpResult r = one_value(line, condition);
    if (!r.ok())
        return r;
    const bool holds = condition != 0.0;
    const OWordEntry& e = line.at();
    // A while that closes a do loops back to the line after the do when true and falls through
    // when false; a while at the top jumps past its endwhile when false.
    if (e.closes_do) {
        const OWordEntry& start = line.index.entry(e.match);
        return holds ? loop_back(line.index, e.match, start.end, start.word.line + 1) : InterpResult();
    }
    if (!holds)
        jump_after(line.index, e.match);
    return InterpResult();
}

InterpResult FlowController::on_endwhile(const Line& line)
{
    const OWordEntry& start = line.index.entry(line.at().match);
    // Jumps to the while line itself, so its condition is tested again.
    return loop_back(line.index, line.at().match, start.start, start.word.line);
}

InterpResult FlowController::on_repeat(const Line& line)
{
    double value = 0;
    InterpResult r = one_value(line, value);
    if (!r.ok())
        return r;
    const std::uint64_t key = repeat_key(line.entry);
    // The count is floored and clamped: repeat [2.7] runs the body twice, and a value below 1
    // skips it.
    const double count = std::floor(value);
    if (count < 1) {
        repeats_left_.erase(key);
        jump_after(line.index, line.at().match);
    } else {
        repeats_left_[key] = count > static_cast<double>(LLONG_MAX) ? LLONG_MAX : static_cast<long long>(count);
    }
    return InterpResult();
}

InterpResult FlowController::on_endrepeat(const Line& line)
{
    const int opener = line.at().match;
    const auto left = repeats_left_.find(repeat_key(opener));
    // With a count of 2, the first endrepeat leaves 1 and loops to the line after repeat, so the
    // repeat line is not read again; the second leaves 0, erases the key and falls through.
    if (left != repeats_left_.end() && --left->second > 0) {
        const OWordEntry& start = line.index.entry(opener);
        return loop_back(line.index, opener, start.end, start.word.line + 1);
    }
    if (left != repeats_left_.end())
        repeats_left_.erase(left);
    return InterpResult();
}

InterpResult FlowController::on_if(const Line& line)
{
    double condition = 0;
    InterpResult r = one_value(line, condition);
    if (!r.ok() || condition != 0.0)
        return r;
    return next_branch(line);
}

InterpResult FlowController::on_elseif(const Line& line)
{
    if (!line.branch_pending) {
        // The branch before it ran: the chain is done.
        jump_after(line.index, line.index.entry(line.at().match).match);
        return InterpResult();
    }
    return on_if(line);
}

InterpResult FlowController::next_branch(const Line& line)
{
    const int next = line.at().next;
    // An elseif is jumped at, so its own line runs with the flag set and tests its condition; an
    // else is jumped past, so its body runs without on_else, which would skip it.
    if (line.index.entry(next).word.kind == OWORD_ELSEIF) {
        branch_pending_ = true;
        jump_at(line.index, next);
    } else {
        jump_after(line.index, next);
    }
    return InterpResult();
}

InterpResult FlowController::on_else(const Line& line)
{
    // A failed branch jumps past the else line, so this runs after a branch that ran, and it
    // leaves the chain.
    jump_after(line.index, line.index.entry(line.at().match).match);
    return InterpResult();
}

InterpResult FlowController::on_endif(const Line&)
{
    return InterpResult();
}

InterpResult FlowController::on_break(const Line& line)
{
    const int target = line.at().target;
    const OWordEntry& loop = line.index.entry(target);
    // Dropping a repeat's count lets a later entry into the loop start from its own count.
    if (loop.word.kind == OWORD_REPEAT)
        repeats_left_.erase(repeat_key(target));
    jump_after(line.index, loop.match);
    return InterpResult();
}

InterpResult FlowController::on_continue(const Line& line)
{
    const int target = line.at().target;
    const OWordEntry& loop = line.index.entry(target);
    // A while loop goes back to its test and is counted at once; other loops are counted by their
    // closing line's loop_back.
    if (loop.word.kind == OWORD_WHILE)
        return loop_back(line.index, target, loop.start, loop.word.line);
    // A do or repeat loop decides at its closing line.
    jump_at(line.index, loop.match);
    return InterpResult();
}

} // namespace Interpreter
