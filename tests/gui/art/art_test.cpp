// The themed icons, the docking art and the notebook tab art.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include <wx/artprov.h>
#include <wx/aui/auibook.h>
#include <wx/aui/framemanager.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "art/articons.h"
#include "art/editortabart.h"
#include "art/exartprovider.h"
#include "art/themartprovider.h"
#include "art/themecolour.h"
#include "art/xpmrecolour.h"
#include "gui_test_support.h"
#include "theme_fixture.h"

using theme_test::Colours;
using theme_test::CountColour;
using theme_test::Hex;
using theme_test::OpaqueColours;
using theme_test::Render;
using theme_test::ThemeScope;

namespace {

// An icon id and the size its bitmap must have.
struct IconSize {
    const char* id;
    int width, height;
};

// Every icon the provider knows must appear here, because the first test compares this table's
// length with the icon list.
const IconSize kIconSizes[] = {
    {"wxART_NEW", 12, 12},         {"wxART_FOLDER", 12, 12}, {"ART_SAVE_C", 12, 12},   {"wxART_FILE_OPEN", 12, 12},
    {"ART_PREFERENCES_C", 14, 15}, {"ART_UPDATE_C", 14, 12}, {"ART_VERIFY_C", 10, 12}, {"ART_PAUSE_C", 12, 12},
    {"ART_PLAY_C", 12, 12},        {"ART_STOP_C", 12, 12},   {"ART_CLOSE_C", 12, 12},  {"ART_CONVERT_C", 12, 12},
    {"ART_DRAW3D_C", 12, 12},      {"ART_ADD_C", 10, 10},    {"ART_MAIL_C", 20, 18},
};

// OpaqueColours returns the distinct opaque colours of a bitmap, so comparing with a single colour
// means the icon is drawn in that colour only.
std::vector<std::string> One(const wxColour& c)
{
    return {Hex(c)};
}

} // namespace

TEST(ExArtProvider, EveryIconExistsWithItsSizeAndTransparentBackground)
{
    ThemeScope theme("BLACK");
    ExArtProvider provider;
    // The icon list and the table must have the same length, so a new icon fails this test until
    // its size is added.
    EXPECT_EQ(std::distance(ArtIconsBegin(), ArtIconsEnd()), int(std::size(kIconSizes)));
    for (const IconSize& icon : kIconSizes) {
        SCOPED_TRACE(icon.id);
        const wxBitmap bitmap = provider.CreateBitmap(icon.id, wxART_MENU, wxDefaultSize);
        ASSERT_TRUE(bitmap.IsOk());
        EXPECT_EQ(bitmap.GetWidth(), icon.width);
        EXPECT_EQ(bitmap.GetHeight(), icon.height);
        // Drawn pixels and transparent ones: neither empty nor a full square.
        const wxImage image = bitmap.ConvertToImage();
        // Transparency may come as a mask or as alpha, and each pixel is counted by whichever the
        // image has.
        ASSERT_TRUE(image.HasMask() || image.HasAlpha());
        int transparent = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                transparent += image.HasMask() ? image.IsTransparent(x, y, 0) : image.GetAlpha(x, y) == 0;
        EXPECT_GT(transparent, 0);
        // A count of zero means nothing was transparent, and a full count means nothing was drawn;
        // the icon must be neither.
        EXPECT_LT(transparent, icon.width * icon.height);
    }
}

