// The macro list and parameter dialogs: the form made from a macro's
// arguments, what OK takes from it and when it refuses.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "appframe_fixture.h"
#include "macros/macrochoices.h"
#include "macros/macrolibrary.h"
#include "macros/macrosesdlg.h"
#include "macros/macrosparamdlg.h"

using frame_test::FrameTest;

namespace {

// Argument builds a macro argument from plain strings. desc may be left out, and is then empty.
MacroArgument Argument(const char* ref, const char* type, const char* defvalue, const char* name, const char* desc = "")
{
    MacroArgument a;
    a.ref = ref;
    a.type = type;
    a.defvalue = defvalue;
    a.name = name;
    a.desc = desc;
    return a;
}

// One argument of each kind the form knows.
Macro FormMacro()
{
    Macro m;
    m.name = "Form";
    m.desc = "A macro with every kind of field";
    m.arguments.push_back(Argument("w", "scalar", "40", "Width", "Width of the part, mm"));
    // An empty type gives a plain text field; its default contains a comma.
    m.arguments.push_back(Argument("label", "", "a,b", "Label"));
    MacroArgument side = Argument("side", "list", "1", "Side");
    // Two entries have value "1", so the default may pick either of them.
    side.list = {{"0", "Inside"}, {"1", "Outside"}, {"1", "Outside again"}};
    m.arguments.push_back(side);
    // No entry has the default 9.
    MacroArgument other = Argument("other", "list", "9", "Other");
    other.list = {{"1", "One"}, {"2", "Two"}};
    m.arguments.push_back(other);
    // A list with no entries at all.
    m.arguments.push_back(Argument("empty", "list", "7", "Empty"));
    return m;
}

class MacroDialogTest : public FrameTest {
protected:
    // MacroChoices::Get() is one shared store, reset before and after each test so no checkbox
    // choice carries over.
    MacroDialogTest() { MacroChoices::Get() = MacroChoices(); }
    ~MacroDialogTest() override { MacroChoices::Get() = MacroChoices(); }

    // Text and Choice return null when the field is not that kind of control.
    wxTextCtrl* Text(MacrosParamDlg& dialog, size_t i) { return dynamic_cast<wxTextCtrl*>(dialog.GetField(i)); }
    wxChoice* Choice(MacrosParamDlg& dialog, size_t i) { return dynamic_cast<wxChoice*>(dialog.GetField(i)); }
};

} // namespace

TEST_F(MacroDialogTest, TheFormShowsEveryArgument)
{
    Macro macro = FormMacro();
    MacrosParamDlg dialog(macro, gui_test::Context().Paths(), frame, 1);
    EXPECT_EQ(dialog.GetTitle(), "Form");
    for (size_t i = 0; i < macro.arguments.size(); ++i)
        EXPECT_EQ(dialog.GetField(i)->GetId(), MacrosParamDlg::kFirstFieldId + int(i));
    ASSERT_NE(Text(dialog, 0), nullptr);
    EXPECT_EQ(Text(dialog, 0)->GetValue(), "40");
    EXPECT_EQ(Text(dialog, 0)->GetToolTipText(), "Width of the part, mm");
    EXPECT_EQ(Text(dialog, 1)->GetValue(), "a,b");
    EXPECT_EQ(Text(dialog, 1)->GetToolTipText(), "");
    // The last entry with the default's value; the first when none has it;
    // nothing at all without entries.
    ASSERT_NE(Choice(dialog, 2), nullptr);
    EXPECT_EQ(Choice(dialog, 2)->GetCount(), 3u);
    // Index 2, "Outside again", is the last entry whose value is the default "1".
    EXPECT_EQ(Choice(dialog, 2)->GetSelection(), 2);
    EXPECT_EQ(Choice(dialog, 3)->GetSelection(), 0);
    EXPECT_EQ(Choice(dialog, 4)->GetCount(), 0u);
    EXPECT_EQ(dialog.GetNewWindowBox()->GetId(), MacrosParamDlg::kNewWindowId);
    EXPECT_EQ(dialog.GetInsertGcmcBox()->GetId(), MacrosParamDlg::kInsertGcmcId);
    // With fresh choices, a new window is on and GCMC insertion is off.
    EXPECT_TRUE(dialog.GetNewWindowBox()->GetValue());
    EXPECT_FALSE(dialog.GetInsertGcmcBox()->GetValue());
}

