// FilePage: placing the editor, the output pane and the view panel.
#include "page/filepage.h"

#include <algorithm>
#include <cmath>

#include <wx/defs.h>
#include <wx/sashwin.h>

#include "page/editorpanel.h"

namespace {

// A page made smaller than the panes it keeps gives them no negative sizes.
wxRect Placed(int x, int y, int width, int height)
{
    return wxRect(x, y, std::max(0, width), std::max(0, height));
}

} // namespace

bool FilePage::ViewShown() const
{
    return m_viewPanel && m_viewPanel->IsShown();
}

void FilePage::DoLayout(const wxSize& requested, bool viewSash)
{
    const wxSize client = GetClientSize();
    const int W = client.x;
    const int H = client.y;
    int editorWidth = W;
    int editorHeight = H;
    bool placeView = false, placeOutput = false;
    int viewWidth = -1, viewHeight = -1, outputWidth = -1, outputHeight = -1;

    // A plain re-layout (a resize, or a pane shown or closed): the view keeps its share of the
    // width and the output pane keeps its height.
    if (requested == wxDefaultSize) {
        if (ViewShown()) {
            // This keeps at least 50 pixels of width for the editor while the view's sash is
            // dragged.
            m_viewPanel->SetMaximumSizeX(W - 50);
            if (m_viewShare < 0 && W > 25) {
                // On the first sized layout with W = 900, the view gets 300 pixels and a
                // remembered share of 1/3.
                viewWidth = W / 3;
                m_viewWidth = viewWidth;
                m_viewShare = double(viewWidth) / W;
            } else if (m_viewShare >= 0) {
                // A wider window widens the view with the editor.
                viewWidth = std::clamp(int(std::lround(m_viewShare * W)), 0, std::max(0, W - 50));
                m_viewWidth = viewWidth;
            } else {
                // A page not sized yet (the notebook sizes it after making
                // it) chooses nothing: its first real layout takes a third.
                viewWidth = m_viewPanel->GetClientSize().x;
            }
            editorWidth = W - viewWidth;
            viewHeight = H;
            placeView = true;
        }
        if (m_logPane->IsShown()) {
            m_logPane->SetMaximumSizeY(H - 50);
            // The first layout takes a quarter of the height, so H = 800 gives 200. Later layouts
            // keep the pane's present height.
            outputHeight = m_outputHeight == -1 ? H / 4 : m_logPane->GetClientSize().y;
            m_outputHeight = outputHeight;
            editorHeight = H - outputHeight;
            // The output pane lies under the editor only, so it takes the editor's width, not the
            // page's.
            outputWidth = editorWidth;
            placeOutput = true;
        }
    } else if (viewSash) {
        if (!ViewShown()) {
            wxFAIL_MSG("View3D should be shown");
            return;
        }
        // The drag gives the view's new width, and the share is recomputed from it so that later
        // resizes keep the chosen proportion.
        viewWidth = requested.x;
        viewHeight = requested.y;
        m_viewWidth = viewWidth;
        if (W > 0)
            m_viewShare = double(viewWidth) / W;
        editorWidth = W - viewWidth;
        placeView = true;
        if (m_logPane->IsShown()) {
            // The output pane keeps its remembered height while the view's sash moves.
            outputHeight = m_outputHeight == -1 ? H / 4 : m_outputHeight;
            m_outputHeight = outputHeight;
            editorHeight = H - outputHeight;
            outputWidth = editorWidth;
            placeOutput = true;
        }
    } else {
        if (!m_logPane->IsShown()) {
            wxFAIL_MSG("LogWnd should be shown");
            return;
        }
        outputHeight = requested.y;
        m_outputHeight = outputHeight;
        editorHeight = H - outputHeight;
        // Dragging the output pane's sash changes heights only; the editor and the pane keep the
        // editor's current width.
        editorWidth = m_editorPanel->GetClientSize().x;
        outputWidth = editorWidth;
        placeOutput = true;
    }

    m_editorPanel->SetSize(Placed(0, 0, editorWidth, editorHeight));
    if (placeOutput) {
        m_logPane->SetSize(Placed(0, editorHeight, outputWidth, outputHeight));
        m_logPane->Layout();
        m_logPane->Refresh(true);
    }
    if (placeView) {
        // The view starts where the editor ends, at x = editorWidth, and spans the height chosen
        // above.
        m_viewPanel->SetSize(Placed(editorWidth, 0, viewWidth, viewHeight));
        m_viewPanel->Layout();
        m_viewPanel->Refresh();
    }
}

void FilePage::OnSize(wxSizeEvent& event)
{
    DoLayout();
    event.Skip();
}

void FilePage::OnSashDragged(wxSashEvent& event)
{
    // A drag outside the allowed range changes nothing.
    if (event.GetDragStatus() == wxSASH_STATUS_OUT_OF_RANGE)
        return;
    const wxRect drag = event.GetDragRect();
    // The view panel always spans the full page height, whatever height the drag rectangle has.
    if (event.GetId() == View3DPanel::ID_PANEL)
        DoLayout(wxSize(drag.width, GetClientSize().y), true);
    else
        DoLayout(wxSize(drag.width, drag.height), false);
}
