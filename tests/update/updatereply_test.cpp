// Reading the update server's reply and comparing versions.
#include <gtest/gtest.h>

#include <wx/fileconf.h>

#include "update/appversion.h"
#include "update/sitesettings.h"
#include "update/updatereply.h"

TEST(UpdateReply, TagValueIsTheContentOfTheFirstElementOfThatName)
{
    const struct {
        const char* text;
        const char* value;
    } cases[] = {
        {"<r><version>0.2.1</version></r>", "0.2.1"},
        {"<version></version>", ""},
        {"<version>1</version><version>2</version>", "1"},
        {"<version>0.2.1", ""},           // never closed
        {"0.2.1</version>", ""},          // never opened
        {"</version>0.2.1<version>", ""}, // closing tag first
        {"<versions>9</versions><version>3</version>", "3"},
        {"<VERSION>1</VERSION>", ""},                                    // tags are case-sensitive
        {"<r><a><version>1</version></a><version>2</version></r>", "1"}, // document order
        {"<?xml version=\"1.0\"?>\n<!-- <version>0</version> -->\n<version\n>4</version >", "4"},
        {"<version channel='beta' os=\"linux\">5</version>", "5"},
        {"<version/>", ""},
        {"<version>1 &amp; 2 &lt;&#x41;&gt;</version>", "1 & 2 <A>"},
        {"<version><![CDATA[<b>6</b>]]></version>", "<b>6</b>"},
        {"<version>a <b class=\"x\">bold</b> &amp; <br/>c</version>",
         "a <b class=\"x\">bold</b> & <br/>c"}, // inner markup written back
        {"<version>1 & 2</version>", "1 & 2"},  // a bare ampersand is kept
        // Not well-formed: nothing is read, even where a tag search would find it.
        {"<version>1</version><br>", ""},
        {"<version>1</Version>", ""},
        {"<version a=1>1</version>", ""},
        {"<version>&#xFFFFFFFF;</version>", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TagValue(c.text, "version"), c.value) << c.text;
}

namespace {

// The running version with each part moved by the given amount.
wxString Running(long major, long minor, long build, const char* rest = "")
{
    // Each part is offset from the running version's constants, and rest is appended after the
    // build number.
    return wxString::Format("%ld.%ld.%ld%s", AppVersion::kMajor + major, AppVersion::kMinor + minor,
                            AppVersion::kBuild + build, rest);
}

} // namespace

TEST(UpdateReply, VersionTextIsTheNumbersAndTheSuffix)
{
    EXPECT_EQ(AppVersion::Numbers(), Running(0, 0, 0));
    // BRELVO_VERSION_TEXT comes from the build. When the suffix is not empty, Text is the numbers,
    // a space and the suffix.
    EXPECT_EQ(AppVersion::Text(), wxString(BRELVO_VERSION_TEXT));
    EXPECT_TRUE(AppVersion::Text().StartsWith(AppVersion::Numbers()));
    const wxString suffix = AppVersion::kSuffix;
    if (!suffix.empty()) {
        EXPECT_EQ(AppVersion::Text(), AppVersion::Numbers() + " " + suffix);
    }
}

TEST(UpdateReply, OnlyALaterVersionIsNewer)
{
    const struct {
        wxString version;
        bool newer;
    } cases[] = {
        {Running(0, 0, 0), false},
        {Running(0, 0, -1), false},
        {Running(0, 0, 1), true},
        {wxString::Format("%d.%d.0", AppVersion::kMajor, AppVersion::kMinor + 1), true},
        {wxString::Format("%d.0.0", AppVersion::kMajor + 1), true},
        {Running(0, -1, 300), false},      // an older minor with a large build is older
        {Running(0, 0, 1, " beta"), true}, // text after the digits is ignored
        {Running(0, 0, 0, ".99"), false},  // more after a third dot is ignored
        {wxString::Format("%d.%d", AppVersion::kMajor, AppVersion::kMinor + 1), true}, // a missing part is 0
        {wxString::Format("%d.%d", AppVersion::kMajor, AppVersion::kMinor), AppVersion::kBuild < 0},
        {"x.y.z", false}, // no digits: 0.0.0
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
        // All five cases expect 0.2.0 to be newer than the running version with no error, whatever
        // the description.
        EXPECT_TRUE(r.newer);
        EXPECT_EQ(r.error, UpdateResult::NONE);
        EXPECT_EQ(r.version, "0.2.0");
    }
}

TEST(UpdateReply, ReplyWithoutVersionIsError2)
{
    std::string nested, unclosed;
    // 65 levels of nesting, over the reader's depth limit, even though the document is well
    // formed.
    for (int i = 0; i < 65; ++i)
        nested = "<a>" + nested + "</a>";
    // 300000 copies of "<a>" make about 900000 bytes.
    for (int i = 0; i < 300000; ++i) // about the largest reply taken
        unclosed += "<a>";
    for (const std::string& body : {std::string(), std::string("<html>Not here</html>"),
                                    std::string("<version> \n</version>"), std::string("<description>x</description>"),
                                    // not well-formed XML, although a version tag is there
                                    std::string("<version>0.2.0</version><description>Use <br> here</description>"),
                                    std::string("<version>0.2.0</version><") + std::string(100, '<') + "x>",
                                    // nested deeper than the reader allows, though well-formed
                                    std::string("<version>0.2.0</version>") + nested,
                                    // a long reply nested throughout, refused before it is read
                                    "<version>0.2.0</version>" + unclosed}) {
        const UpdateResult r = ParseUpdateReply(wxString::FromUTF8(body.c_str()), "");
        // Only the first 80 characters are printed, so a failure on the huge bodies stays
        // readable.
        EXPECT_EQ(r.error, UpdateResult::NO_VERSION) << body.substr(0, 80);
        EXPECT_FALSE(r.newer) << body.substr(0, 80);
    }
}

TEST(SiteSettings, AddressesComeFromTheSettingsAndAreEmptyByDefault)
{
    wxFileConfig config(wxEmptyString, wxEmptyString, wxEmptyString, wxEmptyString, 0);
    // A null config and a config with nothing written give the same result: no web site, no update
    // server, empty addresses.
    for (const wxConfigBase* c :
         {static_cast<const wxConfigBase*>(nullptr), static_cast<const wxConfigBase*>(&config)}) {
        EXPECT_EQ(SiteSettings::WebSite(c), "");
        EXPECT_FALSE(SiteSettings::HasWebSite(c));
        EXPECT_FALSE(SiteSettings::HasUpdateServer(c));
        EXPECT_EQ(SiteSettings::VersionQueryUrl(c), "");
        EXPECT_EQ(SiteSettings::SiteLink(c, "#download"), "");
    }
    // A value of only spaces is no web site.
    config.Write(SiteSettings::kWebSiteKey, "  ");
    EXPECT_FALSE(SiteSettings::HasWebSite(&config));

    config.Write(SiteSettings::kWebSiteKey, "https://site.test/");
    EXPECT_TRUE(SiteSettings::HasWebSite(&config));
    EXPECT_TRUE(SiteSettings::HasUpdateServer(&config));
    // The trailing slash is dropped before the fragment is appended. Without a separate update
    // server, the version query goes to the web site plus "/version".
    EXPECT_EQ(SiteSettings::SiteLink(&config, "#download"), "https://site.test#download");
    EXPECT_EQ(SiteSettings::VersionQueryUrl(&config), "https://site.test/version");

    // The update server replaces the base of the version query only. Site links still use the web
    // site.
    config.Write(SiteSettings::kUpdateServerKey, "http://127.0.0.1:8080");
    EXPECT_EQ(SiteSettings::VersionQueryUrl(&config), "http://127.0.0.1:8080/version");
    EXPECT_EQ(SiteSettings::SiteLink(&config, ""), "https://site.test");

    // An update server alone: updates, but no web links.
    config.Write(SiteSettings::kWebSiteKey, "");
    EXPECT_FALSE(SiteSettings::HasWebSite(&config));
    EXPECT_TRUE(SiteSettings::HasUpdateServer(&config));
    EXPECT_EQ(SiteSettings::SiteLink(&config, "/gcodehelp"), "");
}
