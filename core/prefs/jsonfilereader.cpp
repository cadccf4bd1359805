#include "prefs/jsonfilereader.h"

#include <string>

#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/translation.h>

#include "prefs/jsonslips.h"
#include "prefs/prefsreporter.h"

namespace {

// The parser's message without its "[json.exception.parse_error.101] " tag.
std::string ReaderErrorText(const std::string& what)
{
    if (!what.empty() && what[0] == '[') {
        const std::string::size_type end = what.find("] ");
        if (end != std::string::npos)
            return what.substr(end + 2);
    }
    return what;
}

enum class ReadResult { Read, CanNotOpen, TooLarge };

// The whole file, unless it is larger than a preferences file can
// sensibly be (the parser needs many times its size in memory and time).
ReadResult ReadWholeFile(const wxString& path, std::string& bytes)
{
    wxLogNull noLog;
    wxFFile file;
    if (!file.Open(path, "rb"))
        return ReadResult::CanNotOpen;
    bytes.clear();
    char buffer[8192];
    for (;;) {
        const size_t n = file.Read(buffer, sizeof buffer);
        bytes.append(buffer, n);
        if (bytes.size() > kMaxPreferencesFileBytes)
            return ReadResult::TooLarge;
        if (n < sizeof buffer)
            return file.Error() ? ReadResult::CanNotOpen : ReadResult::Read;
    }
}

} // namespace

wxString CanNotOpenFileMessage(const wxString& path)
{
    return wxString::Format(_("Can not open file %s"), path);
}

wxString ParseErrorMessage(const wxString& path, const wxString& errors)
{
    return wxString::Format(_("Error parsing file %s\n"), path) + errors;
}

std::optional<nlohmann::json> ReadJsonFile(const wxString& path, IPrefsReporter& reporter,
                                           MissingFile missing)
{
    std::string bytes;
    const ReadResult read = ReadWholeFile(path, bytes);
    if (read == ReadResult::TooLarge) {
        reporter.ReportFileProblem(wxString::Format(_("The file %s is larger than %d MB and is not read."),
                                                    path, int(kMaxPreferencesFileBytes >> 20)),
                                   _("Error opening file"));
        return std::nullopt;
    }
    if (read != ReadResult::Read) {
        if (missing == MissingFile::Report)
            reporter.ReportFileProblem(CanNotOpenFileMessage(path),
                                       _("Error opening file"));
        return std::nullopt;
    }

    // A comma left after the last entry is a slip, not a reason to lose the
    // whole file.
    BlankTrailingCommas(bytes);
    std::string error;
    nlohmann::json value;
    try {
        value = nlohmann::json::parse(bytes, nullptr, true, true);
        if (!value.is_object() && !value.is_array())
            error = "a JSON object or array is expected at the top level";
    } catch (const nlohmann::json::exception& e) {
        error = ReaderErrorText(e.what());
    }
    if (!error.empty()) {
        // The parser quotes the text it stopped at, which need not be UTF-8.
        wxString text = wxString::FromUTF8(error);
        if (text.empty())
            text = wxString(error.c_str(), wxConvISO8859_1);
        reporter.ReportFileProblem(ParseErrorMessage(path, text + "\n"),
                                   _("Error parsing file"));
        return std::nullopt;
    }
    return value;
}
