/*
 * Implements the output list as a virtual list box that is also a wxItemContainer: each row's text
 * lives in m_strings and its record in m_records, and the DoInsertItems, DoClear and
 * DoDeleteOneItem overrides keep the two vectors the same length and tell wxVListBox the row
 * count. Append and AppendLines format messages and go through wxItemContainer::Append, which ends
 * in DoInsertItems. Every row has the fixed height measured in the constructor, which drawing,
 * total height and scrolling all rely on. Vertical scroll updates from wxVListBox are redirected
 * to the themed bar once one is set, and vertical scroll events reaching the list move it to the
 * event's row.
 */
#include "output/logwindow.h"

#include <algorithm>

#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/intl.h>

#include "art/themecolour.h"
#include "commands/commandids.h"
#include "controls/flatscrollbar.h"
#include "interpreter/types.h"

LogWindow::LogWindow(wxWindow* parent, wxWindow* page, wxWindowID id)
    : wxVListBox(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "wxVListBox"), m_page(page)
{
    // A font of its own: without one every paint and every row asks the
    // toolkit for a list box's default look, which builds a native list
    // widget each time.
    SetFont(GetFont());
    {
        wxClientDC dc(this);
        dc.SetFont(GetFont());
        // The height of a sample text in the list's font plus 4 pixels of padding, e.g. 15 + 4 =
        // 19; OnMeasureItem, EstimateTotalHeight and ScrollToNewest all use this one value.
        m_rowHeight = dc.GetTextExtent("WhK1").GetHeight() + 4;
    }
    UpdateThemeColor();

    Bind(wxEVT_LISTBOX_DCLICK, &LogWindow::OnDoubleClick, this);
    Bind(wxEVT_KEY_DOWN, &LogWindow::OnKeyDown, this);
    Bind(wxEVT_MOTION, &LogWindow::OnMotion, this);
    // Every listed scroll event type goes to OnBarScroll, which acts on vertical ones only.
    for (const auto& type :
         {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP,
          wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED})
        Bind(type, &LogWindow::OnBarScroll, this);
}

LogWindow::~LogWindow()
{
    // The records belong to the item container.
    Clear();
}

void LogWindow::SetScrollBar(FlatScrollBar* bar)
{
    m_scrollBar = bar;
    // Zeroes the native vertical bar so only the themed bar shows, then gives the themed bar the
    // current position at once.
    wxVListBox::SetScrollbar(wxVERTICAL, 0, 0, 0);
    SyncScrollBar();
}

void LogWindow::UpdateThemeColor()
{
    SetSelectionBackground(ThemeColour("highlight"));
    Refresh();
}

namespace {

// A summary with errors is stored as an error, so OnDrawItem picks the error colour; FormatLine
// still gets the original kind and so adds no " Error! " word.
int StoredKind(int kind)
{
    return kind == Interpreter::LOG_SUMMARY_ERROR ? Interpreter::LOG_ERROR : kind;
}

} // namespace

wxString LogWindow::FormatLine(int kind, const wxString& text, int line)
{
    wxString s;
    if (line > 0)
        s << wxString::Format(_("Line %d: "), line);
    if (kind == Interpreter::LOG_WARNING)
        s << _(" Warning! ");
    else if (kind == Interpreter::LOG_ERROR)
        s << _(" Error! ");
    s << text;
    return s;
}

void LogWindow::Append(int kind, const wxString& text, int line, bool repaintNow)
{
    // The record is handed to the item container with the row; the list does not scroll here.
    wxItemContainer::Append(FormatLine(kind, text, line), new LogClientData(line, StoredKind(kind)));
    if (repaintNow)
        Update();
}

void LogWindow::AppendLines(const std::vector<OutputLine>& lines)
{
    if (lines.empty())
        return;
    // Decided before the new lines go in: GetVisibleRowsEnd is one past the last visible row, so
    // with 50 lines and rows 40 to 49 in view it is 50 and the list follows.
    const bool follow = m_strings.empty() || GetVisibleRowsEnd() >= m_strings.size();
    wxArrayString texts;
    texts.reserve(lines.size());
    std::vector<wxClientData*> records;
    records.reserve(lines.size());
    for (const OutputLine& l : lines) {
        texts.push_back(FormatLine(l.kind, l.text, l.line));
        records.push_back(new LogClientData(l.line, StoredKind(l.kind)));
    }
    // One insert for the whole batch: a single DoInsertItems and a single SetItemCount.
    wxItemContainer::Append(texts, records.data());
    if (follow)
        ScrollToNewest();
}

