// The editor column of a document page: a small toolbar (the document's kind,
// the file's encoding, "Not on disk" when the file is gone and, for G-code
// and GCMC, the "Check", "Convert" and "3D view" buttons), a themed line,
// and the editor with its themed scroll bars. The caret's line and column
// (and the editor's notices) show at the right of the toolbar, or
// "Loading the file..." while the editor reads a large file.
#pragma once

#include <wx/panel.h>

class AppContext;
class Edit;
class FilePage;
class FlatButton;
class FlatScrollBar;
class wxStaticText;
class wxStyledTextEvent;

class EditorPanel : public wxPanel {
public:
    enum {
        ID_KIND_LABEL = 100,
        ID_DRAW3D = 102,
        ID_CONVERT = 103,
        ID_CHECK = 104,
        ID_ENCODING_LABEL = 105,
        ID_DISK_STATE_LABEL = 106,
        ID_POSITION_LABEL = 107,
        ID_NOTICE_LABEL = 108,
    };

    // page: the owner, which runs the toolbar's commands (may be null: the
    // buttons then do nothing). kind: the document kind of a new document
    // (1 G-code, 2 GCMC, 3 JSON, 0 plain text); an existing file (isNew
    // false) is loaded from path and its kind follows from its name.
    // The context outlives the panel.
    EditorPanel(wxWindow* parent, const AppContext& context, FilePage* page, int kind, const wxString& path,
                bool isNew);

    Edit* GetEditor() const { return m_editor; }
    FlatScrollBar* GetVerticalBar() const { return m_vertical; }
    // Null unless the preference "visibleHSB" was on when the panel was made.
    FlatScrollBar* GetHorizontalBar() const { return m_horizontal; }
    // The caret's line and column, at a width that fits the widest of the
    // document, so the buttons left of it never move.
    wxStaticText* GetPositionLabel() const { return m_position; }
    // The editor's last notice (a find that went round the document), in
    // the free room after the kind (cut short to fit); empty when none.
    wxStaticText* GetNoticeLabel() const { return m_notice; }

    // The kind of the editor's file type; 0 for plain text or no type.
    int GetDocumentKind() const;

    // The encoding label shows the editor's encoding, and "Not on disk" is
    // shown while the editor's file is gone.
    void UpdateFileState();

    // Colours "window" and "window_txt" for the panel and its children;
    // flat children take their own themed colours.
    void UpdateThemeColor();

private:
    void OpenDocument(int kind, const wxString& path, bool isNew);
    void BuildLayout();
    wxSizer* BuildToolbar();
    FlatButton* AddToolButton(wxSizer* row, wxWindowID id, const wxString& label, const char* artId);

    void OnToolButton(wxCommandEvent& event);
    void OnEditorUpdate(wxStyledTextEvent& event);
    void OnEditorLoaded(wxCommandEvent& event);
    // "Line 3, Column 7", after a notice of the editor when there is one.
    void ShowCaretPosition(const wxString& notice);

    const AppContext& m_context;
    FilePage* m_page;
    Edit* m_editor = nullptr;
    wxStaticText* m_encodingLabel = nullptr;
    wxStaticText* m_diskStateLabel = nullptr;
    FlatScrollBar* m_vertical = nullptr;
    FlatScrollBar* m_horizontal = nullptr;
    wxStaticText* m_position = nullptr;
    wxStaticText* m_notice = nullptr;
    int m_widestLine = 0; // the line number the position label's width is made for
};
