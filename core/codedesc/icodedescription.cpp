/*
 * Keeps the entries found for a line in order, with a cursor for walking them through GetFirst and
 * GetNext. Clear empties both the entries and the cursor, and Add appends an entry.
 */
#include "codedesc/icodedescription.h"

const char* const kDefaultDescriptionColour = "#FF0000";

ICodeDescription::~ICodeDescription() = default;

bool ICodeDescription::Find(const std::string&, const std::string&)
{
    Clear();
    return false;
}

bool ICodeDescription::IsEmpty() const
{
    return m_entries.empty();
}

bool ICodeDescription::GetFirst(std::string& name, std::string& text)
{
    if (m_entries.empty())
        return false;
    m_cursor = 0;
    name = m_entries[0].name;
    text = m_entries[0].text;
    return true;
}

bool ICodeDescription::GetNext(std::string& name, std::string& text)
{
    // With two entries, GetFirst gives entry 0, GetNext gives entry 1 and then false. The cursor
    // stops at the size, so later calls stay false, and a GetNext without GetFirst starts at entry
    // 1.
    if (m_cursor >= m_entries.size())
        return false;
    ++m_cursor;
    if (m_cursor >= m_entries.size())
        return false;
    name = m_entries[m_cursor].name;
    text = m_entries[m_cursor].text;
    return true;
}

std::string ICodeDescription::GetColour(const std::string&) const
{
    return kDefaultDescriptionColour;
}

void ICodeDescription::Clear()
{
    m_entries.clear();
    m_cursor = 0;
}

void ICodeDescription::Add(std::string name, std::string text)
{
    m_entries.push_back(CodeEntry{std::move(name), std::move(text)});
}
