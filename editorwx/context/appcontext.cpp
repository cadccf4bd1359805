/*
 * Holds the pointers the application installs and a parameter store made per context with one 6 mm
 * tool. Installing settings or preferences also makes them the toolkit's configuration and the
 * active theme.
 */
#include "context/appcontext.h"

#include <wx/config.h>

#include "art/themecolour.h"
#include "interpreter/environmentsimple.h"
#include "prefs/configdata.h"
#include "prefs/preferences.h"

AppContext::AppContext() : m_environment(std::make_shared<Interpreter::EnvironmentSimple>())
{
    m_environment->add_tool_diameter(6.0);
}

// What this context installed goes with it.
AppContext::~AppContext()
{
    // Each is compared first, so a theme or configuration installed since by someone else stays in
    // place.
    if (m_preferences && ActiveTheme::Current() == &m_preferences->Colours())
        ActiveTheme::Use(nullptr);
    if (m_config && wxConfigBase::Get(false) == m_config)
        wxConfigBase::Set(nullptr);
}

void AppContext::SetConfig(ConfigData* config)
{
    m_config = config;
    wxConfigBase::Set(config);
}

void AppContext::SetPreferences(Preferences* preferences)
{
    m_preferences = preferences;
    ActiveTheme::Use(preferences ? &preferences->Colours() : nullptr);
}