// Which colour each id takes for each client, in both shipped themes.
TEST(ExArtProvider, IconsArePaintedInTheColourOfTheirClient)
{
    struct Case {
        const char* id;
        const char* client;
        // With a key, the expected colour is the theme's colour for that key; without one, it is
        // the icon's own built-in colour written in builtin.
        const char* key; // nullptr: the icon's built-in colour
        const char* builtin;
    };
    const Case cases[] = {
        {"wxART_NEW", "wxART_MENU_C", "bitmap_cmd", nullptr},
        {"wxART_NEW", "wxART_LIST_C", "bitmap_new_list", nullptr},
        {"wxART_NEW", "ART_MENUHOVER_C", "bitmap_cmd_hover", nullptr},
        {"wxART_NEW", "ART_MENUDISABLED_C", nullptr, "#55AADD"},
        {"wxART_NEW", "wxART_OTHER_C", nullptr, "#55AADD"},
        {"wxART_FOLDER", "wxART_MENU_C", "bitmap_folder_list", nullptr},
        {"wxART_FOLDER", "wxART_LIST_C", "bitmap_folder_list", nullptr},
        {"wxART_FOLDER", "ART_MENUDISABLED_C", "bitmap_folder_list", nullptr},
        {"ART_SAVE_C", "wxART_MENU_C", "bitmap_cmd", nullptr},
        {"ART_SAVE_C", "ART_MENUHOVER_C", "bitmap_cmd_hover", nullptr},
        {"ART_SAVE_C", "ART_MENUDISABLED_C", "bitmap_cmd_disable", nullptr},
        {"ART_CLOSE_C", "wxART_TOOLBAR_C", "bitmap_cmd", nullptr},
        {"ART_PREFERENCES_C", "wxART_LIST_C", "bitmap_cmd", nullptr},
        {"wxART_FILE_OPEN", "ART_MENUHOVER_C", "bitmap_cmd_hover", nullptr},
    };
    for (const char* themeId : {"BLACK", "WHITE"}) {
        ThemeScope theme(themeId);
        ExArtProvider provider;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(themeId) + " " + c.id + " " + c.client);
            const wxBitmap bitmap = provider.CreateBitmap(c.id, c.client, wxDefaultSize);
            const wxColour expected = c.key ? ThemeColour(c.key) : wxColour(c.builtin);
            EXPECT_EQ(OpaqueColours(bitmap), One(expected));
        }
    }
    // The two themes really differ in these colours.
    std::string black, white;
    {
        ThemeScope theme("BLACK");
        black = Hex(ThemeColour("bitmap_cmd"));
    }
    {
        ThemeScope theme("WHITE");
        white = Hex(ThemeColour("bitmap_cmd"));
    }
    EXPECT_NE(black, white);
}

TEST(ExArtProvider, MailIconLooksTheSameInEveryTheme)
{
    std::vector<std::string> looks;
    for (const char* themeId : {"BLACK", "WHITE"}) {
        ThemeScope theme(themeId);
        ExArtProvider provider;
        for (const char* client : {"wxART_MENU_C", "ART_MENUHOVER_C", "wxART_OTHER_C"}) {
            const wxImage image = provider.CreateBitmap(ART_MAIL_C, client, wxDefaultSize).ConvertToImage();
            ASSERT_TRUE(image.IsOk());
            looks.push_back(
                std::string(reinterpret_cast<const char*>(image.GetData()), image.GetWidth() * image.GetHeight() * 3));
        }
    }
    for (const std::string& look : looks)
        EXPECT_EQ(look, looks.front());
    ThemeScope theme("WHITE");
    ExArtProvider provider;
    // The mail icon keeps its own two colours and takes no theme colour.
    auto colours = OpaqueColours(provider.CreateBitmap(ART_MAIL_C, wxART_MENU, wxDefaultSize));
    std::sort(colours.begin(), colours.end());
    EXPECT_EQ(colours, (std::vector<std::string>{"#DDDDDD", "#DEDEDE"})); // gray87 = #DEDEDE
}

TEST(ExArtProvider, InvalidThemeColourKeepsTheBuiltInColour)
{
    // An unparseable value makes ThemeColour invalid. A valid colour under another key still
    // applies to its own client.
    ThemeScope theme(Colours{{"bitmap_cmd", "no such colour"}, {"bitmap_cmd_hover", "#FF0000"}});
    ExArtProvider provider;
    EXPECT_FALSE(ThemeColour("bitmap_cmd").IsOk());
    // The save icon's built-in colour, which is kept when the theme colour is invalid.
    EXPECT_EQ(OpaqueColours(provider.CreateBitmap(ART_SAVE_C, wxART_MENU, wxDefaultSize)),
              std::vector<std::string>{"#DDDDDD"});
    EXPECT_EQ(OpaqueColours(provider.CreateBitmap(ART_SAVE_C, ART_MENUHOVER_C, wxDefaultSize)),
              std::vector<std::string>{"#FF0000"});
}

