// AppFrame: the "&Tools" menu, the transformations of the current G-code
// page (the expression calculator included).
#include <wx/menu.h>

#include "context/appcontext.h"
#include "editor/edit.h"
#include "frame/appframe.h"
#include "page/filepage.h"
#include "prefs/configdata.h"
#include "prefs/filetypeinfo.h"
#include "transform/domathbase.h"
#include "transform/transformcommand.h"

wxMenu* AppFrame::BuildToolsMenu()
{
    wxMenu* menu = new wxMenu;
    menu->Append(ID_CMD_TRANSFORM, _("Transform..."));
    menu->Append(ID_CMD_ROTATE, _("Rotate..."));
    menu->AppendSeparator();
    menu->Append(ID_CMD_EXPRESSION, _("Expression calculator..."));
    return menu;
}

void AppFrame::OnTransform(wxCommandEvent& event)
{
    FilePage* page = GetCurrentFilePage();
    Edit* editor = page ? page->GetEditor() : nullptr;
    if (!editor || page->GetDocumentKind() != FILETYPE_GCODE)
        return;
    const bool hasSelection = editor->GetSelectionStart() != editor->GetSelectionEnd();
    if (std::shared_ptr<DoMathBase> math = AskTransformation(event.GetId(), m_context.Config(), this, hasSelection))
        page->RunTransformation(std::move(math));
}

void AppFrame::OnUpdateTransform(wxUpdateUIEvent& event)
{
    const FilePage* page = GetCurrentFilePage();
    event.Enable(page && page->GetDocumentKind() == FILETYPE_GCODE);
}
