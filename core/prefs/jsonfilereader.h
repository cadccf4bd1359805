// Reading one JSON file of the preferences directory: preference files,
// style files and window-colours files all go through here.
#pragma once

#include <cstddef>
#include <optional>

#include <nlohmann/json.hpp>
#include <wx/string.h>

class IPrefsReporter;

enum class MissingFile {
    Report, // "Can not open file %s" / "Error opening file"
    Ignore, // nothing is shown (the user preferences file is optional)
};

// A larger file is refused with a message, not parsed.
constexpr std::size_t kMaxPreferencesFileBytes = 8u << 20;

// Reads and parses the file at path; comments and a comma after the last
// entry of an object or array are allowed. When the file cannot be opened,
// or the parser finds an error, the problem goes to the reporter (a missing
// file only when asked; a parse error with its line and column) and the
// result is empty.
// Toolkit logging is suppressed while the file is read.
std::optional<nlohmann::json> ReadJsonFile(const wxString& path, IPrefsReporter& reporter,
                                           MissingFile missing = MissingFile::Report);

// The text of the "Error opening file" box for path.
wxString CanNotOpenFileMessage(const wxString& path);
// The text of the "Error parsing file" box: the path, then one line per error.
wxString ParseErrorMessage(const wxString& path, const wxString& errors);
