#include "appservices.h"

#include <mutex>

#include "environmentsimple.h"

namespace AppServices {

namespace {
Preferences* g_preferences = nullptr;
ConfigData* g_config = nullptr;
AppPaths* g_paths = nullptr;
} // namespace

std::shared_ptr<Interpreter::EnvironmentSimple> Environment() {
    static std::once_flag once;
    static std::shared_ptr<Interpreter::EnvironmentSimple> environment;
    std::call_once(once, [] {
        environment = std::make_shared<Interpreter::EnvironmentSimple>();
        environment->add_tool_diameter(6.0);
    });
    return environment;
}

Preferences* GetPreferences() { return g_preferences; }
void SetPreferences(Preferences* preferences) { g_preferences = preferences; }

ConfigData* GetConfig() { return g_config; }
void SetConfig(ConfigData* config) { g_config = config; }

AppPaths* GetPaths() { return g_paths; }
void SetPaths(AppPaths* paths) { g_paths = paths; }

} // namespace AppServices
