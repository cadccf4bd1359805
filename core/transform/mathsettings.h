// Where the transformations keep their settings between runs: the keys of
// the group "/DoMath" and its list subgroups. The program stores them in its
// configuration file; tests keep them in memory.
#pragma once

#include <string>
#include <utility>
#include <vector>

class IMathSettings {
public:
    using Entries = std::vector<std::pair<std::string, std::string>>;

    virtual ~IMathSettings() = default;

    // Keys of "/DoMath"; a missing or unreadable value gives the default.
    virtual double ReadDouble(const char* key, double defaultValue) = 0;
    virtual long ReadLong(const char* key, long defaultValue) = 0;
    virtual bool ReadBool(const char* key, bool defaultValue) = 0;
    virtual void WriteDouble(const char* key, double value) = 0;
    virtual void WriteLong(const char* key, long value) = 0;
    virtual void WriteBool(const char* key, bool value) = 0;

    // Every entry of a group (an absolute path) as key and value, ordered by
    // the numbers in their keys.
    virtual Entries ReadEntries(const char* group) = 0;
    // Deletes the group and writes the entries in their order.
    virtual void RewriteEntries(const char* group, const Entries& entries) = 0;
};
