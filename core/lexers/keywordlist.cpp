/*
 * Splits a blank-separated list into sorted, unique words and looks words up by binary search.
 */
#include "lexers/keywordlist.h"

#include <algorithm>

void KeywordList::Set(const char* words)
{
    m_words.clear();
    if (!words)
        return;
    const char* p = words;
    for (;;) {
        while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
            ++p;
        if (!*p)
            break;
        const char* begin = p;
        while (*p && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n')
            ++p;
        m_words.emplace_back(begin, p);
    }
    std::sort(m_words.begin(), m_words.end());
    m_words.erase(std::unique(m_words.begin(), m_words.end()), m_words.end());
}

bool KeywordList::InList(std::string_view word) const
{
    auto it = std::lower_bound(m_words.begin(), m_words.end(), word,
                               [](const std::string& a, std::string_view b) { return a < b; });
    // lower_bound gives the first word not less than word, and it is a hit only if equal, so "ab"
    // does not match a list holding only "abc".
    return it != m_words.end() && *it == word;
}
