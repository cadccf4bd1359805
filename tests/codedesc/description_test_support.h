// Reads every entry of a description through GetFirst / GetNext.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "codedesc/icodedescription.h"

using EntryList = std::vector<std::pair<std::string, std::string>>;

// GetFirst starts the cursor and GetNext moves it on. Each name and text pair is copied until one
// of them returns false, so a description with nothing found gives an empty list.
inline EntryList ListEntries(ICodeDescription& description)
{
    EntryList list;
    std::string name, text;
    for (bool more = description.GetFirst(name, text); more; more = description.GetNext(name, text))
        list.emplace_back(name, text);
    return list;
}
