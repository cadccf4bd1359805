// The transformations' settings in the program's configuration: the group
// "/DoMath" and its list subgroups. Numbers are written in the C locale.
#pragma once

#include "transform/mathsettings.h"

class ConfigData;

class ConfigMathSettings : public IMathSettings {
public:
    explicit ConfigMathSettings(ConfigData& config) : m_config(config) {}

    double ReadDouble(const char* key, double defaultValue) override;
    long ReadLong(const char* key, long defaultValue) override;
    bool ReadBool(const char* key, bool defaultValue) override;
    void WriteDouble(const char* key, double value) override;
    void WriteLong(const char* key, long value) override;
    void WriteBool(const char* key, bool value) override;
    Entries ReadEntries(const char* group) override;
    void RewriteEntries(const char* group, const Entries& entries) override;

private:
    ConfigData& m_config;
};
