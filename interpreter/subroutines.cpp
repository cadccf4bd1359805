// M98 calls, M99 returns and the lookup of subroutine bodies.
#include <climits>
#include <cmath>
#include <string>

#include "interpreter/gcodeinterpreter.h"
#include "interpreter/internal/nearinteger.h"
#include "interpreter/internal/worklimits.h"
#include "interpreter/messages.h"

namespace Interpreter {

// sub_table_ caches hits only while the program's own file is being read, since names found in a
// subroutine file belong to that file's text.
bool GCodeInterpreter::find_subroutine(const std::string& name, SubInfo& info)
{
    // The table of names met so far belongs to the program's own file.
    const bool own_file = external_name_.empty();
    if (own_file) {
        auto known = sub_table_.find(name);
        if (known != sub_table_.end()) {
            info = known->second;
            return true;
        }
    }
    // The first miss indexes the whole file in one pass; each lookup then
    // reports what a scan from the start to the definition reports.
    std::unique_ptr<SearchIndex>& index = search_indexes_[file_.get()];
    if (!index) {
        std::unique_ptr<SearchIndex> built(new SearchIndex);
        if (!build_search_index(*built)) {
            executor_->set_line_number(shown_line(line_number_));
            return false;
        }
        index = std::move(built);
    }
    executor_->set_line_number(shown_line(line_number_));
    const auto found = index->first.find(name);
    // When the name is found, messages are replayed up to the line before its body; otherwise they
    // are replayed to the end, as a full scan would meet them.
    const int scanned_to = found != index->first.end() ? found->second.body_line - 1 : INT_MAX;
    if (!replay_scan_messages(*index, scanned_to)) {
        result_.clear();
        return false; // the error limit was reached on the way
    }
    if (found == index->first.end()) {
        result_ = make_result(RESULT_SUB_NOT_FOUND, "Can not find subroutinue: %s", name.c_str());
        return false;
    }
    info = found->second;
    if (own_file)
        sub_table_[name] = info;
    return true;
}

InterpResult GCodeInterpreter::call_subroutine(CmdParser& block)
{
    if (!block.given(PARAM_P))
        return make_result(RESULT_SEMANTIC, "P word missing with M98");
    const double p = block.value(PARAM_P);
    double number = 0;
    if (!near_integer(p, number))
        return make_result(RESULT_BAD_VALUE, "Non integer value for integer");
    if (!fits_int(number))
        return make_result(RESULT_BAD_VALUE, "Integer value out of range");
    // Example: P100.0 passes near_integer and becomes the name "100", matching o100.
    const std::string name = std::to_string(static_cast<int>(number));

    if (stack_.full())
        return make_result(RESULT_SEMANTIC, "Subroutine calls nested deeper than %d levels", MAX_CALL_DEPTH);
    if (block.given(PARAM_L) && block.ivalue(PARAM_L) > MAX_SUB_REPEATS)
        return make_result(RESULT_SEMANTIC, "Too many repeats of subroutine: L%d (at most %d)", block.ivalue(PARAM_L),
                           MAX_SUB_REPEATS);

    // Reading resumes here after the call: the end of the M98 line.
    const int64_t return_offset = line_end_offset_;
    SubInfo record;
    if (!find_subroutine(name, record))
        return result_;
    record.return_offset = return_offset;
    stack_.push(record);

    // Without L the body runs once. L0 or a negative L runs it not at all.
    const int repeats = block.given(PARAM_L) ? block.ivalue(PARAM_L) : 1;
    const int saved_line = line_number_;
    result_.clear();
    for (int i = 0; i < repeats; ++i) {
        stack_.set_owner(record.name);
        int counter = record.body_line;
        run_lines(record.body_offset, &GCodeInterpreter::execute_line, counter);
        const int code = result_.code;
        // M99 ends one pass and the next repeat starts. A program end, a cancel or the error limit
        // stops all repeats, and any other result goes on to the next pass.
        if (code == RESULT_SUB_RETURN) {
            result_.clear();
            continue;
        }
        if (code == RESULT_END_M2 || code == RESULT_END_M30 || code == RESULT_CANCELLED || stopped_by_errors_)
            break;
    }
    line_number_ = saved_line;

    const int code = result_.code;
    // Reading goes back to the offset saved in the frame before the frame is popped. The owner
    // then passes back to the caller's frame, if there is one.
    if (file_ && !seek_file(stack_.top().return_offset))
        return make_result(RESULT_FILE_ERROR, "Can not seek to position %ld of file",
                           static_cast<long>(stack_.top().return_offset));
    stack_.pop();
    if (!stack_.empty())
        stack_.set_owner(stack_.top_name());
    return body_result(code);
}

} // namespace Interpreter