TEST_F(MacroDialogTest, OkTakesTheValuesAsValuesAndDefaults)
{
    Macro macro = FormMacro();
    MacrosParamDlg dialog(macro, gui_test::Context().Paths(), frame, 1);
    Text(dialog, 0)->SetValue("2,5"); // a decimal comma in a number...
    Text(dialog, 1)->SetValue("2,5"); // ...and in plain text, which keeps it
    Choice(dialog, 2)->SetSelection(0);
    ASSERT_TRUE(dialog.Accept());
    // Width's "2,5" becomes "2.5", and Label keeps "2,5". Side's first entry gives "0". Other
    // stays on its first entry, "1". The entry-less Empty keeps its default "7".
    const std::vector<std::string> expected = {"2.5", "2,5", "0", "1", "7"};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(macro.arguments[i].value, expected[i]) << i;
        // The defaults are overwritten too, which is why a new dialog starts from them.
        EXPECT_EQ(macro.arguments[i].defvalue, expected[i]) << i;
    }
    EXPECT_TRUE(shown.empty());

    // The next dialog of the macro starts from them.
    MacrosParamDlg again(macro, gui_test::Context().Paths(), frame, 1);
    EXPECT_EQ(Text(again, 0)->GetValue(), "2.5");
    EXPECT_EQ(Choice(again, 2)->GetSelection(), 0);
}

TEST_F(MacroDialogTest, AScalarThatIsNoNumberKeepsTheDialogOpen)
{
    // Extra text after a number, letters, an empty field and more than one comma are all refused.
    for (const char* text : {"40;x=1", "abc", "", "1,2,3"}) {
        Macro macro = FormMacro();
        MacrosParamDlg dialog(macro, gui_test::Context().Paths(), frame, 1);
        Text(dialog, 0)->SetValue(text);
        Text(dialog, 1)->SetValue("changed");
        shown.clear();
        EXPECT_FALSE(dialog.Accept()) << text;
        ASSERT_EQ(shown.size(), 1u) << text;
        EXPECT_EQ(shown[0].text, "\"Width\" must be a number.");
        // Nothing was taken over.
        EXPECT_EQ(macro.arguments[0].defvalue, "40");
        EXPECT_EQ(macro.arguments[1].defvalue, "a,b");
        // Label's value stays empty although its field was valid, so a refusal takes over none of
        // the fields.
        EXPECT_EQ(macro.arguments[1].value, "");
    }
}

// Kind 1 refuses GCMC insertion and kind 2 refuses G-code insertion, unless a new window is
// chosen. Kind 3 accepts GCMC.
TEST_F(MacroDialogTest, TheTargetMustTakeTheResult)
{
    const struct {
        int kind;
        bool newWindow;
        bool gcmc;
        const char* refusal; // empty: accepted
    } cases[] = {
        {1, false, true, "Can not insert GCMC code to G-Code file!"},
        {2, false, false, "Can not insert G-Code to GCMC file!"},
        {1, false, false, ""},
        {2, false, true, ""},
        {1, true, true, ""},
        {2, true, false, ""},
        {3, false, true, ""},
    };
    for (const auto& c : cases) {
        Macro macro = FormMacro();
        MacrosParamDlg dialog(macro, gui_test::Context().Paths(), frame, c.kind);
        dialog.GetNewWindowBox()->SetValue(c.newWindow);
        dialog.GetInsertGcmcBox()->SetValue(c.gcmc);
        shown.clear();
        const bool accepted = dialog.Accept();
        // An empty refusal text marks a case that must be accepted.
        EXPECT_EQ(accepted, c.refusal[0] == '\0') << c.kind << c.newWindow << c.gcmc;
        if (!accepted) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].text, c.refusal);
            EXPECT_EQ(shown[0].caption, "Message");
        }
        // The choices are kept either way.
        EXPECT_EQ(MacroChoices::Get().newWindow, c.newWindow);
        EXPECT_EQ(MacroChoices::Get().insertAsGcmc, c.gcmc);
    }
}

