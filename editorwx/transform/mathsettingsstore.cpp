/*
 * Each call wraps the configuration in a ConfigMathSettings view and passes it to the
 * transformation's own LoadSettings or SaveSettings for that one call.
 */
#include "transform/mathsettingsstore.h"

#include "prefs/configdata.h"
#include "transform/configmathsettings.h"
#include "transform/domathbase.h"

void LoadMathSettings(ConfigData* config, DoMathBase& math)
{
    if (config) {
        ConfigMathSettings settings(*config);
        math.LoadSettings(settings);
    }
}

void SaveMathSettings(ConfigData* config, const DoMathBase& math)
{
    if (config) {
        ConfigMathSettings settings(*config);
        math.SaveSettings(settings);
    }
}
