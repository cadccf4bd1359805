// The lines that open and close a check or a drawing, in the words the
// output pane and brelvo-check both print: one home for them, so the
// command line shows exactly what the editor shows.
#pragma once

#include <string>

namespace Interpreter {

struct SummaryLine {
    int level;        // a LogLevel: LOG_INFO, or LOG_SUMMARY_ERROR when errors were found
    std::string text; // translated
};

// "Start checking: NAME", or "Start checking & drawing: NAME" for a drawing.
std::string job_start_line(const std::string& file_name, bool drawing);
// The end of a check: aborted, the error count, or no error.
SummaryLine check_summary(int result_code, int error_count);
// The end of a drawing: aborted, the error count, or completed.
SummaryLine draw_summary(int result_code, int error_count);

} // namespace Interpreter
