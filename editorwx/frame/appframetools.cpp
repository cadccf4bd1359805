// AppFrame: the commands of the "&Tools" menu, the transformations of the
// current G-code page (the expression calculator included). The command
// table enables them only on a G-code page.
#include "context/appcontext.h"
#include "editor/edit.h"
#include "frame/appframe.h"
#include "page/filepage.h"
#include "prefs/configdata.h"
#include "prefs/filetypeinfo.h"
#include "transform/domathbase.h"
#include "transform/transformcommand.h"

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