void LogWindow::ScrollToNewest()
{
    const size_t count = m_strings.size();
    if (GetVisibleRowsEnd() >= count)
        return; // already in view
    // The number of whole rows that fit, at least 1; a zero row height counts as one row instead
    // of dividing by zero.
    const int rows = m_rowHeight > 0 ? GetClientSize().GetHeight() / m_rowHeight : 1;
    // Example: client height 190 and row height 19 give 10 rows; with 57 lines the first row
    // becomes 47, so rows 47 to 56 fill the view; with fewer lines than rows it is 0.
    const size_t first = count > static_cast<size_t>(std::max(rows, 1)) ? count - std::max(rows, 1) : 0;
    if (GetVisibleRowsBegin() != first)
        ScrollToRow(first);
}

void LogWindow::Clear()
{
    wxItemContainer::Clear();
}

const LogClientData* LogWindow::GetRecord(unsigned int n) const
{
    // Out of range gives null; OnDrawItem then draws in the info colour.
    if (n >= m_records.size())
        return nullptr;
    return static_cast<const LogClientData*>(m_records[n]);
}

bool LogWindow::GotoSelectedLine()
{
    const int row = GetSelection();
    if (row == wxNOT_FOUND || static_cast<unsigned>(row) >= GetCount())
        return false;
    auto* record = static_cast<LogClientData*>(m_records[row]);
    // Rows without a line number (0 or less), without a record or without a page send nothing.
    if (!record || record->GetLine() <= 0 || !m_page)
        return false;
    // Handled before this returns, while the record is certainly alive: a
    // queued command could find it deleted by a job that cleared the list.
    wxCommandEvent command(wxEVT_MENU, ID_EDIT_GOTO_LINE);
    command.SetEventObject(this);
    command.SetClientObject(record);
    m_page->HandleWindowEvent(command);
    // Detached before the event goes out of scope, so it keeps no pointer to the record.
    command.SetClientObject(nullptr);
    return true;
}

unsigned int LogWindow::GetCount() const
{
    return static_cast<unsigned int>(m_strings.size());
}

wxString LogWindow::GetString(unsigned int n) const
{
    wxCHECK_MSG(n < m_strings.size(), wxString(), "invalid index in LogWindow::GetString");
    return m_strings[n];
}

void LogWindow::SetString(unsigned int n, const wxString& s)
{
    wxCHECK_RET(n < m_strings.size(), "invalid index in LogWindow::SetString");
    m_strings[n] = s;
    // Repaints only the changed row.
    RefreshRow(n);
}

int LogWindow::GetSelection() const
{
    return wxVListBox::GetSelection();
}

void LogWindow::SetSelection(int n)
{
    wxVListBox::SetSelection(n);
}

void LogWindow::SetScrollbar(int orient, int pos, int thumb, int range, bool refresh)
{
    if (orient == wxVERTICAL && m_scrollBar) {
        // The native bar is zeroed; the themed bar gets the values, with its page size equal to
        // the thumb.
        wxVListBox::SetScrollbar(orient, 0, 0, 0, refresh);
        m_scrollBar->SetScrollbar(pos, thumb, range, thumb, refresh);
        return;
    }
    wxVListBox::SetScrollbar(orient, pos, thumb, range, refresh);
}

void LogWindow::SetScrollPos(int orient, int pos, bool refresh)
{
    if (orient == wxVERTICAL && m_scrollBar) {
        // The native bar is left at zero; only the themed thumb moves.
        m_scrollBar->SetThumbPosition(pos);
        return;
    }
    wxVListBox::SetScrollPos(orient, pos, refresh);
}

void LogWindow::SyncScrollBar()
{
    if (!m_scrollBar)
        return;
    const size_t first = GetVisibleRowsBegin();
    // Counted in rows: with rows 10 to 19 visible of 57, the bar gets position 10, thumb 10, range
    // 57.
    const size_t visible = GetVisibleRowsEnd() - first;
    m_scrollBar->SetScrollbar(static_cast<int>(first), static_cast<int>(visible), static_cast<int>(GetItemCount()),
                              static_cast<int>(visible));
}

