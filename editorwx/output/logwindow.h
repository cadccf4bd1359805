// The output list of a document page: one line per message of the page's
// jobs, coloured by the message's kind (a selected row in the theme's
// selection text colour); a row cut off at the right shows its whole text
// as a tip. A virtual list box that keeps only
// the texts and their small records and draws the visible rows; its themed
// scroll bar replaces the native one. A double click or Enter on a message
// with a line number sends the go-to-line command (ID_EDIT_GOTO_LINE) to the
// page.
#pragma once

#include <memory>
#include <vector>

#include <wx/ctrlsub.h>
#include <wx/vlbox.h>

#include "output/logclientdata.h"

class FlatScrollBar;

class LogWindow : public wxVListBox, public wxItemContainer {
public:
    // page: receives the go-to-line command; may be null (then nothing is
    // sent).
    LogWindow(wxWindow* parent, wxWindow* page, wxWindowID id = wxID_ANY);
    ~LogWindow() override;

    // The themed bar that shows and drives the list's scrolling (not owned).
    void SetScrollBar(FlatScrollBar* bar);
    FlatScrollBar* GetScrollBar() const { return m_scrollBar; }

    // Adds a line: "Line %d: " when line > 0, " Warning! " or " Error! " by
    // kind, then the text. Kind 5 (a summary with errors) is kept as 2: drawn
    // in the error colour, without the word. repaintNow draws the new state
    // at once instead of at the next paint; the list does not scroll.
    void Append(int kind, const wxString& text, int line, bool repaintNow);
    // Adds lines that arrived together, formatted as Append does. When the
    // newest line was in view (or the list was empty), the list scrolls so
    // that the newest line stays in view.
    void AppendLines(const std::vector<OutputLine>& lines);
    // The text of a line as the list shows it.
    static wxString FormatLine(int kind, const wxString& text, int line);

    // Removes every line with its record.
    void Clear() override;

    const LogClientData* GetRecord(unsigned int n) const;
    int GetRowHeight() const { return m_rowHeight; }

    // Sends the go-to-line command for the selected row when it has a line;
    // true when it was sent.
    bool GotoSelectedLine();

    // Re-reads the selection background "highlight" and repaints.
    void UpdateThemeColor();

    // The item container (count, strings, selection).
    unsigned int GetCount() const override;
    wxString GetString(unsigned int n) const override;
    void SetString(unsigned int n, const wxString& s) override;
    int GetSelection() const override;
    void SetSelection(int n) override;

    // The list's scrolling goes to the themed bar; the native bar stays
    // hidden.
    void SetScrollbar(int orient, int pos, int thumb, int range, bool refresh = true) override;
    void SetScrollPos(int orient, int pos, bool refresh = true) override;

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
    wxCoord OnMeasureItem(size_t n) const override;
    // Every row has the same height: the total is exact and cheap.
    wxCoord EstimateTotalHeight() const override;

    int DoInsertItems(const wxArrayStringsAdapter& items, unsigned int pos, void** clientData,
                      wxClientDataType type) override;
    void DoClear() override;
    void DoDeleteOneItem(unsigned int n) override;
    void DoSetItemClientData(unsigned int n, void* clientData) override;
    void* DoGetItemClientData(unsigned int n) const override;

private:
    void SyncScrollBar();
    void OnDoubleClick(wxCommandEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnBarScroll(wxScrollEvent& event);
    // A row whose text is wider than the list shows it whole as a tip.
    void OnMotion(wxMouseEvent& event);
    void ScrollToNewest();

    wxWindow* m_page;
    FlatScrollBar* m_scrollBar = nullptr;
    std::vector<wxString> m_strings;
    std::vector<void*> m_records; // LogClientData, owned through the item container
    int m_rowHeight = 0;
};
