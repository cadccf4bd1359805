#include "prefs/jsonfilereader.h"

#include <algorithm>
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

// Where the parser stopped, as the user sees it: "parse error at line L,
// column C: what", the line itself and a caret under the column. The
// parser's own "last read" quote (the text of the token, line breaks as
// <U+000A>, possibly the rest of the file) is left out.
std::string DescribeParseError(const std::string& bytes, const nlohmann::json::parse_error& error)
{
    std::string what = ReaderErrorText(error.what());
    const std::string::size_type colon = what.find(": ");
    if (what.rfind("parse error", 0) == 0 && colon != std::string::npos)
        what = what.substr(colon + 2);
    const std::string::size_type lastRead = what.find("; last read: ");
    if (lastRead != std::string::npos) {
        const std::string::size_type quoteEnd = what.find("'; ", lastRead + 14);
        what.erase(lastRead, quoteEnd == std::string::npos ? std::string::npos : quoteEnd + 1 - lastRead);
    }
    if (bytes.empty())
        return "parse error at line 1, column 1: " + what;
    // The parser counts what it read, up to and including the character
    // it stopped at; blanks after the bad token are not where it is.
    std::size_t at = std::min<std::size_t>(error.byte, bytes.size());
    at = at > 0 ? at - 1 : 0;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (at > 0 && blank(bytes[at]))
        --at;
    // The line holding `at`: a line break at `at` itself (a file of blanks
    // only) ends that line, it does not start the next.
    const std::size_t lineBreak = at == 0 ? std::string::npos : bytes.rfind('\n', at - 1);
    const std::size_t lineStart = lineBreak == std::string::npos ? 0 : lineBreak + 1;
    std::size_t lineEnd = bytes.find('\n', at);
    if (lineEnd == std::string::npos)
        lineEnd = bytes.size();
    const std::size_t line = 1 + std::count(bytes.begin(), bytes.begin() + lineStart, '\n');
    const std::size_t column = at - lineStart + 1;
    constexpr std::size_t kShown = 160; // a minified file is one long line
    const std::size_t from = column > kShown ? at - kShown / 2 : lineStart;
    std::string text = bytes.substr(from, std::min(lineEnd - from, kShown));
    std::string caret(at - from, ' ');
    for (std::size_t i = 0; i < caret.size() && i < text.size(); ++i)
        if (text[i] == '\t')
            caret[i] = '\t';
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    return "parse error at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what + "\n" +
           text + "\n" + caret + "^";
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

std::optional<nlohmann::json> ReadJsonFile(const wxString& path, IPrefsReporter& reporter, MissingFile missing)
{
    std::string bytes;
    const ReadResult read = ReadWholeFile(path, bytes);
    if (read == ReadResult::TooLarge) {
        reporter.ReportFileProblem(wxString::Format(_("The file %s is larger than %d MB and is not read."), path,
                                                    int(kMaxPreferencesFileBytes >> 20)),
                                   _("Error opening file"));
        return std::nullopt;
    }
    if (read != ReadResult::Read) {
        if (missing == MissingFile::Report)
            reporter.ReportFileProblem(CanNotOpenFileMessage(path), _("Error opening file"));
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
    } catch (const nlohmann::json::parse_error& e) {
        error = DescribeParseError(bytes, e);
    } catch (const nlohmann::json::exception& e) {
        error = ReaderErrorText(e.what());
    }
    if (!error.empty()) {
        // The parser quotes the text it stopped at, which need not be UTF-8.
        wxString text = wxString::FromUTF8(error);
        if (text.empty())
            text = wxString(error.c_str(), wxConvISO8859_1);
        reporter.ReportFileProblem(ParseErrorMessage(path, text + "\n"), _("Error parsing file"));
        return std::nullopt;
    }
    return value;
}
