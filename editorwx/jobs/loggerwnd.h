// A logger that forwards every message to an event handler as a thread event.
#pragma once

#include <atomic>

#include "interfaces.h"

class wxEvtHandler;

class LoggerWnd : public Interpreter::ILogger {
public:
    explicit LoggerWnd(wxEvtHandler* target) : target_(target) {}

    // Queues a thread event (id 6027: int = level, extra long = line,
    // string = text) to the target. Safe from any thread.
    void log_message(int level, int line, const char* text) override;
    int get_error_count() override { return errors_; }

private:
    wxEvtHandler* target_;
    std::atomic<int> errors_{0};
};
