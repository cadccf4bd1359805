// O-word control flow: subroutine definitions and calls, loops, branches
// and returns. A control line steers by asking the line loop to go on at
// another line of the file.
#include <climits>
#include <cmath>
#include <cstdio>

#include "gcodeinterpreter.h"
#include "messages.h"

namespace Interpreter {

namespace {

constexpr size_t CALL_ARGUMENTS = 30;

uint64_t repeat_key(size_t depth, int entry) {
    return (static_cast<uint64_t>(depth) << 32) | static_cast<uint32_t>(entry);
}

// format: an already translated text.
InterpResult oword_failure(const char* format, const OWordLine& word) {
    return make_internal(RESULT_SEMANTIC, format, word.name.c_str(), oword_keyword(word.kind));
}

void ignore_warning(void*, int, const char*) {}

} // namespace

void GCodeInterpreter::jump_to(int64_t offset, int line) {
    jump_.pending = true;
    jump_.offset = offset;
    jump_.line = line;
}

const OWordIndex* GCodeInterpreter::oword_index() {
    const auto known = oword_indexes_.find(file_.get());
    if (known != oword_indexes_.end())
        return known->second.get();
    // One pass over the file; the reading position is put back afterwards.
    const int64_t saved = file_pos_;
    if (!seek_file(0)) {
        result_ = make_result(RESULT_FILE_ERROR, "Can not seek to position %ld of file", 0L);
        return nullptr;
    }
    std::unique_ptr<OWordIndex> index(new OWordIndex);
    char buffer[LINE_BUFFER_SIZE];
    for (int line = 1;; ++line) {
        if (line % 1024 == 0 && executor_->is_cancelled()) {
            result_ = make_result(RESULT_CANCELLED, "Parsing cancelled");
            seek_file(saved);
            return nullptr;
        }
        bool too_long = false;
        const int64_t consumed = read_line(buffer, too_long);
        if (consumed == 0)
            break;
        const int64_t start = file_pos_;
        file_pos_ += consumed;
        normalize_line(buffer, buffer, line, ignore_warning, nullptr);
        OWordLine word;
        if (read_oword_line(buffer, word) && word.error.empty() && word.kind != OWORD_NONE) {
            word.line = line;
            index->add(word, start, file_pos_);
        }
    }
    index->finish();
    if (!seek_file(saved)) {
        result_ = make_result(RESULT_FILE_ERROR, "Can not seek to position %ld of file", static_cast<long>(saved));
        return nullptr;
    }
    const OWordIndex* built = index.get();
    oword_indexes_[file_.get()] = std::move(index);
    return built;
}

// Reads the bracketed values after the keyword: a condition, a repeat
// count, a return value or the arguments of a call. Comments may follow.
InterpResult GCodeInterpreter::read_oword_values(const char* text, const OWordLine& word,
                                                 std::vector<double>& values, size_t at_most) {
    CmdParser parser(env_);
    parser.set_named_parameters(&named_);
    int pos = word.rest;
    for (;;) {
        const char c = text[pos];
        if (c == '[') {
            if (values.size() >= at_most)
                return oword_failure(tr("Too many values after o%s %s"), word);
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
            return oword_failure(tr("Unexpected words after o%s %s"), word);
        }
    }
}

InterpResult GCodeInterpreter::loop_back(const OWordIndex& index, int opener, int64_t offset, int line) {
    if (++loop_iterations_ > options_.loop_limit) {
        const OWordEntry& loop = index.entry(opener);
        char buffer[MESSAGE_BUFFER_SIZE];
        snprintf(buffer, sizeof buffer, tr("More than %lld loop iterations at o%s. Executing is stopped!"),
                 options_.loop_limit, loop.word.name.c_str());
        stop_run(loop.word.line, InterpResult(RESULT_SEMANTIC, buffer));
        return InterpResult();
    }
    jump_to(offset, line);
    kept_lines_.add_loop(file_.get(), offset, line_end_offset_);
    return InterpResult();
}

InterpResult GCodeInterpreter::run_oword(const OWordLine& word, const char* text) {
    const bool branch_pending = branch_pending_;
    branch_pending_ = false;
    const OWordIndex* found = oword_index();
    if (!found)
        return result_;
    const OWordIndex& index = *found;
    const int i = index.at_end(line_end_offset_);
    if (i < 0)
        return make_internal(RESULT_INTERNAL, "O-word line missing from the index");
    const OWordEntry& e = index.entry(i);
    if (!e.error.empty())
        return InterpResult(RESULT_SEMANTIC, e.error);

    // The line just after an entry, and the entry's own line.
    auto after = [this, &index](int k) {
        const OWordEntry& t = index.entry(k);
        jump_to(t.end, t.word.line + 1);
    };
    auto at = [this, &index](int k) {
        const OWordEntry& t = index.entry(k);
        jump_to(t.start, t.word.line);
    };
    std::vector<double> values;
    auto one_value = [&]() -> InterpResult {
        InterpResult r = read_oword_values(text, word, values, 1);
        if (r.ok() && values.empty())
            return oword_failure(tr("o%s %s needs a value in brackets"), word);
        return r;
    };

    switch (word.kind) {
    case OWORD_SUB:
        // A definition is run only by a call.
        after(e.match);
        return InterpResult();
    case OWORD_ENDSUB:
    case OWORD_RETURN: {
        InterpResult r = read_oword_values(text, word, values, 1);
        if (!r.ok())
            return r;
        // endsub must close the running call; return leaves any call.
        if (call_stack_.size() <= 1 || (word.kind == OWORD_ENDSUB && top_name() != word.name))
            return oword_failure(word.kind == OWORD_ENDSUB ? tr("o%s %s is outside that subroutine")
                                                            : tr("o%s %s is outside a subroutine"),
                                 word);
        named_.set("_value", values.empty() ? 0.0 : values[0]);
        named_.set("_value_returned", values.empty() ? 0.0 : 1.0);
        return InterpResult(RESULT_SUB_RETURN);
    }
    case OWORD_CALL:
        return run_call(word, text, index);
    case OWORD_DO:
    case OWORD_ENDIF:
        return InterpResult();
    case OWORD_WHILE: {
        InterpResult r = one_value();
        if (!r.ok())
            return r;
        const bool holds = values[0] != 0.0;
        if (e.closes_do) {
            const OWordEntry& start = index.entry(e.match);
            return holds ? loop_back(index, e.match, start.end, start.word.line + 1) : InterpResult();
        }
        if (!holds)
            after(e.match);
        return InterpResult();
    }
    case OWORD_ENDWHILE:
        return loop_back(index, e.match, index.entry(e.match).start, index.entry(e.match).word.line);
    case OWORD_REPEAT: {
        InterpResult r = one_value();
        if (!r.ok())
            return r;
        const uint64_t key = repeat_key(call_stack_.size(), i);
        const double count = std::floor(values[0]);
        if (count < 1) {
            repeats_left_.erase(key);
            after(e.match);
        } else {
            repeats_left_[key] = count > static_cast<double>(LLONG_MAX) ? LLONG_MAX : static_cast<long long>(count);
        }
        return InterpResult();
    }
    case OWORD_ENDREPEAT: {
        const auto left = repeats_left_.find(repeat_key(call_stack_.size(), e.match));
        if (left != repeats_left_.end() && --left->second > 0) {
            const OWordEntry& start = index.entry(e.match);
            return loop_back(index, e.match, start.end, start.word.line + 1);
        }
        if (left != repeats_left_.end())
            repeats_left_.erase(left);
        return InterpResult();
    }
    case OWORD_IF:
    case OWORD_ELSEIF: {
        if (word.kind == OWORD_ELSEIF && !branch_pending) {
            // The branch before it ran: the chain is done.
            after(index.entry(e.match).match);
            return InterpResult();
        }
        InterpResult r = one_value();
        if (!r.ok())
            return r;
        if (values[0] != 0.0)
            return InterpResult();
        if (index.entry(e.next).word.kind == OWORD_ELSEIF) {
            branch_pending_ = true;
            at(e.next);
        } else {
            after(e.next);
        }
        return InterpResult();
    }
    case OWORD_ELSE:
        after(index.entry(e.match).match);
        return InterpResult();
    case OWORD_BREAK: {
        const OWordEntry& loop = index.entry(e.target);
        if (loop.word.kind == OWORD_REPEAT)
            repeats_left_.erase(repeat_key(call_stack_.size(), e.target));
        after(loop.match);
        return InterpResult();
    }
    case OWORD_CONTINUE: {
        const OWordEntry& loop = index.entry(e.target);
        if (loop.word.kind == OWORD_WHILE)
            return loop_back(index, e.target, loop.start, loop.word.line);
        // A do or repeat loop decides at its closing line.
        at(loop.match);
        return InterpResult();
    }
    default:
        return InterpResult();
    }
}

InterpResult GCodeInterpreter::run_call(const OWordLine& word, const char* text, const OWordIndex& index) {
    std::vector<double> args;
    InterpResult r = read_oword_values(text, word, args, CALL_ARGUMENTS);
    if (!r.ok())
        return r;
    if (static_cast<int>(call_stack_.size()) > MAX_CALL_DEPTH)
        return make_result(RESULT_SEMANTIC, "Subroutine calls nested deeper than %d levels", MAX_CALL_DEPTH);
    const int sub = index.sub(word.name);
    if (sub < 0)
        return run_file_call(word.name, args);
    const OWordEntry& s = index.entry(sub);
    if (!s.error.empty())
        return InterpResult(RESULT_SEMANTIC, s.error);
    return run_body(word.name, s.end, s.word.line + 1, args);
}

// Runs a subroutine body in a fresh scope: parameters 1 to 30 hold the
// arguments (0 where none is given) and no local name is known; both are
// given back to the caller on return.
InterpResult GCodeInterpreter::run_body(const std::string& name, int64_t offset, int first_line,
                                        const std::vector<double>& args) {
    double saved[CALL_ARGUMENTS] = {};
    if (env_) {
        for (size_t k = 0; k < CALL_ARGUMENTS; ++k) {
            saved[k] = env_->get_parameter(static_cast<int>(k) + 1);
            env_->set_parameter(static_cast<int>(k) + 1, k < args.size() ? args[k] : 0.0);
        }
    }
    named_.push_scope();
    SubInfo record;
    record.name = name;
    record.body_offset = offset;
    record.return_offset = line_end_offset_;
    record.body_line = first_line;
    record.kind = OWORD_SUB;
    call_stack_.push_back(record);
    const int saved_line = line_number_;
    owner_ = name;
    result_.clear();
    int counter = first_line;
    // The lines of the body count against the run's budget of subroutine
    // lines, its loops and repeats included.
    run_lines(offset, &GCodeInterpreter::execute_line, counter);
    const int code = result_.code;
    jump_.pending = false;
    branch_pending_ = false;
    line_number_ = saved_line;
    line_end_offset_ = record.return_offset;
    call_stack_.pop_back();
    owner_ = top_name();
    named_.pop_scope();
    if (env_)
        for (size_t k = 0; k < CALL_ARGUMENTS; ++k)
            env_->set_parameter(static_cast<int>(k) + 1, saved[k]);
    return body_result(code);
}

} // namespace Interpreter
