// Keyword lists handed to a colourer: words separated by blanks, matched
// case-sensitively against the text of an identifier.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class KeywordList {
public:
    KeywordList() = default;
    explicit KeywordList(const char* words) { Set(words); }

    // Replaces the list; null or empty gives an empty list.
    void Set(const char* words);
    bool InList(std::string_view word) const;
    bool IsEmpty() const { return m_words.empty(); }

private:
    std::vector<std::string> m_words; // sorted, unique
};

// The keyword sets of one lexer, in the order the file type's styles hand
// them over (the first style carrying a list gives set 0, and so on).
struct KeywordSets {
    static constexpr int kCount = 6;
    KeywordList sets[kCount];

    // Ignores an index outside 0..kCount-1.
    void Set(int index, const char* words)
    {
        if (index >= 0 && index < kCount)
            sets[index].Set(words);
    }
    const KeywordList& operator[](int index) const { return sets[index]; }
};