TEST(ExArtProvider, UnknownIdIsLeftToTheNextProvider)
{
    ThemeScope theme("BLACK");
    ExArtProvider provider;
    // An invalid bitmap is what passes a request on to the next provider. "ART_SAVE" is not one of
    // the provider's ids, unlike "ART_SAVE_C".
    EXPECT_FALSE(provider.CreateBitmap(wxART_GO_UP, wxART_MENU, wxDefaultSize).IsOk());
    EXPECT_FALSE(provider.CreateBitmap("ART_SAVE", wxART_MENU, wxDefaultSize).IsOk());

    // Through the stack: the program's ids come from it, the others from the
    // toolkit as if it were not there.
    const wxBitmap before = wxArtProvider::GetBitmap(wxART_GO_UP, wxART_MENU);
    // After Install, toolkit ids must still resolve the same way as before, while the program's
    // ids come from this provider.
    ExArtProvider::Install();
    const wxBitmap after = wxArtProvider::GetBitmap(wxART_GO_UP, wxART_MENU);
    EXPECT_EQ(before.IsOk(), after.IsOk());
    if (before.IsOk()) {
        EXPECT_EQ(before.GetSize(), after.GetSize());
    }
    EXPECT_EQ(OpaqueColours(wxArtProvider::GetBitmap(ART_STOP_C, wxART_MENU)), One(ThemeColour("bitmap_cmd")));
    // Menus ask for bitmap bundles: those come from the same icons.
    const wxBitmap fromBundle = wxArtProvider::GetBitmapBundle(ART_STOP_C, wxART_MENU).GetBitmap(wxDefaultSize);
    EXPECT_EQ(fromBundle.GetSize(), wxSize(12, 12));
    EXPECT_EQ(OpaqueColours(fromBundle), One(ThemeColour("bitmap_cmd")));
}

TEST(ExArtProvider, ThemeChangeReachesIconsAskedForAgain)
{
    ExArtProvider::Install();
    std::string black;
    {
        ThemeScope theme("BLACK");
        // The cached bitmaps are cleared after each theme switch, so GetBitmap draws the icon
        // again and does not return one drawn in the earlier theme's colours.
        ExArtProvider::ForgetCachedBitmaps();
        black = OpaqueColours(wxArtProvider::GetBitmap(ART_PLAY_C, wxART_MENU)).at(0);
        EXPECT_EQ(black, Hex(ThemeColour("bitmap_cmd")));
    }
    ThemeScope theme("WHITE");
    ExArtProvider::ForgetCachedBitmaps();
    const std::string white = OpaqueColours(wxArtProvider::GetBitmap(ART_PLAY_C, wxART_MENU)).at(0);
    EXPECT_EQ(white, Hex(ThemeColour("bitmap_cmd")));
    EXPECT_NE(white, black);
}

// An XPM of the given number of rows, 2 colours: 1 + 2 + rows lines.
struct TallXpm {
    // The header gives 4 columns, the number of rows, 2 colours and 1 character per pixel. The
    // lines point into header, so a copy of this object would still point at the original's text.
    explicit TallXpm(int rows) : header(std::to_string(4) + " " + std::to_string(rows) + " 2 1 ")
    {
        lines.push_back(header.c_str());
        lines.push_back("  c #123456");
        lines.push_back(". c None");
        for (int i = 0; i < rows; ++i)
            lines.push_back(" .. ");
    }
    std::string header;
    std::vector<const char*> lines;
};

TEST(RecolourXpm, ReplacesTheDrawingColourOfSmallImagesOnly)
{
    struct Case {
        int rows;
        wxColour colour;
        const char* expected;
    };
    // Images of up to 120 rows (123 lines) are recoloured, and 121 rows (124 lines) are left
    // alone. An invalid colour also leaves the drawing colour unchanged.
    const Case cases[] = {
        {12, wxColour(255, 0, 0), "#FF0000"},
        {120, wxColour(255, 0, 0), "#FF0000"}, // 123 lines
        {121, wxColour(255, 0, 0), "#123456"}, // 124 lines: too large
        {12, wxColour(), "#123456"},           // invalid colour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        TallXpm xpm(c.rows);
        const wxBitmap bitmap = RecolourXpm(xpm.lines.data(), c.colour);
        ASSERT_TRUE(bitmap.IsOk());
        EXPECT_EQ(bitmap.GetHeight(), c.rows);
        EXPECT_EQ(OpaqueColours(bitmap), std::vector<std::string>{c.expected});
    }
    // The source image itself is left as it was.
    TallXpm xpm(12);
    RecolourXpm(xpm.lines.data(), *wxRED);
    // The recoloured copy is built without writing over the caller's colour line.
    EXPECT_STREQ(xpm.lines[1], "  c #123456");
}

