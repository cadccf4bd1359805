#include "interpreter/internal/runmessages.h"

#include "interpreter/messages.h"
#include "programsource/textencoding.h"

namespace Interpreter {

bool RunMessages::error_limit_reached() const
{
    return max_errors_ != -1 && logger_ && logger_->get_error_count() >= max_errors_;
}

bool RunMessages::stop_at_error_limit()
{
    if (!error_limit_reached())
        return false;
    const InterpResult stop = make_result(RESULT_OK, "More than %d errors. Executing is stopped!", max_errors_);
    log(LOG_INFO, -1, stop.message.c_str());
    return true;
}

void RunMessages::log(int level, int line, const char* text)
{
    if (!logger_)
        return;
    if (level == LOG_WARNING) {
        // A flood of warnings would bury the errors: after the cap one line
        // says that the rest are not shown.
        if (warnings_ > MAX_WARNINGS)
            return;
        if (++warnings_ > MAX_WARNINGS) {
            const InterpResult note =
                make_result(RESULT_OK, "More than %d warnings: further warnings are not shown", MAX_WARNINGS);
            logger_->log_message(LOG_INFO, -1, note.message.c_str());
            return;
        }
    }
    // The program text is valid UTF-8, but a message may quote a cut piece.
    if (IsValidUtf8(text))
        logger_->log_message(level, line, text);
    else
        logger_->log_message(level, line, ValidUtf8(text).c_str());
}

} // namespace Interpreter
