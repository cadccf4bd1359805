// The cleaned lines of loop bodies, kept while a run goes on: a loop reads
// and cleans each of its lines once, however often it runs them. Lines are
// kept by their text and byte position; only lines inside a stretch that a
// loop has jumped back over are kept, and no more than a bound of bytes.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Interpreter {

class KeptLines {
public:
    // Bytes kept at the most (text and bookkeeping), and stretches looked at.
    static constexpr std::size_t MAX_BYTES = 16u << 20;
    static constexpr std::size_t MAX_LOOPS = 256;

    struct Line {
        std::string text;      // cleaned, as the line handlers read it
        std::int64_t consumed; // bytes of the line in the file, its end included
    };

    void clear();
    // A loop jumped back from the line ending at end to start in text.
    void add_loop(const void* text, std::int64_t start, std::int64_t end);
    // The kept line at offset of text, or nullptr.
    const Line* find(const void* text, std::int64_t offset) const
    {
        if (loops_.empty())
            return nullptr;
        const auto it = lines_.find(Key{text, offset});
        return it == lines_.end() ? nullptr : &it->second;
    }
    // Keeps the cleaned line read at offset when a loop runs over it.
    void keep(const void* text, std::int64_t offset, const char* line, std::int64_t consumed);

private:
    struct Key {
        const void* text;
        std::int64_t offset;
        bool operator==(const Key& o) const { return text == o.text && offset == o.offset; }
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const
        {
            return std::hash<const void*>()(k.text) ^ std::hash<std::int64_t>()(k.offset) * 0x9E3779B97F4A7C15ull;
        }
    };
    struct Loop {
        const void* text;
        std::int64_t start, end;
    };

    std::vector<Loop> loops_;
    std::unordered_map<Key, Line, KeyHash> lines_;
    std::size_t bytes_ = 0;
};

} // namespace Interpreter
