// What the application makes at start-up and hands to its frame, pages,
// panes and jobs: the persistent settings, the preferences, the data paths
// and the parameter store every interpreter shares. The context does not own
// them; the application (or a test's settings sandbox) does, and may replace
// the settings or the preferences while windows hold the context, so windows
// keep a reference to the context and ask it each time.
#pragma once

#include <memory>

namespace Interpreter {
class EnvironmentSimple;
}
class AppPaths;
class ConfigData;
class Preferences;

class AppContext {
public:
    // Nothing installed yet, and a parameter store with the default tool
    // table (one tool of 6 mm).
    AppContext();
    ~AppContext();

    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    // Each may be null: a window then uses its built-in defaults and stores
    // nothing.
    ConfigData* Config() const { return m_config; }
    Preferences* Prefs() const { return m_preferences; }
    const AppPaths* Paths() const { return m_paths; }

    const std::shared_ptr<Interpreter::EnvironmentSimple>& Environment() const { return m_environment; }

    // The settings also become the toolkit's current configuration, which
    // the toolkit's own classes use.
    void SetConfig(ConfigData* config);
    // The preferences' theme becomes the colours windows are drawn with.
    void SetPreferences(Preferences* preferences);
    void SetPaths(const AppPaths* paths) { m_paths = paths; }

private:
    ConfigData* m_config = nullptr;
    Preferences* m_preferences = nullptr;
    const AppPaths* m_paths = nullptr;
    std::shared_ptr<Interpreter::EnvironmentSimple> m_environment;
};
