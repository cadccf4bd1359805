// Reading the update server's reply and comparing versions.
#include <gtest/gtest.h>

#include <wx/fileconf.h>

#include "update/appversion.h"
#include "update/sitesettings.h"
#include "update/updatereply.h"

TEST(UpdateReply, TagValueIsTheTextBetweenTheFirstOpeningAndTheFirstClosingTag)
{
    const struct {
        const char* text;
        const char* value;
    } cases[] = {
        {"<r><version>0.2.1</version></r>", "0.2.1"},
        {"<version></version>", ""},
        {"<version>1</version><version>2</version>", "1"},
        {"<version>0.2.1", ""},                    // never closed
        {"0.2.1</version>", ""},                   // never opened
        {"</version>0.2.1<version>", ""},          // closing tag first
        {"<versions>9</versions><version>3</version>", "3"},
        {"<VERSION>1</VERSION>", ""},              // tags are case-sensitive
    };
    for (const auto& c : cases)
        EXPECT_EQ(TagValue(c.text, "version"), c.value) << c.text;
}

TEST(UpdateReply, OnlyALaterVersionIsNewer)
{
    EXPECT_EQ(AppVersion::Text(), "0.1.259 beta");
    const struct {
        const char* version;
        bool newer;
    } cases[] = {
        {"0.1.259", false},
        {"0.1.258", false},
        {"0.1.260", true},
        {"0.2.0", true},
        {"1.0.0", true},
        {"0.0.300", false},       // an older minor with a large build is older
        {"0.1.260 beta", true},   // text after the digits is ignored
        {"0.1.259.99", false},    // more after a third dot is ignored
        {"0.2", true},            // a missing part is 0
        {"0.1", false},
        {"x.y.z", false},         // no digits: 0.0.0
        {"99999999999999999999.0.0", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsNewerThanRunning(c.version), c.newer) << c.version;
}

TEST(UpdateReply, DescriptionOfTheInterfaceLanguageFallsBackToThePlainOne)
{
    const wxString both = wxString::FromUTF8("<version>0.2.0</version><description>English"
                                             "</description><descriptionru>Русский</descriptionru>");
    const wxString blankRu = "<version>0.2.0</version><description>English</description>"
                             "<descriptionru>  </descriptionru>";
    const struct {
        wxString body;
        const char* language;
        wxString description;
    } cases[] = {
        {both, "ru", wxString::FromUTF8("Русский")},
        {both, "", "English"},
        {both, "de", "English"},
        {blankRu, "ru", "English"},
        {"<version>0.2.0</version>", "", ""},
    };
    for (const auto& c : cases) {
        const UpdateResult r = ParseUpdateReply(c.body, c.language);
        EXPECT_EQ(r.description, c.description) << c.body << " / " << c.language;
        EXPECT_TRUE(r.newer);
        EXPECT_EQ(r.error, UpdateResult::NONE);
        EXPECT_EQ(r.version, "0.2.0");
    }
}

TEST(UpdateReply, ReplyWithoutVersionIsError2)
{
    for (const char* body : {"", "<html>Not here</html>", "<version> \n</version>",
                             "<description>x</description>"}) {
        const UpdateResult r = ParseUpdateReply(body, "");
        EXPECT_EQ(r.error, UpdateResult::NO_VERSION) << body;
        EXPECT_FALSE(r.newer) << body;
    }
}

TEST(SiteSettings, AddressesComeFromTheSettingsWithAPlaceholderDefault)
{
    wxFileConfig config(wxEmptyString, wxEmptyString, wxEmptyString, wxEmptyString, 0);
    EXPECT_EQ(SiteSettings::WebSite(nullptr), SiteSettings::kDefaultWebSite);
    EXPECT_EQ(SiteSettings::VersionQueryUrl(&config),
              wxString(SiteSettings::kDefaultWebSite) + "/version");

    config.Write(SiteSettings::kWebSiteKey, "https://site.test/");
    EXPECT_EQ(SiteSettings::SiteLink(&config, "#download"), "https://site.test#download");
    EXPECT_EQ(SiteSettings::VersionQueryUrl(&config), "https://site.test/version");

    config.Write(SiteSettings::kUpdateServerKey, "http://127.0.0.1:8080");
    EXPECT_EQ(SiteSettings::VersionQueryUrl(&config), "http://127.0.0.1:8080/version");
    EXPECT_EQ(SiteSettings::SiteLink(&config, ""), "https://site.test");
}