// ---- docking art ------------------------------------------------------------

class DockArtTest : public testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Brelvo dock art", wxPoint(40, 40), wxSize(400, 300));
        frame->Show();
    }
    // Destroy deletes the frame once pending events are handled, not at once.
    void TearDown() override { frame->Destroy(); }

    // The colours of the close button as the art draws it for a pane.
    std::vector<std::string> CloseButtonColours(ThemArtProvider& art, bool active)
    {
        wxAuiPaneInfo pane;
        pane.SetFlag(wxAuiPaneInfo::optionActive, active);
        // The drawing is made on black and the black pixels are skipped, so only the colours the
        // button adds are counted; a button drawn in black would count as no colour.
        const wxImage image = Render(wxSize(16, 16), *wxBLACK, [&](wxDC& dc) {
            art.DrawPaneButton(dc, frame, wxAUI_BUTTON_CLOSE, wxAUI_BUTTON_STATE_NORMAL, wxRect(0, 0, 16, 16), pane);
        });
        std::vector<std::string> colours;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const std::string c = theme_test::PixelHex(image, x, y);
                if (c != "#000000" && std::find(colours.begin(), colours.end(), c) == colours.end())
                    colours.push_back(c);
            }
        return colours;
    }

    wxFrame* frame = nullptr;
};

TEST_F(DockArtTest, ColoursAndMetricsComeFromTheTheme)
{
    ThemeScope theme("WHITE");
    ThemArtProvider art;
    EXPECT_EQ(Hex(art.GetColour(wxAUI_DOCKART_ACTIVE_CAPTION_COLOUR)), Hex(ThemeColour("window")));
    EXPECT_EQ(Hex(art.GetColour(wxAUI_DOCKART_ACTIVE_CAPTION_GRADIENT_COLOUR)), Hex(ThemeColour("window")));
    EXPECT_EQ(Hex(art.GetColour(wxAUI_DOCKART_ACTIVE_CAPTION_TEXT_COLOUR)), Hex(ThemeColour("window_txt")));
    EXPECT_EQ(Hex(art.GetColour(wxAUI_DOCKART_INACTIVE_CAPTION_COLOUR)), Hex(ThemeColour("frame")));
    EXPECT_EQ(Hex(art.GetColour(wxAUI_DOCKART_INACTIVE_CAPTION_GRADIENT_COLOUR)), Hex(ThemeColour("frame")));
    EXPECT_EQ(Hex(art.GetColour(wxAUI_DOCKART_INACTIVE_CAPTION_TEXT_COLOUR)), Hex(ThemeColour("window_txt")));
    EXPECT_EQ(Hex(art.GetColour(wxAUI_DOCKART_SASH_COLOUR)), Hex(ThemeColour("border")));
    EXPECT_EQ(Hex(art.GetColour(wxAUI_DOCKART_BORDER_COLOUR)), Hex(ThemeColour("border")));
    // "frame" #E4E4E4 is not bright enough to be darkened.
    EXPECT_EQ(Hex(art.GetColour(wxAUI_DOCKART_BACKGROUND_COLOUR)), Hex(ThemeColour("frame")));
    // The gripper colour is fixed and does not come from the theme.
    EXPECT_EQ(Hex(art.GetColour(wxAUI_DOCKART_GRIPPER_COLOUR)), "#00FF00");

    EXPECT_EQ(art.GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE), 1);
    EXPECT_EQ(art.GetMetric(wxAUI_DOCKART_SASH_SIZE), 4);
    EXPECT_EQ(art.GetMetric(wxAUI_DOCKART_PANE_BUTTON_SIZE), 12);
    const wxFont font = art.GetFont(wxAUI_DOCKART_CAPTION_FONT);
    EXPECT_EQ(font.GetPointSize(), 10);
    EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_BOLD);
    // The caption height is the height of the bold 10 point caption font plus 10 pixels.
    EXPECT_EQ(art.GetMetric(wxAUI_DOCKART_CAPTION_SIZE), font.GetPixelSize().GetHeight() + 10);
    EXPECT_GT(font.GetPixelSize().GetHeight(), 5);

    EXPECT_EQ(CloseButtonColours(art, true), One(ThemeColour("bitmap_cmd_hover")));
    EXPECT_EQ(CloseButtonColours(art, false), One(ThemeColour("bitmap_cmd")));
}

