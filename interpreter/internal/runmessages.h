// What a run tells its logger, counted against the run's limits: past
// MAX_WARNINGS warnings one line says that the rest are not shown, and once
// the logger has counted the most errors allowed (the executor's included)
// the run stops.
#pragma once

#include "interpreter/interfaces.h"

namespace Interpreter {

class RunMessages {
public:
    static constexpr int MAX_WARNINGS = 100;

    explicit RunMessages(ILogger* logger) : logger_(logger) {}

    // A new run: no warning shown yet.
    void start_run() { warnings_ = 0; }
    // The errors that stop a run; -1 for no limit.
    void set_max_errors(int n) { max_errors_ = n; }
    int max_errors() const { return max_errors_; }
    bool error_limit_reached() const;
    // At the error limit: says that the run stops, and true.
    bool stop_at_error_limit();
    // Passes a message on, its text made valid UTF-8; a warning past the
    // cap is not shown.
    void log(int level, int line, const char* text);

private:
    ILogger* logger_;
    int warnings_ = 0; // warnings logged in this run
    int max_errors_ = 100;
};

} // namespace Interpreter
