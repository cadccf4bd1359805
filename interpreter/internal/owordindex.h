// The O-word control lines of one file and how they pair up: sub with
// endsub, while with endwhile, do with its closing while, repeat with
// endrepeat, if with its elseif, else and endif branches; break, continue
// and return with the block they leave. Lines that do not pair up carry
// the reason, reported when such a line is executed.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "interpreter/owordline.h"

namespace Interpreter {

struct OWordEntry {
    OWordLine word;
    int64_t start = 0;      // byte position of the line
    int64_t end = 0;        // byte position just after it
    int match = -1;         // opener and closer point at each other
    int next = -1;          // if and elseif: the next elseif, else or endif
    int target = -1;        // break and continue: the loop; return: the sub
    bool closes_do = false; // a while that ends a do loop
    std::string error;      // why the line cannot steer, or empty
};

class OWordIndex {
public:
    // Lines are added in file order, then finish() pairs them.
    void add(const OWordLine& word, int64_t start, int64_t end);
    void finish();

    const std::vector<OWordEntry>& entries() const { return entries_; }
    const OWordEntry& entry(int i) const { return entries_[static_cast<size_t>(i)]; }
    // The entry of the line ending at this byte position, or -1.
    int at_end(int64_t end) const;
    // The first definition (o... sub) of a name, or -1.
    int sub(const std::string& name) const;

private:
    void unclosed(int opener);
    void close(int closer, int kind_wanted);

    std::vector<OWordEntry> entries_;
    std::unordered_map<int64_t, int> by_end_;
    std::unordered_map<std::string, int> subs_;
    std::vector<int> open_;        // openers not yet closed, innermost last
    std::vector<int> last_branch_; // per open if: its latest branch line
};

} // namespace Interpreter
