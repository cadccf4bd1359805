// Preferences with a chosen theme in the test's context (see
// settings_sandbox.h) for the length of one scope, and helpers that read the
// colours of drawn pixels.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dcmemory.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>

#include "gui_test_support.h"
#include "prefs/apppaths.h"
#include "prefs/preferences.h"
#include "prefs/prefsreporter.h"
#include "settings_sandbox.h"

namespace theme_test {

// Theme colours by key, as a window-colours file writes them.
using Colours = std::map<std::string, std::string>;

class RecordingReporter : public IPrefsReporter {
public:
    void ReportFileProblem(const wxString& message, const wxString&) override
    {
        messages.push_back(message.ToStdString());
    }
    std::vector<std::string> messages;
};

// Installs preferences in the test's context until destroyed; the context's
// preferences before come back then.
class ThemeScope {
public:
    // A shipped theme ("BLACK", "WHITE") from the source tree's data folder.
    explicit ThemeScope(const wxString& themeId)
        : m_paths(std::make_unique<AppPaths>(DataDir(), DataDir(), DataDir())),
          m_prefs(std::make_unique<Preferences>(*m_paths, m_reporter))
    {
        m_prefs->SetTheme(themeId);
        Install();
    }

    // The built-in colours overridden by a window-colours file made of these
    // members (key -> colour text).
    explicit ThemeScope(const Colours& colours)
    {
        const wxString base = wxString(BRELVO_TEST_OUTPUT_DIR) + "/theme_scope";
        wxFileName::Mkdir(base + "/preferences", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        std::string json = "{";
        for (const auto& [key, value] : colours)
            json += (json.size() > 1 ? ",\n  \"" : "\n  \"") + key + "\": \"" + value + "\"";
        json += "\n}\n";
        wxFFile file(base + "/preferences/test_colours.json", "wb");
        file.Write(json.data(), json.size());
        file.Close();

        m_paths = std::make_unique<AppPaths>(base, base, base);
        m_prefs = std::make_unique<Preferences>(*m_paths, m_reporter);
        m_prefs->Colours().SetWindowColoursFile("test_colours.json");
        Install();
    }

    ~ThemeScope()
    {
        EXPECT_TRUE(m_reporter.messages.empty())
            << "file problem: " << (m_reporter.messages.empty() ? "" : m_reporter.messages[0]);
        gui_test::Context().SetPreferences(m_previous);
    }

    Preferences& Prefs() { return *m_prefs; }

private:
    static wxString DataDir() { return wxString(gui_test::SourceDir()) + "/data"; }

    void Install()
    {
        m_previous = gui_test::Context().Prefs();
        gui_test::Context().SetPreferences(m_prefs.get());
    }

    RecordingReporter m_reporter;
    std::unique_ptr<AppPaths> m_paths;
    std::unique_ptr<Preferences> m_prefs;
    Preferences* m_previous = nullptr;
};

// "#RRGGBB" of a colour, for readable failures.
inline std::string Hex(const wxColour& c)
{
    return c.IsOk() ? c.GetAsString(wxC2S_HTML_SYNTAX).ToStdString() : std::string("invalid");
}

inline std::string PixelHex(const wxImage& image, int x, int y)
{
    return Hex(wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)));
}

// The colours of the pixels that the bitmap's mask leaves visible.
inline std::vector<std::string> OpaqueColours(const wxBitmap& bitmap)
{
    const wxImage image = bitmap.ConvertToImage();
    std::vector<std::string> colours;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (image.HasMask() && image.GetRed(x, y) == image.GetMaskRed() &&
                image.GetGreen(x, y) == image.GetMaskGreen() && image.GetBlue(x, y) == image.GetMaskBlue())
                continue;
            if (image.HasAlpha() && image.GetAlpha(x, y) == 0)
                continue;
            const std::string c = PixelHex(image, x, y);
            if (std::find(colours.begin(), colours.end(), c) == colours.end())
                colours.push_back(c);
        }
    return colours;
}

// An image of something drawn on a background of one colour.
template <class DrawFn>
wxImage Render(const wxSize& size, const wxColour& background, DrawFn draw)
{
    wxBitmap bitmap(size, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(background));
        dc.Clear();
        draw(dc);
    }
    return bitmap.ConvertToImage();
}

// How many pixels of an image have exactly this colour.
inline int CountColour(const wxImage& image, const wxColour& colour)
{
    int n = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
                image.GetBlue(x, y) == colour.Blue())
                ++n;
    return n;
}

} // namespace theme_test
