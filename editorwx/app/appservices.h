// The process-wide objects that live from start-up to exit: the shared
// parameter store, the preferences, the persistent settings and the data
// paths. The application sets them at start-up; tests set their own.
#pragma once

#include <memory>

namespace Interpreter {
class EnvironmentSimple;
}
class Preferences;
class ConfigData;
class AppPaths;

namespace AppServices {

// The one parameter store every interpreter uses; created on first use with
// the default tool table (one tool of 6 mm).
std::shared_ptr<Interpreter::EnvironmentSimple> Environment();

Preferences* GetPreferences();
void SetPreferences(Preferences* preferences);

ConfigData* GetConfig();
void SetConfig(ConfigData* config);

AppPaths* GetPaths();
void SetPaths(AppPaths* paths);

} // namespace AppServices
