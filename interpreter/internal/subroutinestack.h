// The subroutine stack: the main program at the bottom and a frame for each
// call running above it; and the owner, the name of the definition whose
// lines are being read. Lines are executed only while the owner is the
// running subroutine; inside a definition that is not being called they
// are read past.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "interpreter/cmdparser.h"

namespace Interpreter {

// A known subroutine, or an active call.
struct SubInfo {
    std::string name;
    int64_t body_offset = 0;   // byte position just after the defining O-word line
    int64_t return_offset = 0; // byte position just after the calling line
    int body_line = 1;         // number of the first body line
    int kind = OWORD_NONE;
};

class SubroutineStack {
public:
    static constexpr const char* MAIN_NAME = "_main_";
    // Calls nested deeper than this are refused.
    static constexpr int MAX_CALL_DEPTH = 64;

    void clear()
    {
        frames_.clear();
        owner_.clear();
    }
    // The main program's frame at the bottom; it owns the lines.
    void start_main();
    void push(const SubInfo& frame) { frames_.push_back(frame); }
    void pop() { frames_.pop_back(); }

    bool empty() const { return frames_.empty(); }
    std::size_t depth() const { return frames_.size(); }
    // A call runs above the main program.
    bool in_call() const { return frames_.size() > 1; }
    // One more call would nest too deep.
    bool full() const { return static_cast<int>(frames_.size()) > MAX_CALL_DEPTH; }
    const SubInfo& top() const { return frames_.back(); }
    // The running subroutine's name (MAIN_NAME for the main program).
    const std::string& top_name() const;

    const std::string& owner() const { return owner_; }
    void set_owner(const std::string& name) { owner_ = name; }
    // The lines read belong to the running subroutine: they are executed.
    bool executing() const { return owner_ == top_name(); }

private:
    std::deque<SubInfo> frames_;
    std::string owner_;
};

} // namespace Interpreter