TEST_F(DockArtTest, BrightFrameIsDarkenedForTheBackground)
{
    // The three channels of #F0F0F0 add up to 720, which is above 705, so the background is
    // darkened. #E4E4E4 adds up to 684 and stays as it is.
    ThemeScope theme(Colours{{"frame", "#F0F0F0"}}); // 720 > 705
    ThemArtProvider art;
    EXPECT_EQ(Hex(art.GetColour(wxAUI_DOCKART_BACKGROUND_COLOUR)), Hex(wxColour(240, 240, 240).ChangeLightness(92)));
    EXPECT_EQ(Hex(art.GetColour(wxAUI_DOCKART_INACTIVE_CAPTION_COLOUR)), "#F0F0F0");
}

TEST_F(DockArtTest, ColourUpdateFollowsTheThemeAndClonesKeepTheType)
{
    std::unique_ptr<ThemArtProvider> art;
    {
        ThemeScope theme("BLACK");
        // Rebuild returns a new provider and makes it the global one; the test owns it from here
        // on.
        art.reset(ThemArtProvider::Rebuild());
        EXPECT_EQ(ThemArtProvider::Global(), art.get());
        EXPECT_EQ(Hex(art->GetColour(wxAUI_DOCKART_ACTIVE_CAPTION_COLOUR)), "#111111");
    }
    ThemeScope theme("WHITE");
    // Updating the colours reads the theme that is current at that moment, here the white one.
    art->UpdateColoursFromSystem();
    EXPECT_EQ(Hex(art->GetColour(wxAUI_DOCKART_ACTIVE_CAPTION_COLOUR)), "#FFFFFF");
    std::unique_ptr<wxAuiDockArt> clone(art->Clone());
    EXPECT_NE(dynamic_cast<ThemArtProvider*>(clone.get()), nullptr);
    // A clone has the same type but does not replace the global provider.
    EXPECT_EQ(ThemArtProvider::Global(), art.get());
    art.reset();
    // Deleting the global provider also clears the global pointer.
    EXPECT_EQ(ThemArtProvider::Global(), nullptr);
}

// ---- tab art ----------------------------------------------------------------

class TabArtTest : public DockArtTest {
protected:
    // One tab drawn on black, with its close button in the given state.
    wxImage DrawTab(EditorTabArt& art, bool active, int closeState = wxAUI_BUTTON_STATE_HIDDEN)
    {
        wxAuiNotebookPage page;
        page.caption = "HIH IHI";
        page.active = active;
        // The page has no window, so only the caption and its state decide the drawing.
        page.window = nullptr;
        return Render(wxSize(160, 40), *wxBLACK, [&](wxDC& dc) {
            wxRect tab, button;
            int extent = 0;
            // The sizing information is set on every drawing, before the tab is drawn into the
            // 160x40 rectangle.
            art.SetSizingInfo(wxSize(400, 40), 1, frame);
            art.DrawTab(dc, frame, page, wxRect(0, 0, 160, 40), closeState, &tab, &button, &extent);
        });
    }
};

TEST_F(TabArtTest, TabTextTakesTheTitleColours)
{
    // White window and frame colours keep the red and blue text apart from the tab background.
    ThemeScope theme(Colours{
        {"titlebar_txt", "#FF0000"}, {"titlebar_txt_active", "#0000FF"}, {"window", "#FFFFFF"}, {"frame", "#FFFFFF"}});
    EditorTabArt art;
    const wxImage active = DrawTab(art, true);
    EXPECT_GT(CountColour(active, *wxBLUE), 0);
    EXPECT_EQ(CountColour(active, *wxRED), 0);
    const wxImage inactive = DrawTab(art, false);
    EXPECT_GT(CountColour(inactive, *wxRED), 0);
    EXPECT_EQ(CountColour(inactive, *wxBLUE), 0);
}