TEST_F(MacroDialogTest, TheChoicesLastAndWithoutADocumentANewWindowIsForced)
{
    MacroChoices::Get().newWindow = false;
    MacroChoices::Get().insertAsGcmc = true;
    Macro macro = FormMacro();
    {
        // This dialog closes with its block before the next one is made.
        MacrosParamDlg dialog(macro, gui_test::Context().Paths(), frame, 2);
        EXPECT_FALSE(dialog.GetNewWindowBox()->GetValue());
        EXPECT_TRUE(dialog.GetNewWindowBox()->IsEnabled());
        EXPECT_TRUE(dialog.GetInsertGcmcBox()->GetValue());
    }
    // Kind 0 forces a new window: it is checked and disabled despite the stored false, and Accept
    // stores true.
    MacrosParamDlg dialog(macro, gui_test::Context().Paths(), frame, 0);
    EXPECT_TRUE(dialog.GetNewWindowBox()->GetValue());
    EXPECT_FALSE(dialog.GetNewWindowBox()->IsEnabled());
    ASSERT_TRUE(dialog.Accept());
    EXPECT_TRUE(MacroChoices::Get().newWindow);
}

TEST_F(MacroDialogTest, TheListShowsTheSelectedMacro)
{
    std::vector<Macro>& macros = frame->GetMacroLibrary().Macros();
    // The shipped library has at least eight macros, so indices 0 and 2 exist.
    ASSERT_GE(macros.size(), 8u);
    MacrosesDlg dialog(macros, gui_test::Context().Paths(), frame);
    EXPECT_EQ(dialog.GetTitle(), "Macroses List");
    EXPECT_EQ(dialog.GetList()->GetCount(), macros.size());
    EXPECT_EQ(dialog.GetList()->GetSelection(), 0);
    // The description is wrapped into lines.
    auto description = [&dialog] {
        // Newlines are turned into spaces so the wrapped label can be compared with the unwrapped
        // description.
        wxString text = dialog.GetDescription()->GetLabel();
        text.Replace("\n", " ");
        return text;
    };
    EXPECT_EQ(description(), macros[0].desc);
    EXPECT_TRUE(dialog.GetPicture()->GetBitmap().IsOk());
    dialog.Select(2);
    EXPECT_EQ(description(), macros[2].desc);
    dialog.Accept();
    // Accept records the list's selection as the choice.
    EXPECT_EQ(dialog.GetChoice(), 2);

    // A picture that cannot be loaded leaves the area empty.
    std::vector<Macro> broken(1, macros[0]);
    broken[0].image = "missing.png";
    MacrosesDlg without(broken, gui_test::Context().Paths(), frame);
    EXPECT_FALSE(without.GetPicture()->GetBitmap().IsOk());
}

TEST_F(MacroDialogTest, TheParameterDialogShowsThePictureWhenThereIsOne)
{
    auto pictures = [&](Macro& macro) {
        MacrosParamDlg dialog(macro, gui_test::Context().Paths(), frame, 1);
        int count = 0;
        // The count looks only at direct children of the dialog.
        for (wxWindow* child : dialog.GetChildren())
            if (dynamic_cast<wxStaticBitmap*>(child))
                ++count;
        return count;
    };
    // A copy, so changing its image leaves the library untouched.
    Macro shipped = frame->GetMacroLibrary().Macros()[0];
    EXPECT_EQ(pictures(shipped), 1);
    shipped.image = "missing.png";
    EXPECT_EQ(pictures(shipped), 0);
}

TEST_F(MacroDialogTest, EveryShippedMacroHasADialogThatFitsTheScreen)
{
    // A dialog taller than a small screen would hide its OK button.
    for (Macro& macro : frame->GetMacroLibrary().Macros()) {
        MacrosParamDlg dialog(macro, gui_test::Context().Paths(), frame, 1);
        const wxSize size = dialog.GetSize();
        // The limits stand for a small screen.
        EXPECT_LE(size.x, 1280) << macro.name;
        EXPECT_LE(size.y, 760) << macro.name;
        dialog.Show();
        gui_test::Pump(20);
        // The screenshot is named after the macro's GCMC file without its extension.
        gui_test::Screenshot(&dialog, "macro_" + macro.gcmc.BeforeLast('.').utf8_string());
        // The shipped defaults pass.
        EXPECT_TRUE(dialog.Accept()) << macro.name;
    }
    MacrosesDlg list(frame->GetMacroLibrary().Macros(), gui_test::Context().Paths(), frame);
    // Only the height of the list is checked.
    EXPECT_LE(list.GetSize().y, 760);
    list.Show();
    gui_test::Pump(20);
    gui_test::Screenshot(&list, "macro_list");
}
