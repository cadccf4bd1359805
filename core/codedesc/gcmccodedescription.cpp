/*
 * Holds a name-to-description map, read from a file or given directly, and answers Find with at
 * most one entry, found by exact match of the word. Every non-empty name takes the colour of style
 * 7, or red when there is no lookup or the lookup returns empty text.
 */
#include "codedesc/gcmccodedescription.h"

#include <utility>

#include "codedesc/codedefsreader.h"

namespace {
// The GCMC lexer's style of built-in functions.
constexpr int kFunctionStyle = 7;
} // namespace

GcmcCodeDescription::GcmcCodeDescription(const std::string& path, StyleColourLookup colours)
    : GcmcCodeDescription(ReadGcmcDescriptionsFile(path), std::move(colours))
{
}

GcmcCodeDescription::GcmcCodeDescription(std::map<std::string, std::string> descriptions, StyleColourLookup colours)
    : m_descriptions(std::move(descriptions)), m_colours(std::move(colours))
{
}

bool GcmcCodeDescription::Find(const std::string&, const std::string& word)
{
    Clear();
    auto it = m_descriptions.find(word);
    if (it != m_descriptions.end())
        Add(word, it->second);
    return !IsEmpty();
}

std::string GcmcCodeDescription::GetColour(const std::string& name) const
{
    if (name.empty() || !m_colours)
        return kDefaultDescriptionColour;
    std::string colour = m_colours(kFunctionStyle);
    return colour.empty() ? std::string(kDefaultDescriptionColour) : colour;
}
