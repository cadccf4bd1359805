// Calls of subroutines kept in files of their own: o<name> call, when the
// program does not define <name>, runs the definition in name.ngc, whose
// text the subroutine resolver gives.
#include "interpreter/gcodeinterpreter.h"
#include "interpreter/messages.h"

namespace Interpreter {

InterpResult GCodeInterpreter::run_file_call(const std::string& name, const std::vector<double>& args)
{
    // Names are read in lower case: o<Probe> looks for probe.ngc.
    const bool named = name.size() > 2 && name.front() == '<' && name.back() == '>';
    const std::string file = (named ? name.substr(1, name.size() - 2) : name) + ".ngc";
    if (file.find('/') != std::string::npos)
        return make_result(RESULT_SUB_NOT_FOUND, "Can not find subroutinue: %s", name.c_str());
    ProgramSource::ResolvedFile found = resolver_->resolve(file);
    if (found.status == ProgramSource::ResolvedFile::Status::NotFound)
        return make_result(RESULT_SUB_NOT_FOUND, "Can not find subroutinue: %s", name.c_str());
    if (!found.text)
        return make_result(RESULT_FILE_ERROR, "Can not open file %s", found.path.c_str());

    // Read from the subroutine file until the call returns; the calling
    // file keeps its place.
    std::shared_ptr<const ProgramText> caller_file = std::move(file_);
    const std::string caller_name = file_name_;
    const int64_t caller_pos = file_pos_;
    const int64_t caller_line_end = line_end_offset_;
    const std::string caller_external = external_name_;
    const int caller_call_line = external_call_line_;
    if (external_name_.empty())
        external_call_line_ = line_number_;
    file_ = std::move(found.text);
    file_name_ = found.path;
    file_pos_ = 0;
    external_name_ = file;

    InterpResult r;
    const OWordIndex* index = oword_index();
    if (!index) {
        r = result_;
    } else {
        const int sub = index->sub(name);
        if (sub < 0) {
            r = make_result(RESULT_SUB_NOT_FOUND, "File %s does not define o%s", file.c_str(), name.c_str());
        } else if (!index->entry(sub).error.empty()) {
            r = InterpResult(RESULT_SEMANTIC, index->entry(sub).error);
        } else {
            const OWordEntry& s = index->entry(sub);
            r = run_body(name, s.end, s.word.line + 1, args);
        }
    }

    file_ = std::move(caller_file);
    file_name_ = caller_name;
    file_pos_ = caller_pos;
    line_end_offset_ = caller_line_end;
    external_name_ = caller_external;
    external_call_line_ = caller_call_line;
    return r;
}

} // namespace Interpreter
