// The interpreter's side of the O-word control flow (FlowController decides
// what a control line does): the index of the text's control lines, calls
// of subroutine bodies and the loops whose lines are kept.
#include "interpreter/gcodeinterpreter.h"
#include "interpreter/messages.h"

namespace Interpreter {

namespace {

constexpr size_t CALL_ARGUMENTS = FlowController::CALL_ARGUMENTS;

void ignore_warning(void*, int, const char*) {}

} // namespace

const OWordIndex* GCodeInterpreter::oword_index()
{
    const auto known = oword_indexes_.find(file_.get());
    if (known != oword_indexes_.end())
        return known->second.get();
    // One pass over the file; the reading position is put back afterwards.
    const int64_t saved = file_pos_;
    if (!seek_or_fail(0))
        return nullptr;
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
    if (!seek_or_fail(saved))
        return nullptr;
    const OWordIndex* built = index.get();
    oword_indexes_[file_.get()] = std::move(index);
    return built;
}

const OWordIndex* GCodeInterpreter::flow_index(InterpResult& failure)
{
    const OWordIndex* index = oword_index();
    if (!index)
        failure = result_;
    return index;
}

void GCodeInterpreter::keep_loop(int64_t loop_start)
{
    kept_lines_.add_loop(file_.get(), loop_start, line_end_offset_);
}

InterpResult GCodeInterpreter::run_call(const OWordLine& word, const OWordIndex& index, const std::vector<double>& args)
{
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
                                        const std::vector<double>& args)
{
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
    stack_.push(record);
    const int saved_line = line_number_;
    stack_.set_owner(name);
    result_.clear();
    int counter = first_line;
    // The lines of the body count against the run's budget of subroutine
    // lines, its loops and repeats included.
    run_lines(offset, &GCodeInterpreter::execute_line, counter);
    const int code = result_.code;
    flow_.end_call();
    line_number_ = saved_line;
    line_end_offset_ = record.return_offset;
    stack_.pop();
    stack_.set_owner(stack_.top_name());
    named_.pop_scope();
    if (env_)
        for (size_t k = 0; k < CALL_ARGUMENTS; ++k)
            env_->set_parameter(static_cast<int>(k) + 1, saved[k]);
    return body_result(code);
}

} // namespace Interpreter