TEST_F(TabArtTest, ButtonsAreDrawnInTheCommandColours)
{
    ThemeScope theme(Colours{{"bitmap_cmd", "#00FF00"}, {"bitmap_cmd_hover", "#FF00FF"}});
    EditorTabArt art;
    const wxColour normal(0, 255, 0), hover(255, 0, 255);
    // Close button of a tab: the disabled look normally, the active one under the mouse.
    wxImage tab = DrawTab(art, true, wxAUI_BUTTON_STATE_NORMAL);
    EXPECT_GT(CountColour(tab, normal), 0);
    EXPECT_EQ(CountColour(tab, hover), 0);
    tab = DrawTab(art, true, wxAUI_BUTTON_STATE_HOVER);
    EXPECT_GT(CountColour(tab, hover), 0);

    for (int button : {wxAUI_BUTTON_LEFT, wxAUI_BUTTON_RIGHT, wxAUI_BUTTON_WINDOWLIST}) {
        SCOPED_TRACE(button);
        for (bool disabled : {false, true}) {
            const wxImage image = Render(wxSize(40, 40), *wxBLACK, [&](wxDC& dc) {
                wxRect out;
                art.DrawButton(dc, frame, wxRect(0, 0, 40, 40), button,
                               disabled ? wxAUI_BUTTON_STATE_DISABLED : wxAUI_BUTTON_STATE_NORMAL, wxRIGHT, &out);
            });
            // The arrow and window-list buttons work the other way round: the hover colour when
            // enabled and the plain command colour when disabled. More than four pixels must be
            // drawn for either.
            EXPECT_GT(CountColour(image, disabled ? normal : hover), 4);
            EXPECT_EQ(CountColour(image, disabled ? hover : normal), 0);
        }
    }
}

TEST_F(TabArtTest, TabsAreSixPixelsTallerAndClonesKeepTheType)
{
    ThemeScope theme("BLACK");
    EditorTabArt art;
    wxAuiGenericTabArt plain;
    wxBitmap scratch(10, 10);
    wxMemoryDC dc(scratch);
    int extent = 0;
    const wxSize ours =
        art.GetTabSize(dc, frame, "file.ngc", wxBitmapBundle(), true, wxAUI_BUTTON_STATE_HIDDEN, &extent);
    const wxSize theirs =
        plain.GetTabSize(dc, frame, "file.ngc", wxBitmapBundle(), true, wxAUI_BUTTON_STATE_HIDDEN, &extent);
    EXPECT_EQ(ours.x, theirs.x);
    // The tab art keeps the generic width and adds 6 pixels to the height.
    EXPECT_EQ(ours.y, theirs.y + 6);

    std::unique_ptr<wxAuiTabArt> clone(art.Clone());
    EXPECT_NE(dynamic_cast<EditorTabArt*>(clone.get()), nullptr);
}

TEST_F(TabArtTest, GlobalArtIsMadeOnFirstUseAndForgottenWhenDeleted)
{
    ThemeScope theme("BLACK");
    // The first call creates the tab art, and later calls return the same object.
    EditorTabArt* first = EditorTabArt::Global();
    EXPECT_EQ(EditorTabArt::Global(), first);
    delete first;
    // Once deleted, Global creates a new one. It is deleted too, so no global tab art is left for
    // later tests.
    EditorTabArt* second = EditorTabArt::Global();
    ASSERT_NE(second, nullptr);
    delete second;
}

namespace {

// How many pixels of a part of an image lie within tolerance of a colour in
// every channel.
int CountNear(const wxImage& image, const wxRect& part, const wxColour& colour, int tolerance)
{
    int n = 0;
    // Both bounds are inclusive, because GetBottom and GetRight name the last row and the last
    // column.
    for (int y = part.GetTop(); y <= part.GetBottom(); ++y)
        for (int x = part.GetLeft(); x <= part.GetRight(); ++x)
            n += std::abs(image.GetRed(x, y) - colour.Red()) <= tolerance &&
                 std::abs(image.GetGreen(x, y) - colour.Green()) <= tolerance &&
                 std::abs(image.GetBlue(x, y) - colour.Blue()) <= tolerance;
    return n;
}

double MeanLightness(const wxImage& image)
{
    const unsigned char* data = image.GetData();
    const size_t bytes = size_t(image.GetWidth()) * image.GetHeight() * 3;
    double sum = 0;
    for (size_t i = 0; i < bytes; ++i)
        sum += data[i];
    // The average of all RGB bytes on a 0 to 255 scale; an empty image gives 0.
    return bytes ? sum / bytes : 0;
}

} // namespace

