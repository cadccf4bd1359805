// Every reader or writer of the settings sets the absolute path of its group
// and puts the configuration's previous path back afterwards.
#pragma once

#include <wx/confbase.h>

class ConfigPathGuard {
public:
    ConfigPathGuard(wxConfigBase& config, const wxString& group) : m_config(config), m_previous(config.GetPath())
    {
        m_config.SetPath(group);
    }
    ~ConfigPathGuard() { m_config.SetPath(m_previous); }

    ConfigPathGuard(const ConfigPathGuard&) = delete;
    ConfigPathGuard& operator=(const ConfigPathGuard&) = delete;

private:
    wxConfigBase& m_config;
    wxString m_previous;
};
