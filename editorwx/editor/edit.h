// The text editor of one document page: a styled text control that applies
// the preferences and theme colours, colours G-code and GCMC with the
// program's own colourers, loads and saves files in their own encoding,
// finds and replaces, keeps the indentation on Enter, tells the main frame
// when its modified state changes and shows code descriptions in a tip.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/fdrepdlg.h>
#include <wx/stc/stc.h>

#include "lexers/documenttext.h"
#include "lexers/keywordlist.h"
#include "programsource/textencoding.h"

#include "controls/scopedhook.h"

class AppContext;
struct CommonPrefs;
class DocumentLoader;
class FlatTipWindow;
class ICodeDescription;
class wxMenu;
struct FileTypeInfo;
struct LexerModule;

// Answers the editor's "Go to line" question while it lives (tests).
using LineNumberQueryHook = ScopedHook<int(int current, int last), struct LineNumberQueryTag>;
// The size from which a file is read on a thread of its own, while it lives
// (tests).
using BackgroundLoadSizeHook = ScopedHook<std::size_t(), struct BackgroundLoadSizeTag>;

// Sent (to the editor, and on up to its parents) when a file read on a
// thread of its own has become the document, or could not be read.
wxDECLARE_EVENT(EVT_EDIT_LOADED, wxCommandEvent);

class Edit : public wxStyledTextCtrl {
public:
    // The context gives the preferences, the settings (the find flags are
    // kept there) and the data paths; it outlives the editor.
    Edit(wxWindow* parent, const AppContext& context, wxWindowID id = wxID_ANY);
    ~Edit() override;

    // The common preferences and theme colours, then the file type again
    // (reloading its styles).
    void ApplyPreferences();
    // Lexer, margins, fonts, colours and keyword lists of a type. Always true.
    bool SetFileType(FileTypeInfo& type);

    // Reads the file (or the current file name when name is empty), chooses
    // the file type by name and clears the undo history. Always true: a
    // file that cannot be read is reported by the toolkit. A large file is
    // read on a thread of its own: until EVT_EDIT_LOADED the document is
    // empty and read-only, and IsLoading() is true.
    bool LoadFile(const wxString& name);
    bool IsLoading() const { return m_loader != nullptr; }
    // Files of this size (in bytes) and more are read on a thread.
    static std::size_t BackgroundLoadSize();
    // Reads the file again in place: in encoding when given (false, and
    // the document unchanged, when the file is not valid in it), else as a
    // load does (a large file on a thread, see LoadFile). The caret, the
    // selection and the first visible line stay where they were as far as
    // the new text has them. False when the file cannot be read (or, on a
    // thread, opened: a read failing later is reported by the toolkit).
    bool ReloadFile(const FileEncoding* encoding = nullptr);
    // Reads the file again (at once, whatever its size) into the document
    // as one undo step, so that one undo brings back the text as it was;
    // the caret and the view stay, the text is unmodified afterwards. While
    // a load runs it reloads as ReloadFile does. False when the file cannot
    // be read.
    bool ReloadKeepingHistory();
    // Writes the document in the encoding it was read in, replacing the file
    // only when the whole text is on the disk. A character that encoding
    // cannot hold brings a question: save in UTF-8 instead, or not at all
    // (WasSaveCancelled then tells). On success the document is unmodified
    // and takes name (the current file name when empty); on failure it
    // stays modified under its old name. The undo history stays: only the
    // save point moves.
    bool SaveFile(const wxString& name);
    bool WasSaveCancelled() const { return m_saveCancelled; }
    // Modified (or no longer on disk) and not read-only.
    bool IsModifiedWritable() const;
    // The document's file was deleted or renamed by someone else: the text
    // exists only here, so it counts as modified until it is saved or read
    // again.
    void SetNotOnDisk(bool notOnDisk);
    bool IsNotOnDisk() const { return m_notOnDisk; }

    // Runs a change the program makes to the text (a macro's code, a
    // compiler's output) once the load in progress has put the file's text
    // in (at once when none runs): meanwhile the document is empty and
    // read-only, and the change would be lost. Changes wait in order, also
    // through a reload that replaces the load.
    void WhenLoaded(std::function<void()> change);
    // Inserts a file's text at the end, or at the caret, and puts the caret
    // behind it. The file is read at once, the text goes in as WhenLoaded
    // says.
    void InsertFileText(const wxString& name, bool atEnd);
    // Adds include("includeFile"); at the top unless present, then appends
    // code; the caret goes to the end, behind it.
    void InsertCode(const wxString& code, const wxString& includeFile);
    // Whether a line of the document is exactly text (line end aside).
    bool HasWholeLine(const wxString& text);
    // The quoted name on the caret's line when the line holds "include".
    wxString GetIncludeFileName();

    const wxString& GetFileName() const { return m_fileName; }
    // For a new document, which keeps the new-document flag.
    void SetFileName(const wxString& name) { m_fileName = name; }
    bool IsNewDocument() const { return m_newDocument; }
    FileTypeInfo* GetFileType() const { return m_fileType; }
    // The encoding the document is saved in: the one it was read in.
    const FileEncoding& GetFileEncoding() const { return m_encoding; }
    // The encoding the next save writes.
    void SetFileEncoding(const FileEncoding& encoding) { m_encoding = encoding; }

