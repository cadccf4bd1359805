// What the interpreter's fuzz targets share: a logger that checks every
// message, the bounds of one input's run, and a folder of subroutine files
// held in memory.
#pragma once

#include <cstdlib>
#include <map>
#include <string>

#include "interpreter/gcodeinterpreter.h"
#include "interpreter/interpreteroptions.h"
#include "programsource/subroutinefiles.h"
#include "programsource/textencoding.h"

namespace fuzz_support {

class CheckingLogger : public Interpreter::ILogger {
public:
    void log_message(int level, int, const char* text) override
    {
        if (!IsValidUtf8(text))
            abort(); // a message with a broken character
        if (level == Interpreter::LOG_ERROR)
            ++errors_;
    }
    int get_error_count() override { return errors_; }

private:
    int errors_ = 0;
};

// The bounds of a run, the same kinds as a check's but smaller, so that one
// input ends well within the fuzzer's time-out under the sanitizers (some
// 6 us a line there, 0.6 s a run).
inline Interpreter::InterpreterOptions RunBounds()
{
    Interpreter::InterpreterOptions options;
    options.loop_limit = 20000;
    options.line_limit = 100000;
    return options;
}
constexpr long long SUB_LINE_LIMIT = 20000;

// Subroutine files in memory, by path.
class MemoryFolder : public Interpreter::ISubroutineFiles {
public:
    bool probe(const std::string& path, Interpreter::FileStamp& stamp) override
    {
        const auto found = files.find(path);
        if (found == files.end())
            return false;
        stamp.size = static_cast<int64_t>(found->second.size());
        return true;
    }
    bool read(const std::string& path, std::string& bytes) override
    {
        const auto found = files.find(path);
        if (found == files.end())
            return false;
        bytes = found->second;
        return true;
    }

    std::map<std::string, std::string> files;
};

} // namespace fuzz_support
