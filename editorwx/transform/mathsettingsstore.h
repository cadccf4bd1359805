// A transformation's values kept in the persistent settings between uses.
#pragma once

class ConfigData;
class DoMathBase;

// Each does nothing without settings.
void LoadMathSettings(ConfigData* config, DoMathBase& math);
void SaveMathSettings(ConfigData* config, const DoMathBase& math);
