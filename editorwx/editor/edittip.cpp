// Edit: the code-description tip shown while the mouse rests on a line, and
// the call tip of a code just typed.
#include "editor/edit.h"

#include <wx/utils.h>

#include "codedesc/gcmccodedescription.h"
#include "codedesc/gcodedescription.h"
#include "codedesc/typingtip.h"
#include "context/appcontext.h"
#include "controls/flattipwindow.h"
#include "interpreter/environmentsimple.h"
#include "prefs/apppaths.h"
#include "prefs/preferences.h"

namespace {

std::string ResourcePath(const AppPaths* paths, const char* name)
{
    return paths ? std::string(paths->GetResourcePath(name).fn_str()) : std::string();
}

// The "fclr" of a style of the file type of a kind, as the style files
// write it; read when a tip is built, so a theme change shows at once.
StyleColourLookup StyleColours(Preferences* preferences, int kind)
{
    return [preferences, kind](int styleNumber) -> std::string {
        if (!preferences)
            return std::string();
        FileTypeInfo& type = preferences->FileTypeForKind(kind);
        preferences->EnsureStylesLoaded(type);
        for (const StyleInfo& style : type.styles)
            if (style.styleNumber == styleNumber)
                return style.fclr.utf8_string();
        return std::string();
    };
}

bool IsWordChar(wxUniChar c)
{
    return wxIsalnum(c) || c == '_';
}

} // namespace

bool Edit::EnsureDescription()
{
    const int kind = m_fileType ? m_fileType->kind : FILETYPE_ALL;
    if (kind != FILETYPE_GCODE && kind != FILETYPE_GCMC)
        return false;
    if (m_description && m_description->Type() == kind)
        return true;
    const AppPaths* paths = m_context.Paths();
    Preferences* preferences = m_context.Prefs();
    if (kind == FILETYPE_GCMC)
        m_description = std::make_shared<GcmcCodeDescription>(ResourcePath(paths, "gcmc_code_defs.ini"),
                                                              StyleColours(preferences, kind));
    else
        m_description = std::make_shared<GCodeDescription>(
            ResourcePath(paths, "code_defs.ini"), m_context.Environment().get(), StyleColours(preferences, kind));
    return true;
}

bool Edit::ShowDescriptionTip(int pos, const wxPoint& screenPoint)
{
    CloseTip();
    if (pos < 0)
        return false;
    const int line = LineFromPosition(pos);
    const int lineStart = PositionFromLine(line);
    wxString text = GetLine(line);
    while (!text.empty() && (text.Last() == '\n' || text.Last() == '\r'))
        text.RemoveLast();
    if (text.empty())
        return false;

    // The word under the mouse: letters, digits and underscores around it.
    const long column = static_cast<long>(GetTextRange(lineStart, pos).length());
    const long length = static_cast<long>(text.length());
    wxString word;
    if (column >= 0 && column < length && IsWordChar(text[column])) {
        long first = column, last = column;
        while (first > 0 && IsWordChar(text[first - 1]))
            --first;
        while (last + 1 < length && IsWordChar(text[last + 1]))
            ++last;
        word = text.Mid(first, last - first + 1);
    }

    if (!EnsureDescription())
        return false;
    if (!m_description->Find(text.utf8_string(), word.utf8_string()))
        return false;
    m_tip = new FlatTipWindow(this, *m_description, screenPoint, [this] {
        CloseTip();
        SetFocus();
    });
    return true;
}

bool Edit::ShowTypingTip()
{
    if (!EnsureDescription())
        return false;
    const int pos = GetCurrentPos();
    const std::string before = GetTextRange(PositionFromLine(LineFromPosition(pos)), pos).utf8_string();
    std::string tip;
    if (const auto* gcode = dynamic_cast<const GCodeDescription*>(m_description.get()))
        tip = GCodeTypingTip(gcode->Templates(), before);
    else if (const auto* gcmc = dynamic_cast<const GcmcCodeDescription*>(m_description.get()))
        tip = GcmcTypingTip(gcmc->Descriptions(), before);
    if (tip.empty())
        return false;
    CallTipShow(pos, wxString::FromUTF8(tip));
    return true;
}

void Edit::CloseTip()
{
    if (m_tip) {
        m_tip->Destroy();
        m_tip = nullptr;
    }
}

void Edit::OnDwellStart(wxStyledTextEvent& event)
{
    if (FindFocus() != this)
        return;
    CloseTip();
    SetFocus();
    if (!GetClientRect().Contains(ScreenToClient(wxGetMousePosition())))
        return;
    ShowDescriptionTip(event.GetPosition(), ClientToScreen(wxPoint(event.GetX(), event.GetY())));
}

void Edit::OnDwellEnd(wxStyledTextEvent& event)
{
    event.Skip();
    // The focus comes back from the tip; when no tip was open, the mouse
    // merely moved and the focus stays where the user put it.
    if (m_tip) {
        CloseTip();
        SetFocus();
    }
}