// A frame with a captioned pane and a notebook in each theme, for a look;
// each shot shows the theme's colours where the art puts them (tolerances
// rather than exact pixels: fonts differ between machines).
TEST_F(DockArtTest, ScreenshotsInBothThemes)
{
    std::map<std::string, double> lightness;
    for (const char* themeId : {"BLACK", "WHITE"}) {
        SCOPED_TRACE(themeId);
        ThemeScope theme(themeId);
        // Installing the provider and clearing its cache makes the notebook's buttons take the
        // colours of the current theme.
        ExArtProvider::Install();
        ExArtProvider::ForgetCachedBitmaps();
        wxFrame* shot = new wxFrame(nullptr, wxID_ANY, "Brelvo art", wxPoint(60, 60), wxSize(520, 300));
        {
            wxAuiManager manager(shot);
            // The manager takes ownership of the art provider, just as the notebook takes
            // ownership of its tab art.
            manager.SetArtProvider(ThemArtProvider::Rebuild());
            auto* notebook = new wxAuiNotebook(shot, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                               wxAUI_NB_DEFAULT_STYLE | wxAUI_NB_WINDOWLIST_BUTTON);
            notebook->SetArtProvider(new EditorTabArt);
            for (const char* name : {"first.ngc", "second.gcmc", "third.json"}) {
                auto* text = new wxTextCtrl(notebook, wxID_ANY, name);
                text->SetBackgroundColour(ThemeColour("window"));
                text->SetForegroundColour(ThemeColour("window_txt"));
                notebook->AddPage(text, name, std::string(name) == "second.gcmc");
            }
            auto* side = new wxStaticText(shot, wxID_ANY, "pane");
            side->SetBackgroundColour(ThemeColour("frame"));
            manager.AddPane(notebook, wxAuiPaneInfo().CenterPane().Name("notebook_content"));
            manager.AddPane(side, wxAuiPaneInfo().Left().Caption("Folders").CloseButton(true).BestSize(150, 200));
            manager.Update();
            shot->Show();
            // Pumping events lets the frame lay out and paint before the screenshot.
            gui_test::Pump(200);
            const wxImage image(gui_test::Screenshot(shot, std::string("art_") + themeId));
            ASSERT_TRUE(image.IsOk());
            const wxRect whole(image.GetSize());
            const int pixels = whole.GetWidth() * whole.GetHeight();
            // The pages' background fills most of the shot, the docking
            // background most of the rest; the pane's caption carries the
            // window text colour, a title's worth of it.
            EXPECT_GT(CountNear(image, whole, ThemeColour("window"), 4), pixels * 4 / 10) << Hex(ThemeColour("window"));
            // Pixels within 4 of the frame colour must cover more than a sixth of the shot.
            EXPECT_GT(CountNear(image, whole, ThemeColour("frame"), 4), pixels / 6) << Hex(ThemeColour("frame"));
            const int caption = ThemArtProvider().GetMetric(wxAUI_DOCKART_CAPTION_SIZE);
            // The caption strip at the top left, 120 pixels wide and as tall as a caption, must
            // hold more than 20 pixels near the window text colour. The wide tolerance of 60
            // allows for font smoothing.
            EXPECT_GT(CountNear(image, wxRect(0, 0, 120, caption), ThemeColour("window_txt"), 60), 20)
                << Hex(ThemeColour("window_txt"));
            lightness[themeId] = MeanLightness(image);
            // The manager is uninitialised while the frame still exists; the frame is destroyed
            // only after that.
            manager.UnInit();
        }
        shot->Destroy();
        gui_test::Pump(50);
    }
    // The dark theme's shot is dark, the light one's light.
    EXPECT_LT(lightness["BLACK"], 80);
    EXPECT_GT(lightness["WHITE"], 180);
}
