#include "transform/mathsettingsstore.h"

#include "prefs/configdata.h"
#include "transform/configmathsettings.h"
#include "transform/domathbase.h"

void LoadMathSettings(DoMathBase& math)
{
    if (ConfigData* config = ConfigData::Get()) {
        ConfigMathSettings settings(*config);
        math.LoadSettings(settings);
    }
}

void SaveMathSettings(const DoMathBase& math)
{
    if (ConfigData* config = ConfigData::Get()) {
        ConfigMathSettings settings(*config);
        math.SaveSettings(settings);
    }
}
