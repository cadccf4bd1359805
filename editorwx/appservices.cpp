#include "appservices.h"

#include <mutex>

#include <wx/config.h>

#include "prefs/apppaths.h"
#include "prefs/configdata.h"
#include "environmentsimple.h"
#include "prefs/preferences.h"

// The preferences, settings and paths are the preference library's own
// process-wide instances; these accessors only give the wx layer one place
// to reach them.
namespace AppServices {

std::shared_ptr<Interpreter::EnvironmentSimple> Environment() {
    static std::once_flag once;
    static std::shared_ptr<Interpreter::EnvironmentSimple> environment;
    std::call_once(once, [] {
        environment = std::make_shared<Interpreter::EnvironmentSimple>();
        environment->add_tool_diameter(6.0);
    });
    return environment;
}

Preferences* GetPreferences() { return Preferences::Get(); }
void SetPreferences(Preferences* preferences) { Preferences::Set(preferences); }

ConfigData* GetConfig() { return ConfigData::Get(); }
// The settings object is the toolkit's current configuration.
void SetConfig(ConfigData* config) { wxConfigBase::Set(config); }

AppPaths* GetPaths() { return AppPaths::Get(); }
void SetPaths(AppPaths* paths) { AppPaths::Set(paths); }

} // namespace AppServices
