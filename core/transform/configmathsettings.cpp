/*
 * Implements IMathSettings on ConfigData. Each scalar read and write holds a ConfigPathGuard on
 * ConfigKeys::kMathGroup for the length of the call. The list functions take their group as an
 * argument and convert between wxString and UTF-8 std::string.
 */
#include "transform/configmathsettings.h"

#include "prefs/configdata.h"
#include "prefs/configkeys.h"
#include "prefs/configpathguard.h"
#include "transform/numberformat.h"

double ConfigMathSettings::ReadDouble(const char* key, double defaultValue)
{
    ConfigPathGuard guard(m_config, ConfigKeys::kMathGroup);
    wxString text;
    double value = 0.0;
    // A double is read as text, trimmed and parsed with ParseDecimal, so " 2.5 " gives 2.5;
    // missing or unparsable text gives defaultValue.
    if (m_config.Read(key, &text) && ParseDecimal(text.Strip(wxString::both).ToStdString(), value))
        return value;
    return defaultValue;
}

long ConfigMathSettings::ReadLong(const char* key, long defaultValue)
{
    ConfigPathGuard guard(m_config, ConfigKeys::kMathGroup);
    return m_config.ReadLong(key, defaultValue);
}

bool ConfigMathSettings::ReadBool(const char* key, bool defaultValue)
{
    ConfigPathGuard guard(m_config, ConfigKeys::kMathGroup);
    return m_config.ReadBool(key, defaultValue);
}

void ConfigMathSettings::WriteDouble(const char* key, double value)
{
    ConfigPathGuard guard(m_config, ConfigKeys::kMathGroup);
    // Written as text from FormatExactDouble, which ReadDouble parses back through ParseDecimal.
    m_config.Write(key, wxString(FormatExactDouble(value)));
}

void ConfigMathSettings::WriteLong(const char* key, long value)
{
    ConfigPathGuard guard(m_config, ConfigKeys::kMathGroup);
    m_config.Write(key, value);
}

void ConfigMathSettings::WriteBool(const char* key, bool value)
{
    ConfigPathGuard guard(m_config, ConfigKeys::kMathGroup);
    m_config.Write(key, value);
}

IMathSettings::Entries ConfigMathSettings::ReadEntries(const char* group)
{
    Entries entries;
    // No guard here: the group is named explicitly. Each name and value is turned into UTF-8 for
    // the transformations.
    for (const auto& entry : m_config.ReadEntries(group))
        entries.emplace_back(entry.first.utf8_string(), entry.second.utf8_string());
    return entries;
}

void ConfigMathSettings::RewriteEntries(const char* group, const Entries& entries)
{
    std::vector<std::pair<wxString, wxString>> written;
    // Converted back from UTF-8, keeping the order of entries.
    for (const auto& entry : entries)
        written.emplace_back(wxString::FromUTF8(entry.first), wxString::FromUTF8(entry.second));
    m_config.RewriteEntries(group, written);
}
