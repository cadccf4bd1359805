// M98 calls, M99 returns and the lookup of subroutine bodies.
#include <cmath>
#include <string>

#include "gcodeinterpreter.h"
#include "messages.h"
#include "nearinteger.h"
#include "parametersandbox.h"
#include "worklimits.h"

namespace Interpreter {

InterpResult GCodeInterpreter::search_line(GCodeInterpreter& interp, char* line) {
    // The lookup only reads the file: assignments on the scanned lines must
    // not change the parameters the running program sees.
    ParameterSandbox sandbox(interp.env_);
    CmdParser block(interp.env_ ? &sandbox : nullptr);
    if (!block.parse(line))
        return block.error();
    if (!block.oword_name.empty() && block.oword_name == interp.owner_)
        return InterpResult(RESULT_SUB_RETURN);
    return InterpResult();
}

bool GCodeInterpreter::find_subroutine(const std::string& name, SubInfo& info) {
    auto known = sub_table_.find(name);
    if (known != sub_table_.end()) {
        info = known->second;
        return true;
    }
    // Scan the file from its start; the calling loop's position, line and
    // owner are put back whatever the scan ends with.
    const std::string saved_owner = owner_;
    const int64_t saved_line_end = line_end_offset_;
    const int saved_line = line_number_;
    owner_ = name;
    int counter = 1;
    const bool ok = run_lines(0, &GCodeInterpreter::search_line, counter);
    const bool found = ok && result_.code == RESULT_SUB_RETURN;
    if (found) {
        info.name = name;
        info.body_offset = line_end_offset_;
        info.body_line = counter + 1;
        info.kind = OWORD_NONE;
        sub_table_[name] = info;
    }
    owner_ = saved_owner;
    line_end_offset_ = saved_line_end;
    line_number_ = saved_line;
    executor_->set_line_number(saved_line);
    if (!ok)
        return false;
    if (!found && stopped_by_errors_)
        return false;  // the scan ended at the error limit, not at the end of the file
    if (!found) {
        result_ = make_result(RESULT_SUB_NOT_FOUND, "Can not find subroutinue: %s", name.c_str());
        return false;
    }
    return true;
}

InterpResult GCodeInterpreter::call_subroutine(CmdParser& block) {
    if (!block.given(PARAM_P))
        return make_result(RESULT_SEMANTIC, "P word missing with M98");
    const double p = block.value(PARAM_P);
    double number = 0;
    if (!near_integer(p, number))
        return make_result(RESULT_BAD_VALUE, "Non integer value for integer");
    if (!fits_int(number))
        return make_result(RESULT_BAD_VALUE, "Integer value out of range");
    const std::string name = std::to_string(static_cast<int>(number));

    if (static_cast<int>(call_stack_.size()) > MAX_CALL_DEPTH)
        return make_result(RESULT_SEMANTIC, "Subroutine calls nested deeper than %d levels", MAX_CALL_DEPTH);
    if (block.given(PARAM_L) && block.ivalue(PARAM_L) > MAX_SUB_REPEATS)
        return make_result(RESULT_SEMANTIC, "Too many repeats of subroutine: L%d (at most %d)",
                           block.ivalue(PARAM_L), MAX_SUB_REPEATS);

    const int64_t return_offset = line_end_offset_;
    SubInfo record;
    if (!find_subroutine(name, record))
        return result_;
    record.return_offset = return_offset;
    call_stack_.push_back(record);

    const int repeats = block.given(PARAM_L) ? block.ivalue(PARAM_L) : 1;
    const int saved_line = line_number_;
    result_.clear();
    for (int i = 0; i < repeats; ++i) {
        owner_ = record.name;
        int counter = record.body_line;
        run_lines(record.body_offset, &GCodeInterpreter::execute_line, counter);
        const int code = result_.code;
        if (code == RESULT_SUB_RETURN) {
            result_.clear();
            continue;
        }
        if (code == RESULT_END_M2 || code == RESULT_END_M30 || code == RESULT_CANCELLED ||
            stopped_by_errors_ || sub_lines_exceeded_)
            break;
    }
    line_number_ = saved_line;

    const int code = result_.code;
    if (file_ && !seek_file(call_stack_.back().return_offset))
        return make_result(RESULT_FILE_ERROR, "Can not seek to position %ld of file",
                           static_cast<long>(call_stack_.back().return_offset));
    call_stack_.pop_back();
    if (!call_stack_.empty())
        owner_ = call_stack_.back().name;
    if (sub_lines_exceeded_)
        return sub_lines_error();
    // Errors inside the body were logged by its own loop; only the end of
    // the program travels up to the calling line.
    if (code == RESULT_END_M2 || code == RESULT_END_M30)
        return InterpResult(code);
    return InterpResult();
}

} // namespace Interpreter
