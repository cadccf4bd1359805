/*
 * The parameter store is built once, thread-safely through call_once, with one 6 mm tool, and
 * every later call shares that same object; the settings setter only hands the object to the
 * toolkit.
 */
#include "context/appservices.h"

#include <mutex>

#include <wx/config.h>

#include "interpreter/environmentsimple.h"
#include "prefs/configdata.h"

namespace AppServices {

std::shared_ptr<Interpreter::EnvironmentSimple> Environment()
{
    static std::once_flag once;
    static std::shared_ptr<Interpreter::EnvironmentSimple> environment;
    std::call_once(once, [] {
        environment = std::make_shared<Interpreter::EnvironmentSimple>();
        environment->add_tool_diameter(6.0);
    });
    return environment;
}

// The settings object is the toolkit's current configuration.
void SetConfig(ConfigData* config)
{
    wxConfigBase::Set(config);
}

} // namespace AppServices