void LogWindow::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const
{
    if (n >= m_strings.size())
        return;
    const LogClientData* record = GetRecord(static_cast<unsigned>(n));
    const int kind = record ? record->GetKind() : Interpreter::LOG_INFO;
    // Any kind other than warning or error, info included, is drawn in the info colour.
    const char* key = kind == Interpreter::LOG_WARNING ? "msg_log_warning"
                      : kind == Interpreter::LOG_ERROR ? "msg_log_error"
                                                       : "msg_log_info";
    dc.SetFont(GetFont());
    // On the selection background the kind's colour may be unreadable.
    dc.SetTextForeground(ThemeColour(IsSelected(n) ? "highlight_txt" : key));
    dc.DrawLabel(m_strings[n], rect, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
}

wxCoord LogWindow::OnMeasureItem(size_t WXUNUSED(n)) const
{
    return m_rowHeight;
}

wxCoord LogWindow::EstimateTotalHeight() const
{
    return m_rowHeight * static_cast<wxCoord>(GetItemCount());
}

int LogWindow::DoInsertItems(const wxArrayStringsAdapter& items, unsigned int pos, void** clientData,
                             wxClientDataType type)
{
    const unsigned int count = static_cast<unsigned int>(items.GetCount());
    // Empty slots are opened at pos in both vectors first, so AssignNewItemClientData can store
    // each record through DoSetItemClientData at its final index.
    m_strings.insert(m_strings.begin() + pos, count, wxString());
    m_records.insert(m_records.begin() + pos, count, nullptr);
    for (unsigned int i = 0; i < count; ++i) {
        m_strings[pos + i] = items[i];
        AssignNewItemClientData(pos + i, clientData, i, type);
    }
    SetItemCount(m_strings.size());
    // The index of the last inserted row: pos 5 with 3 items gives 7.
    return static_cast<int>(pos + count - 1);
}

void LogWindow::DoClear()
{
    wxASSERT_MSG(m_strings.size() == m_records.size(), "LogWindow::DoClear");
    m_strings.clear();
    m_records.clear();
    // Tells wxVListBox there are no rows left.
    SetItemCount(0);
}

void LogWindow::DoDeleteOneItem(unsigned int n)
{
    wxCHECK_RET(n < m_strings.size(), "invalid index in LogWindow::Delete");
    m_strings.erase(m_strings.begin() + n);
    m_records.erase(m_records.begin() + n);
    SetItemCount(m_strings.size());
}

void LogWindow::DoSetItemClientData(unsigned int n, void* clientData)
{
    wxCHECK_RET(n < m_records.size(), "invalid index in LogWindow::SetClientData");
    m_records[n] = clientData;
}

void* LogWindow::DoGetItemClientData(unsigned int n) const
{
    wxCHECK_MSG(n < m_records.size(), nullptr, "invalid index in LogWindow::GetClientData");
    return m_records[n];
}

void LogWindow::OnDoubleClick(wxCommandEvent& WXUNUSED(event))
{
    GotoSelectedLine();
}

void LogWindow::OnKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_RETURN)
        GotoSelectedLine();
    // Skipped so the list's own keyboard handling still runs, Enter included.
    event.Skip();
}

void LogWindow::OnMotion(wxMouseEvent& event)
{
    // Skipped first so the default motion handling runs whatever the tip does.
    event.Skip();
    const int row = VirtualHitTest(event.GetPosition().y);
    wxString tip;
    if (row != wxNOT_FOUND && static_cast<size_t>(row) < m_strings.size()) {
        wxClientDC dc(this);
        dc.SetFont(GetFont());
        // Tips only rows whose text is wider than the list's client area.
        if (dc.GetTextExtent(m_strings[row]).GetWidth() > GetClientSize().GetWidth())
            tip = m_strings[row];
    }
    if (tip.empty())
        UnsetToolTip();
    else if (GetToolTipText() != tip)
        SetToolTip(tip);
}

void LogWindow::OnBarScroll(wxScrollEvent& event)
{
    if (event.GetOrientation() == wxVERTICAL)
        ScrollToRow(event.GetPosition());
}