    // Searches from the caret, down or up as the flags say (the toolkit's
    // find flags: down 1, whole word 2, match case 4) and selects the match;
    // past the end of the document it goes on from the other end and leaves
    // a notice saying so.
    void DoFind(int flags, const wxString& text);
    // wxEVT_FIND_REPLACE replaces the match at (or after) the caret and
    // selects the next one; wxEVT_FIND_REPLACE_ALL replaces every match.
    void DoReplace(wxEventType type, int flags, const wxString& find, const wxString& replace);
    // Find next and Replace again: the last search, with the stored settings.
    void FindNext();
    void ReplaceAgain();
    wxFindReplaceDialog* GetFindDialog() const { return m_findDialog; }
    const wxFindReplaceData& GetFindData() const { return m_findData; }
    // A short notice about the last command (a search that went round the
    // end), for the page to show once; empty when there is none.
    wxString TakeNotice()
    {
        wxString notice;
        notice.swap(m_notice);
        return notice;
    }

    // 1-based, as the output pane numbers lines; a negative number does
    // nothing.
    void GotoLineNumber(int lineNumber);

    // The line (0-based) the cutting simulation is on gets a background of
    // its own, scrolled into view; -1 takes it away. The caret and the
    // selection stay the user's.
    void ShowSimulatedLine(int line);
    // The line that background is on, -1 when none.
    int GetSimulatedLine();
    // The marker number of that background.
    static constexpr int SIMULATED_LINE_MARKER = 24;

    // The editor's context menu for the current state.
    std::unique_ptr<wxMenu> CreateContextMenu();

    // Shows the descriptions of the line at pos in a tip at a screen point;
    // false when there is nothing to show.
    bool ShowDescriptionTip(int pos, const wxPoint& screenPoint);
    // The call tip of a code just typed (a G-code word and a blank, a GCMC
    // name and "("), at the caret; false when none applies.
    bool ShowTypingTip();
    FlatTipWindow* GetTipWindow() const { return m_tip; }
    void CloseTip();

protected:
    // Every message box of the editor goes through here.
    virtual int ShowMessage(const wxString& text, const wxString& caption, long style);
    // Asks for a line number from 1 to last (through LineNumberQueryHook
    // when one lives); below 1 when cancelled.
    int AskLineNumber(int current, int last);

    bool DoLoadFile(const wxString& file, int fileType) override;
    bool DoSaveFile(const wxString& file, int fileType) override;

private:
    // The common preferences, or the built-in ones without preferences.
    const CommonPrefs& Common() const;
    // The code page of files that are neither UTF nor recognised.
    std::string DefaultFileCodePage() const;

    void BindEvents();
    // The settings the editing component keeps with the document rather
    // than the view: read-only, tabs and indentation.
    void ApplyDocumentSettings();
    void OnCommand(wxCommandEvent& event);
    void OnGotoLine(wxCommandEvent& event);
    void OnOpenInclude(wxCommandEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnFindDialog(wxFindDialogEvent& event);
    void OnCharAdded(wxStyledTextEvent& event);
    void OnModified(wxStyledTextEvent& event);
    // EVT_PAGE_MODIFIED when the modified-and-writable state changed.
    void AnnounceState();
    void OnStyleNeeded(wxStyledTextEvent& event);
    void OnDwellStart(wxStyledTextEvent& event);
    void OnDwellEnd(wxStyledTextEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    void ToggleFindDialog(bool replace);
    void StoreFindSettings();
    // The last search of any editor, kept in the persistent settings.
    void TakeStoredFindSettings();
    void ColouriseRange(int start, int end);
    // The document's text over [start, end] for a colourer.
    DocumentText TextWindow(int start, int end);
    // Lines shown far below what is coloured (after a jump to the end) are
    // coloured at once with the style carried into them, found by a quick
    // read of the lines between; the colouring in order catches up in idle
    // time.
    void ColourShownLinesAhead();
    // Replaces the whole text with a file's (UTF-8 bytes) as one load: no
    // undo step, no modification event carrying the text.
    void ReplaceTextForLoad(const std::string& text);
    // Starts reading the current file on a thread when it is large; false
    // (nothing done) for a small file or one that cannot be opened.
    // keepView: the caret and the view come back where they are now.
    bool StartBackgroundLoad(bool keepView);
    // The thread's document becomes the editor's.
    void OnDocumentLoaded(wxThreadEvent& event);
    // Stops a load that is still running; the document stays empty.
    void CancelLoad();
    // The changes that waited for a load, once it is over.
    void RunWaitingChanges();
    // The line-number margin's width for the current line count.
    int LineNumberWidth();
    void UpdateLineNumberWidth();
    bool EnsureDescription();

    const AppContext& m_context;
    wxString m_fileName;
    FileTypeInfo* m_fileType = nullptr;
    const LexerModule* m_lexer = nullptr; // the program's own colourer, if any
    KeywordSets m_keywords;
    FileEncoding m_encoding;
    int m_lineNumberMargin = 0;
    int m_lineNumberWidth = 0;
    int m_foldingMargin = 1;
    int m_foldingWidth = 16;
    std::shared_ptr<ICodeDescription> m_description;
    wxFindReplaceDialog* m_findDialog = nullptr;
    wxFindReplaceData m_findData;
    bool m_reportedState = false;
    bool m_newDocument = true;
    bool m_loading = false;
    bool m_saveCancelled = false;
    bool m_notOnDisk = false;
    FlatTipWindow* m_tip = nullptr;
    wxString m_notice;
    // The style carried into the line start m_carriedPos, as the last
    // ColourShownLinesAhead read it; -1 when an edit above made it stale.
    int m_carriedPos = -1;
    int m_carriedStyle = 0;
    std::unique_ptr<DocumentLoader> m_loader;
    struct ViewPlace {
        int caret, anchor, firstLine, xOffset;
    };
    ViewPlace CurrentViewPlace() const;
    // Puts the caret and the view back where they were, as far as the text
    // now has them.
    void RestoreViewPlace(const ViewPlace& place);
    std::optional<ViewPlace> m_viewAfterLoad;            // a reload's caret and view
    std::vector<std::function<void()>> m_waitingChanges; // see WhenLoaded
    int m_loadNumber = 0;
};
