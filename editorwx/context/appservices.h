// The process-wide objects of the window layer that live from start-up to
// exit: the shared parameter store and the persistent settings. The
// preferences and the data paths are reached through Preferences::Get() and
// AppPaths::Get().
#pragma once

#include <memory>

namespace Interpreter {
class EnvironmentSimple;
}
class ConfigData;

namespace AppServices {

// The one parameter store every interpreter uses; created on first use with
// the default tool table (one tool of 6 mm).
std::shared_ptr<Interpreter::EnvironmentSimple> Environment();

// Makes the settings the toolkit's current configuration (ConfigData::Get()
// reads it back); the application sets them at start-up, tests their own.
void SetConfig(ConfigData* config);

} // namespace AppServices
