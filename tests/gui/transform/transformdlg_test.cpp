// The transformation dialogs' OK rules: what goes into the object, what
// stays when a field does not convert, "In selected" only with a
// selection, and the settings written on OK.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "appframe_fixture.h"
#include "controls/messagebox.h"
#include "gui_test_support.h"
#include "interpreter/types.h"
#include "transform/configmathsettings.h"
#include "transform/domathexpression.h"
#include "transform/domathrotate.h"
#include "transform/domathsimple.h"
#include "transform/mathexpressiondlg.h"
#include "transform/mathsimpledlg.h"
#include "transform/rotatedlg.h"

using namespace Interpreter;

namespace {

// Looks the named window up among the dialog's descendants and casts it to Control; a missing name
// or a control of another type records a non-fatal failure that carries the name, and null is
// returned.
template <class Control>
Control* Find(wxWindow& dialog, const wxString& name)
{
    auto* control = dynamic_cast<Control*>(wxWindow::FindWindowByName(name, &dialog));
    EXPECT_NE(control, nullptr) << name.utf8_string();
    return control;
}

// Shows the dialog modally, lets fill() set its fields and presses OK.
int PressOk(
    wxDialog& dialog, const std::function<void()>& fill = [] {})
{
    // CallAfter queues the lambda until the modal loop started by ShowModal below handles events,
    // so fill() and the OK press run while the dialog is modal, and ShowModal returns the code
    // that the OK handler ended it with.
    wxTheApp->CallAfter([&] {
        fill();
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        // The event's source is the dialog's own OK button, as with a real click.
        ok.SetEventObject(dialog.FindWindow(wxID_OK));
        dialog.GetEventHandler()->ProcessEvent(ok);
    });
    return dialog.ShowModal();
}

// Each test gets a settings scope and a message box hook, so no box appears; every box is recorded
// and answered with OK.
class TransformDlgTest : public testing::Test {
protected:
    TransformDlgTest()
        : boxes([this](const wxString& text, const wxString& caption, long) {
              // Recorded as "caption: text", so a test can compare against strings such as
              // "Message: Please, select at least one parameter".
              shown.push_back(caption + ": " + text);
              return int(wxOK);
          })
    {
    }

