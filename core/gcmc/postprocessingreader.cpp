/*
 * Parses definition lines into a PostprocessingDefinition, reading key and value with
 * ReadDefinitionToken from either side of the first "=". Unknown keys are ignored, and START and
 * END lines gather into multi-line texts.
 */
#include "gcmc/postprocessingreader.h"

#include "prefs/postprocessingdefinition.h"

namespace {

constexpr std::size_t kMaxLineLength = 511;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool StartsWithDigit(const std::string& s)
{
    return !s.empty() && s[0] >= '0' && s[0] <= '9';
}

int LeadingInteger(const std::string& s)
{
    long long v = 0;
    // Stops at the first non-digit or once v reaches 1000000: "12ab" gives 12, and "99999999"
    // stops after seven digits at 9999999, which fits an int.
    for (std::size_t i = 0; i < s.size() && s[i] >= '0' && s[i] <= '9' && v < 1000000; ++i)
        v = v * 10 + (s[i] - '0');
    return static_cast<int>(v);
}

// The first line of a key replaces the built-in text, each further one
// appends to it.
void AddTextLine(wxString& text, bool& seen, const std::string& value)
{
    if (!seen)
        text.clear();
    seen = true;
    text += wxString::FromUTF8(value.c_str()) + "\n";
}

} // namespace

std::string ReadDefinitionToken(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    std::string token;
    bool quoted = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n')
            break;
        // An opening quote drops what came before: ab"c d" gives "c d". Without a closing quote,
        // reading goes on to the line end.
        if (c == '"') {
            if (quoted)
                break;
            token.clear();
            quoted = true;
            continue;
        }
        if (!quoted && IsBlank(c))
            break;
        token += c;
    }
    return token;
}

void ReadPostprocessingDefinition(std::istream& in, PostprocessingDefinition& def)
{
    bool startSeen = false, endSeen = false;
    std::string line;
    while (std::getline(in, line)) {
        // Cut before the search for "=", so an "=" past character 511 is not found and the line is
        // skipped.
        if (line.size() > kMaxLineLength)
            line.resize(kMaxLineLength);
        // Only a ";" in the first column marks a comment; after leading blanks the line is read as
        // a key line.
        if (line.empty() || line[0] == ';')
            continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = ReadDefinitionToken(line.substr(0, equals));
        // An unquoted value ends at its first blank: START=G0 X0 stores "G0", while START="G0 X0"
        // stores the whole command.
        const std::string value = ReadDefinitionToken(line.substr(equals + 1));
        if (key == "DESCRIPTION")
            def.description = wxString::FromUTF8(value.c_str());
        else if (key == "FILE_EXTENSION")
            def.fileExtension = wxString::FromUTF8(value.c_str());
        else if (key == "PRECISION") {
            // A value not starting with a digit leaves the previous precision.
            if (StartsWithDigit(value))
                def.precision = LeadingInteger(value);
        } else if (key == "START")
            AddTextLine(def.startText, startSeen, value);
        else if (key == "END")
            AddTextLine(def.endText, endSeen, value);
    }
}
