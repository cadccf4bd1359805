// Applying a style file (JSON) to the styles of a file type.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "prefs/styleinfo.h"

// Applies the parsed style file to styles. The file's top-level "fontsize",
// "fontname", "fclr", "bclr", "italic" and "bold" are its defaults; every
// element of "styles" picks the style whose number is its "nameid" and gives
// it each of the six attributes, from the element when it has it with the
// right type, else from the file defaults. An element naming no existing
// style is ignored: a style file changes styles but never adds any.
// A font size outside 1..200 is not used, with a line naming it added to
// problems.
void ApplyStyleFile(const nlohmann::json& file, std::vector<StyleInfo>& styles, std::vector<wxString>& problems);