    frame_test::DataScope data;
    std::vector<wxString> shown;
    MessageBoxHook boxes;
};

TEST_F(TransformDlgTest, ArithmeticTakesTheCheckedLettersInWordOrder)
{
    DoMathSimple math;
    math.SetLetters({PARAM_F});
    MathSimpleDlg dialog(math, gui_test::Context().Config(), nullptr, false);
    EXPECT_TRUE(Find<wxCheckBox>(dialog, "F")->GetValue());
    EXPECT_EQ(dialog.GetTitle(), "G-Code transformation");
    const int answer = PressOk(dialog, [&] {
        Find<wxCheckBox>(dialog, "F")->SetValue(false);
        Find<wxCheckBox>(dialog, "N")->SetValue(true);
        Find<wxCheckBox>(dialog, "Z")->SetValue(true);
        Find<wxCheckBox>(dialog, "X")->SetValue(true);
        Find<wxTextCtrl>(dialog, "value")->SetValue("2.5");
        Find<wxRadioButton>(dialog, "action2")->SetValue(true);
        Find<wxTextCtrl>(dialog, "min")->SetValue("-10");
        Find<wxTextCtrl>(dialog, "max")->SetValue("10");
        Find<wxCheckBox>(dialog, "toNewFile")->SetValue(false);
    });
    EXPECT_EQ(answer, wxID_OK);
    // The boxes were ticked as N, Z, X, but the object gets X, Z, N; F, unticked, is dropped from
    // the letters it started with.
    EXPECT_EQ(math.GetLetters(), (std::vector<int>{PARAM_X, PARAM_Z, PARAM_N}));
    EXPECT_EQ(math.GetOperand(), 2.5);
    // The "action2" radio button chose multiplication.
    EXPECT_EQ(math.GetOperation(), DoMathSimple::OP_MULTIPLY);
    EXPECT_EQ(math.GetMinValue(), -10);
    EXPECT_EQ(math.GetMaxValue(), 10);
    EXPECT_FALSE(math.IsToNewFile());
    // Valid input raises no message box.
    EXPECT_TRUE(shown.empty());

    // The settings were written: a fresh object reads them.
    DoMathSimple stored;
    // Read back through the scope's config: a fresh object loaded from it sees what OK stored.
    ConfigMathSettings settings(data.Config());
    stored.LoadSettings(settings);
    EXPECT_EQ(stored.GetLetters(), math.GetLetters());
    EXPECT_EQ(stored.GetOperand(), 2.5);
}

TEST_F(TransformDlgTest, ArithmeticWithoutALetterAnswersCancel)
{
    DoMathSimple math;
    math.SetLetters({PARAM_X});
    math.SetOperand(1);
    MathSimpleDlg dialog(math, gui_test::Context().Config(), nullptr, false);
    const int answer = PressOk(dialog, [&] {
        Find<wxCheckBox>(dialog, "X")->SetValue(false);
        Find<wxTextCtrl>(dialog, "value")->SetValue("7");
    });
    // With no letter ticked, OK shows one message and ends the dialog with cancel. The object
    // keeps X and operand 1, and the typed 7 is discarded.
    EXPECT_EQ(answer, wxID_CANCEL);
    EXPECT_EQ(shown, (std::vector<wxString>{"Message: Please, select at least one parameter"}));
    EXPECT_EQ(math.GetLetters(), (std::vector<int>{PARAM_X}));
    EXPECT_EQ(math.GetOperand(), 1);
}

TEST_F(TransformDlgTest, FieldsThatDoNotConvertKeepTheirValues)
{
    DoMathSimple math;
    math.SetLetters({PARAM_X});
    math.SetOperand(3);
    math.SetLimits(-5, 5);
    MathSimpleDlg dialog(math, gui_test::Context().Config(), nullptr, false);
    // Numbers are shown and read with a decimal point, never a comma.
    EXPECT_EQ(Find<wxTextCtrl>(dialog, "min")->GetValue(), "-5");
    PressOk(dialog, [&] {
        // "1,5" has a comma and does not convert, so the operand stays 3.
        Find<wxTextCtrl>(dialog, "value")->SetValue("1,5");
        Find<wxTextCtrl>(dialog, "min")->SetValue("-1");
        // "x" does not convert, so the valid "-1" is dropped as well: the minimum stays -5.
        Find<wxTextCtrl>(dialog, "max")->SetValue("x");
    });
    EXPECT_EQ(math.GetOperand(), 3);
    EXPECT_EQ(math.GetMinValue(), -5); // the limits change only together
    EXPECT_EQ(math.GetMaxValue(), 5);
    // ... and only when the minimum is not above the maximum (every value
    // would become the maximum).
    MathSimpleDlg again(math, gui_test::Context().Config(), nullptr, false);
    // A minimum of 5 with a maximum of -5 is refused, and -5 and 5 remain.
    PressOk(again, [&] {
        Find<wxTextCtrl>(again, "min")->SetValue("5");
        Find<wxTextCtrl>(again, "max")->SetValue("-5");
    });
    EXPECT_EQ(math.GetMinValue(), -5);
    EXPECT_EQ(math.GetMaxValue(), 5);

    DoMathRotate rotate;
    rotate.SetAngle(30);
    rotate.SetCentre({1, 2, 3});
    RotateDlg rotateDialog(rotate, gui_test::Context().Config(), nullptr, false);
    EXPECT_EQ(rotateDialog.GetTitle(), "Rotate");
    PressOk(rotateDialog, [&] {
        // "ninety" keeps the angle at 30. " 4.5 " converts despite its blanks. The empty centreY
        // keeps 2, and the untouched centreZ keeps 3.
        Find<wxTextCtrl>(rotateDialog, "angle")->SetValue("ninety");
        Find<wxTextCtrl>(rotateDialog, "centreX")->SetValue(" 4.5 ");
        Find<wxTextCtrl>(rotateDialog, "centreY")->SetValue("");
        // Choice index 2 is the XZ plane.
        Find<wxChoice>(rotateDialog, "plane")->SetSelection(2);
        // Both limits convert and 0 is not above 100, so both are taken.
        Find<wxTextCtrl>(rotateDialog, "min")->SetValue("0");
        Find<wxTextCtrl>(rotateDialog, "max")->SetValue("100");
    });
    EXPECT_EQ(rotate.GetAngle(), 30);
    EXPECT_EQ(rotate.GetCentre().x, 4.5);
    EXPECT_EQ(rotate.GetCentre().y, 2);
    EXPECT_EQ(rotate.GetCentre().z, 3);
    EXPECT_EQ(rotate.GetPlane(), DoMathRotate::PLANE_XZ);
    EXPECT_EQ(rotate.GetMinValue(), 0);
    EXPECT_EQ(rotate.GetMaxValue(), 100);
}

TEST_F(TransformDlgTest, InSelectedOnlyWithASelection)
{
    // Without a selection the box is disabled and cleared even though the object says true, and OK
    // writes false back. With a selection the stored true is shown and kept.
    for (bool hasSelection : {false, true}) {
        DoMathRotate math;
        math.SetInSelected(true);
        RotateDlg dialog(math, gui_test::Context().Config(), nullptr, hasSelection);
        auto* box = Find<wxCheckBox>(dialog, "inSelected");
        EXPECT_EQ(box->IsEnabled(), hasSelection);
        EXPECT_EQ(box->GetValue(), hasSelection);
        PressOk(dialog);
        EXPECT_EQ(math.IsInSelected(), hasSelection);
    }
    DoMathSimple math;
    math.SetLetters({PARAM_X});
    MathSimpleDlg dialog(math, gui_test::Context().Config(), nullptr, true);
    // In the arithmetic dialog a ticked box with a selection reaches the object.
    PressOk(dialog, [&] { Find<wxCheckBox>(dialog, "inSelected")->SetValue(true); });
    EXPECT_TRUE(math.IsInSelected());
}

TEST_F(TransformDlgTest, ExpressionFieldsReplaceTheStoredExpressions)
{
    DoMathExpression math;
    math.SetExpression(PARAM_X, "X*2");
    math.SetExpression(PARAM_Z, "Z+1");
    math.SetLimits(-3, 3);
    MathExpressionDlg dialog(math, gui_test::Context().Config(), nullptr);
    EXPECT_EQ(dialog.GetTitle(), "G-Code expression calculator");
    EXPECT_EQ(Find<wxTextCtrl>(dialog, "X")->GetValue(), "X*2");
    PressOk(dialog, [&] {
        // A field of blanks only removes X's expression. Y gains one, and the untouched Z keeps
        // "Z+1".
        Find<wxTextCtrl>(dialog, "X")->SetValue("  ");
        Find<wxTextCtrl>(dialog, "Y")->SetValue("X+Y");
    });
    EXPECT_EQ(math.GetExpressions(), (std::map<int, std::string>{{PARAM_Y, "X+Y"}, {PARAM_Z, "Z+1"}}));
    // The limits were left alone, so they stay as set.
    EXPECT_EQ(math.GetMinValue(), -3);

    DoMathExpression stored;
    ConfigMathSettings settings(data.Config());
    stored.LoadSettings(settings);
    EXPECT_EQ(stored.GetExpressions(), math.GetExpressions());
}

TEST_F(TransformDlgTest, WrongExpressionKeepsTheDialogOpenWithItsPlaceSelected)
{
    DoMathExpression math;
    math.SetExpression(PARAM_X, "X*2");
    MathExpressionDlg dialog(math, gui_test::Context().Config(), nullptr);
    auto* y = Find<wxTextCtrl>(dialog, "Y");
    auto* error = Find<wxStaticText>(dialog, "error");
    EXPECT_FALSE(error->IsShown());
    // The OK press without the modal wrapper, because both presses run inside one queued call
    // below.
    const auto pressOk = [&] {
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(dialog.FindWindow(wxID_OK));
        dialog.GetEventHandler()->ProcessEvent(ok);
    };
    bool stillOpen = false;
    long from = -1, to = -1;
    std::map<int, std::string> meanwhile;
    // The first press, with an unknown name, must leave the dialog modal. The second, valid, press
    // ends it with OK.
    wxTheApp->CallAfter([&] {
        y->SetValue("  X+foo");
        pressOk();
        stillOpen = dialog.IsModal();
        y->GetSelection(&from, &to);
        // Taken between the presses: a refused OK has written nothing into the object.
        meanwhile = math.GetExpressions();
        y->SetValue("X+Y");
        pressOk();
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(error->IsShown());
    EXPECT_EQ(error->GetLabel(), "Error Unknown variable. pos: 2");
    // "foo" is selected in the field as typed, its blanks counted.
    EXPECT_EQ(from, 4);
    EXPECT_EQ(to, 5);
    EXPECT_EQ(meanwhile, (std::map<int, std::string>{{PARAM_X, "X*2"}}));
    EXPECT_EQ(math.GetExpressions(), (std::map<int, std::string>{{PARAM_X, "X*2"}, {PARAM_Y, "X+Y"}}));
    // The error went into the dialog's label, not into a message box.
    EXPECT_TRUE(shown.empty());
}

TEST_F(TransformDlgTest, Screenshots)
{
    DoMathSimple simple;
    simple.SetLetters({PARAM_X, PARAM_Y});
    MathSimpleDlg simpleDialog(simple, gui_test::Context().Config(), nullptr, true);
    // Shown without a modal loop. The 150 ms pump lets layout and painting finish before the width
    // check and the screenshots.
    simpleDialog.Show();
    DoMathRotate rotate;
    RotateDlg rotateDialog(rotate, gui_test::Context().Config(), nullptr, false);
    rotateDialog.Show();
    DoMathExpression expression;
    expression.SetExpression(PARAM_X, "X*2");
    MathExpressionDlg expressionDialog(expression, gui_test::Context().Config(), nullptr);
    expressionDialog.Show();
    gui_test::Pump(150);
    for (wxWindow* dialog : std::vector<wxWindow*>{&simpleDialog, &rotateDialog, &expressionDialog}) {
        EXPECT_GT(dialog->GetSize().x, 100);
        // Each picture is named after the dialog's window name.
        gui_test::Screenshot(dialog, dialog->GetName().utf8_string());
    }
}

} // namespace
