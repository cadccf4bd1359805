/*
 * The program's text editor, built on the editing component: it takes its look from the common
 * preferences and theme colours, and routes the edit menu's commands, the find dialog, the context
 * menu and Tab itself. File types with a program colourer are coloured here rather than by the
 * component. The style-needed event colours in order from the last styled line.
 * ColourShownLinesAhead colours a screen that was jumped to at once, from a style carried forward
 * and cached in m_carriedPos and m_carriedStyle; any edit before that position drops the cache.
 * Changes of the modified or not-on-disk state go to the top-level frame only when the combined
 * state flips.
 */
#include "editor/edit.h"

#include <algorithm>
#include <string>
#include <vector>

#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/numdlg.h>

#include "art/themecolour.h"
#include "codedesc/icodedescription.h"
#include "commands/appevents.h"
#include "commands/commandids.h"
#include "context/appcontext.h"
#include "controls/flattipwindow.h"
#include "controls/messagebox.h"
#include "editor/documentloader.h"
#include "lexers/lexermodule.h"
#include "output/logclientdata.h"
#include "prefs/configdata.h"
#include "prefs/preferences.h"

namespace {

// Style numbers of the editing component used directly.
enum {
    // The component's own numbers are kept beside each name; LAST_REFONTED_STYLE bounds the loop
    // in SetFileType that gives styles 0 to 38 the default face.
    STYLE_DEFAULT = wxSTC_STYLE_DEFAULT,          // 32
    STYLE_LINE_NUMBER = wxSTC_STYLE_LINENUMBER,   // 33
    STYLE_INDENT_GUIDE = wxSTC_STYLE_INDENTGUIDE, // 37
    LAST_REFONTED_STYLE = 38,
};

// Each face name is taken from a 10-point font of its family, so the toolkit's choice for the
// platform is used.
wxString DefaultFaceName()
{
    return wxFont(wxFontInfo(10).Family(wxFONTFAMILY_DEFAULT)).GetFaceName();
}

wxString ModernFaceName()
{
    return wxFont(wxFontInfo(10).Family(wxFONTFAMILY_MODERN)).GetFaceName();
}

// A colour as the style files write it ("BLACK", "#55aadd"); invalid when
// the toolkit's parser does not know it.
wxColour ParseColour(const wxString& text)
{
    wxColour colour;
    // An empty string never reaches Set, so the colour stays invalid and callers skip it after
    // testing IsOk.
    if (!text.empty())
        colour.Set(text);
    return colour;
}

} // namespace

Edit::Edit(wxWindow* parent, const AppContext& context, wxWindowID id)
    : wxStyledTextCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                       wxVSCROLL | wxHSCROLL | wxCLIP_CHILDREN | wxBORDER_NONE, "stcwindow"),
      m_context(context)
{
    // wxFR_DOWN is the search direction when no configuration exists; when one does, the saved
    // flags, find text and replacement replace it.
    m_findData.SetFlags(wxFR_DOWN);
    ConfigData* config = m_context.Config();
    wxASSERT_MSG(config, "config");
    if (config) {
        const FindSettings& find = config->GetFindSettings();
        m_findData.SetFlags(find.flags);
        m_findData.SetFindString(find.findText);
        m_findData.SetReplaceString(find.replaceText);
    }
    // Events are bound before the preferences are applied; ApplyPreferences ends by applying the
    // file type again when one is already set.
    BindEvents();
    ApplyPreferences();
}

const CommonPrefs& Edit::Common() const
{
    // A default-built CommonPrefs stands in when the context has no preferences, so the returned
    // reference outlives the call either way.
    static const CommonPrefs builtin;
    const Preferences* prefs = m_context.Prefs();
    return prefs ? prefs->Common() : builtin;
}

Edit::~Edit()
{
    CancelLoad();
    CloseTip();
    if (m_findDialog)
        m_findDialog->Destroy();
}

void Edit::BindEvents()
{
    // Ids that OnCommand switches on; any id it does not handle reaches its default branch and is
    // skipped on.
    static const int kCommands[] = {
        wxID_UNDO,
        wxID_REDO,
        wxID_CUT,
        wxID_COPY,
        wxID_PASTE,
        wxID_CLEAR,
        wxID_FIND,
        wxID_SELECTALL,
        ID_EDIT_INDENT_INCREASE,
        ID_EDIT_INDENT_REDUCE,
        ID_EDIT_FIND_NEXT,
        ID_EDIT_REPLACE,
        ID_EDIT_REPLACE_AGAIN,
        ID_EDIT_LOWER_CASE,
        ID_EDIT_UPPER_CASE,
        ID_EDIT_GOTO_LINE_ASK,
    };
    for (const int command : kCommands)
        Bind(wxEVT_MENU, &Edit::OnCommand, this, command);
    // Open include and go to line need data of their own (the name under the caret, the output
    // pane's line), so they have separate handlers.
    Bind(wxEVT_MENU, &Edit::OnOpenInclude, this, ID_EDIT_OPEN_INCLUDE);
    Bind(wxEVT_MENU, &Edit::OnGotoLine, this, ID_EDIT_GOTO_LINE);
    Bind(wxEVT_CONTEXT_MENU, &Edit::OnContextMenu, this);
    Bind(wxEVT_FIND, &Edit::OnFindDialog, this);
    Bind(wxEVT_FIND_NEXT, &Edit::OnFindDialog, this);
    Bind(wxEVT_FIND_REPLACE, &Edit::OnFindDialog, this);
    Bind(wxEVT_FIND_REPLACE_ALL, &Edit::OnFindDialog, this);
    Bind(wxEVT_FIND_CLOSE, &Edit::OnFindDialog, this);
    Bind(wxEVT_STC_CHARADDED, &Edit::OnCharAdded, this);
    Bind(wxEVT_STC_MODIFIED, &Edit::OnModified, this);
    Bind(wxEVT_STC_STYLENEEDED, &Edit::OnStyleNeeded, this);
    Bind(wxEVT_STC_DWELLSTART, &Edit::OnDwellStart, this);
    Bind(wxEVT_STC_DWELLEND, &Edit::OnDwellEnd, this);
    Bind(wxEVT_KEY_DOWN, &Edit::OnKeyDown, this);
    Bind(EVT_DOCUMENT_LOADED, &Edit::OnDocumentLoaded, this);
}

void Edit::ApplyPreferences()
{
    const CommonPrefs& prefs = Common();

    SetViewEOL(prefs.displayEOL);
    SetIndentationGuides(prefs.indentGuide ? wxSTC_IV_LOOKBOTH : wxSTC_IV_NONE);
    SetEdgeMode(prefs.longLineOn ? wxSTC_EDGE_LINE : wxSTC_EDGE_NONE);
    SetViewWhiteSpace(prefs.whiteSpace ? wxSTC_WS_VISIBLEALWAYS : wxSTC_WS_INVISIBLE);
    SetOvertype(prefs.overType);
    SetWrapMode(prefs.wrapMode ? wxSTC_WRAP_WORD : wxSTC_WRAP_NONE);

    // The default style is set first; SetFileType's StyleClearAll later copies it to every style.
    StyleSetFontAttr(STYLE_DEFAULT, 10, ModernFaceName(), false, false, false);
    const wxColour text = ThemeColour("window_txt");
    const wxColour window = ThemeColour("window");
    const wxColour lineNumberText = ThemeColour("linenumber_txt");
    const wxColour lineNumber = ThemeColour("linenumber");
    // Each theme colour is applied only when the theme defines it; otherwise the component's
    // current colour stays.
    if (text.IsOk())
        StyleSetForeground(STYLE_DEFAULT, text);
    if (window.IsOk())
        StyleSetBackground(STYLE_DEFAULT, window);
    if (lineNumberText.IsOk()) {
        StyleSetForeground(STYLE_LINE_NUMBER, lineNumberText);
        StyleSetForeground(STYLE_INDENT_GUIDE, lineNumberText);
    }
    if (lineNumber.IsOk())
        StyleSetBackground(STYLE_LINE_NUMBER, lineNumber);

    SetEdgeColumn(80);
    // The line-number width is measured for the current line count; UpdateLineNumberWidth keeps it
    // in step as lines are added.
    m_lineNumberWidth = LineNumberWidth();
    m_foldingWidth = 16;

    // Slop and strict policies with a zone of 1 keep the caret and revealed lines off the very
    // edge of the view.
    SetVisiblePolicy(wxSTC_VISIBLE_SLOP | wxSTC_VISIBLE_STRICT, 1);
    SetXCaretPolicy(wxSTC_CARET_SLOP | wxSTC_CARET_STRICT | wxSTC_CARET_EVEN, 1);
    SetYCaretPolicy(wxSTC_CARET_SLOP | wxSTC_CARET_STRICT | wxSTC_CARET_EVEN, 1);

    AnnotationSetVisible(wxSTC_ANNOTATION_BOXED);
    // The key-down handler indents on Tab, for the frame's "Indent increase"
    // item cannot take the key on every toolkit.
    CmdKeyClear(wxSTC_KEY_TAB, 0);
    SetLayoutCache(wxSTC_CACHE_PAGE);
    // The text up to the lines shown is coloured in short slices between
    // events, not all at once when the view jumps far ahead; the lines
    // shown are coloured at once (ColourShownLinesAhead).
    SetIdleStyling(wxSTC_IDLESTYLING_TOVISIBLE);
    UsePopUp(wxSTC_POPUP_NEVER);

    const wxColour calltip = ThemeColour("calltip");
    const wxColour calltipText = ThemeColour("calltip_txt");
    const wxColour highlight = ThemeColour("highlight");
    if (calltip.IsOk())
        CallTipSetBackground(calltip);
    if (calltipText.IsOk())
        CallTipSetForeground(calltipText);
    if (text.IsOk())
        SetCaretForeground(text);
    if (highlight.IsOk())
        SetSelBackground(true, highlight);
    // The simulated line: a background of the simulation's accent, faint
    // over the window's, unlike the selection's.
    const wxColour accent = ThemeColour("slider_shaft_colored");
    // mix weighs the window's component at seven tenths and the accent's at three: a window red of
    // 255 with an accent red of 0 gives (7*255 + 3*0) / 10 = 178.
    if (accent.IsOk() && window.IsOk()) {
        const auto mix = [](unsigned char a, unsigned char b) {
            return static_cast<unsigned char>((7 * a + 3 * b) / 10);
        };
        MarkerDefine(SIMULATED_LINE_MARKER, wxSTC_MARK_BACKGROUND, accent,
                     wxColour(mix(window.Red(), accent.Red()), mix(window.Green(), accent.Green()),
                              mix(window.Blue(), accent.Blue())));
    }

    // The pointer must rest for 1000 milliseconds before the dwell events fire.
    SetMouseDwellTime(1000);
    SetUseHorizontalScrollBar(prefs.visibleHSB);
    ApplyDocumentSettings();
    // The scroll width starts at 100 pixels and, with tracking on, grows as wider lines are drawn.
    SetScrollWidth(100);
    SetScrollWidthTracking(true);

    Preferences* preferences = m_context.Prefs();
    // The file type is looked up again by kind, so the preferences' current record is used, with
    // its styles loaded before they are applied.
    if (m_fileType && preferences) {
        FileTypeInfo& type = preferences->FileTypeForKind(m_fileType->kind);
        preferences->EnsureStylesLoaded(type);
        SetFileType(type);
    }
}

void Edit::ApplyDocumentSettings()
{
    const CommonPrefs& prefs = Common();
    // The text stays read-only while a document is loading, whatever the preference says.
    SetReadOnly(prefs.readOnly || IsLoading());
    SetUseTabs(false);
    SetTabIndents(true);
    SetBackSpaceUnIndents(true);
    SetTabWidth(prefs.tabWidth);
    SetIndent(prefs.indent ? prefs.tabWidth : 0);
}

bool Edit::SetFileType(FileTypeInfo& type)
{
    // StyleClearAll copies the default style to every style first, so styles the file type does
    // not list keep the default look.
    StyleClearAll();
    m_fileType = &type;
    m_lexer = FindLexerModule(type.lexer);
    // The program's own colourers run in the style-needed event.
    SetLexer(m_lexer ? wxSTC_LEX_CONTAINER : type.lexer);
    if (type.kind == FILETYPE_JSON)
        SetProperty("lexer.json.allow.comments", "1");

    const wxColour text = ThemeColour("window_txt");
    const wxColour window = ThemeColour("window");
    const wxColour lineNumberText = ThemeColour("linenumber_txt");
    const wxColour lineNumber = ThemeColour("linenumber");

    SetMarginType(m_lineNumberMargin, wxSTC_MARGIN_NUMBER);
    if (lineNumberText.IsOk())
        StyleSetForeground(STYLE_LINE_NUMBER, lineNumberText);
    if (lineNumber.IsOk())
        StyleSetBackground(STYLE_LINE_NUMBER, lineNumber);
    // The margin is hidden and measured again after the styles were reset; it is shown again only
    // while line numbers are on.
    SetMarginWidth(m_lineNumberMargin, 0);
    m_lineNumberWidth = LineNumberWidth();
    if (Common().lineNumber)
        SetMarginWidth(m_lineNumberMargin, m_lineNumberWidth);

    const wxString defaultFace = DefaultFaceName();
    // Styles 0 to 38, the component's predefined ones among them, get the 10-point default face in
    // the CP1251 character set before the file type's own fonts are applied.
    for (int style = 0; style <= LAST_REFONTED_STYLE; ++style)
        StyleSetFontAttr(style, 10, defaultFace, false, false, false, wxFONTENCODING_CP1251);
    for (const int style : {int(STYLE_DEFAULT), int(STYLE_INDENT_GUIDE)}) {
        if (text.IsOk())
            StyleSetForeground(style, text);
        if (window.IsOk())
            StyleSetBackground(style, window);
    }

    // Keyword sets are numbered in the order their styles appear: if the first and third listed
    // styles carry keywords, they become sets 0 and 1.
    m_keywords = KeywordSets();
    if (Common().syntax) {
        int keywordSet = 0;
        for (const StyleInfo& info : type.styles) {
            const int n = info.styleNumber;
            // A style number of -1 marks an entry with no component style; it is skipped entirely.
            if (n == -1)
                continue;
            StyleSetFontAttr(n, info.fontsize, info.fontname.empty() ? defaultFace : info.fontname, info.bold,
                             info.italic, false, wxFONTENCODING_CP1251);
            const wxColour fore = ParseColour(info.fclr);
            const wxColour back = ParseColour(info.bclr);
            if (fore.IsOk())
                StyleSetForeground(n, fore);
            if (back.IsOk())
                StyleSetBackground(n, back);
            StyleSetVisible(n, true);
            StyleSetCase(n, info.letterCase);
            if (info.keywords) {
                SetKeyWords(keywordSet, info.keywords);
                m_keywords.Set(keywordSet, info.keywords);
                ++keywordSet;
            }
        }
    }

    SetMarginType(m_foldingMargin, wxSTC_MARGIN_SYMBOL);
    // The folding margin is a symbol margin, kept hidden and deaf to clicks.
    SetMarginWidth(m_foldingMargin, 0);
    SetMarginSensitive(m_foldingMargin, false);

    // New keyword lists and styles: the text is coloured again as it comes
    // into view (a long program is never coloured all at once).
    m_carriedPos = -1;
    StartStyling(0);
    Refresh(false);
    return true;
}

bool Edit::IsModifiedWritable() const
{
    // A page counts as changed when it was edited or has never been saved to disk, but never while
    // it is read-only.
    return (IsModified() || m_notOnDisk) && !GetReadOnly();
}

int Edit::ShowMessage(const wxString& text, const wxString& caption, long style)
{
    return ShowMessageBox(text, caption, style, this);
}

int Edit::AskLineNumber(int current, int last)
{
    // An installed hook, as tests install, answers in place of the dialog.
    if (LineNumberQueryHook::Current())
        return LineNumberQueryHook::Current()(current, last);
    // wxGetNumberFromUser returns -1 on cancel, which the caller treats as no line.
    const long line = wxGetNumberFromUser(wxString::Format(_("Line number (1 - %d):"), last), wxString(),
                                          _("Go to line"), current, 1, last, this);
    return static_cast<int>(line);
}

void Edit::OnCommand(wxCommandEvent& event)
{
    // A selection exists only when its end lies past its start, so Cut and Copy do nothing on a
    // bare caret.
    const bool hasSelection = GetSelectionEnd() > GetSelectionStart();
    switch (event.GetId()) {
    case wxID_UNDO:
        if (CanUndo())
            Undo();
        break;
    case wxID_REDO:
        if (CanRedo())
            Redo();
        break;
    case wxID_CUT:
        if (!GetReadOnly() && hasSelection)
            Cut();
        break;
    case wxID_COPY:
        if (hasSelection)
            Copy();
        break;
    case wxID_PASTE:
        if (CanPaste())
            Paste();
        break;
    case wxID_CLEAR:
        if (!GetReadOnly())
            Clear();
        break;
    case wxID_FIND:
        ToggleFindDialog(false);
        break;
    case ID_EDIT_REPLACE:
        ToggleFindDialog(true);
        break;
    case wxID_SELECTALL:
        SetSelection(0, GetTextLength());
        break;
    case ID_EDIT_INDENT_INCREASE:
        CmdKeyExecute(wxSTC_CMD_TAB);
        break;
    case ID_EDIT_INDENT_REDUCE:
        CmdKeyExecute(wxSTC_CMD_BACKTAB);
        break;
    case ID_EDIT_FIND_NEXT:
        FindNext();
        break;
    case ID_EDIT_REPLACE_AGAIN:
        ReplaceAgain();
        break;
    case ID_EDIT_LOWER_CASE:
        CmdKeyExecute(wxSTC_CMD_LOWERCASE);
        break;
    case ID_EDIT_GOTO_LINE_ASK: {
        // The dialog offers 1-based lines starting from the current one; a positive answer is
        // capped to the line count before the caret moves.
        const int line = AskLineNumber(GetCurrentLine() + 1, GetLineCount());
        if (line > 0)
            GotoLineNumber(std::min(line, GetLineCount()));
        break;
    }
    case ID_EDIT_UPPER_CASE:
        CmdKeyExecute(wxSTC_CMD_UPPERCASE);
        break;
    default:
        event.Skip();
    }
}

void Edit::GotoLineNumber(int lineNumber)
{
    if (lineNumber < 0)
        return;
    GotoLine(lineNumber >= 2 ? lineNumber - 1 : 0);
    SetFocus();
}

void Edit::ShowSimulatedLine(int line)
{
    const int previous = GetSimulatedLine();
    if (line == previous)
        return;
    MarkerDeleteAll(SIMULATED_LINE_MARKER);
    // A line past the end only clears the marker and places no new one.
    if (line >= GetLineCount())
        line = -1;
    if (line >= 0)
        MarkerAdd(line, SIMULATED_LINE_MARKER);
    // Only the view moves; the caret stays where the user put it.
    if (line >= 0)
        EnsureVisibleEnforcePolicy(line);
}

int Edit::GetSimulatedLine()
{
    return MarkerNext(0, 1 << SIMULATED_LINE_MARKER);
}

void Edit::OnGotoLine(wxCommandEvent& event)
{
    // The line comes from the output pane's client data; an event without it fails the check and
    // nothing moves.
    const auto* data = dynamic_cast<const LogClientData*>(event.GetClientObject());
    wxCHECK_RET(data, "go to line without the output pane's line data");
    GotoLineNumber(data->GetLine());
}

void Edit::OnOpenInclude(wxCommandEvent& WXUNUSED(event))
{
    const wxString name = GetIncludeFileName();
    if (name.empty())
        return;
    // The file name goes out as an EVT_OPEN_FILE command from this window and travels up the
    // window's handler chain.
    wxCommandEvent open(EVT_OPEN_FILE, GetId());
    open.SetEventObject(this);
    open.SetString(name);
    ProcessWindowEvent(open);
}

std::unique_ptr<wxMenu> Edit::CreateContextMenu()
{
    auto menu = std::make_unique<wxMenu>();
    // Save is offered only for a modified page, naming the file without its directory.
    if (IsModified()) {
        menu->Append(wxID_SAVE, wxString::Format(_("Save %s"), wxFileName(m_fileName).GetFullName()));
        menu->AppendSeparator();
    }
    const wxString include = GetIncludeFileName();
    if (!include.empty()) {
        menu->Append(ID_EDIT_OPEN_INCLUDE, wxString::Format(_("Open file: \"%s\""), include));
        menu->AppendSeparator();
    }
    menu->Append(wxID_UNDO, _("Undo"));
    menu->AppendSeparator();
    menu->Append(wxID_CUT, _("Cut"));
    menu->Append(wxID_COPY, _("Copy"));
    menu->Append(wxID_PASTE, _("Paste"));
    menu->AppendSeparator();
    menu->Append(wxID_SELECTALL, _("Select All"));
    return menu;
}

void Edit::OnContextMenu(wxContextMenuEvent& event)
{
    std::unique_ptr<wxMenu> menu = CreateContextMenu();
    wxPoint point = event.GetPosition();
    // From the keyboard the event has no position: use the caret's.
    point = point == wxDefaultPosition ? PointFromPosition(GetCurrentPos()) : ScreenToClient(point);
    // A mouse position arrives in screen coordinates and is converted to client ones for
    // PopupMenu.
    PopupMenu(menu.get(), point);
}

void Edit::OnCharAdded(wxStyledTextEvent& event)
{
    // Skipped first, so the component and other handlers still see the character.
    event.Skip();
    const int key = event.GetKey();
    // A code's tip stays while its words are typed on the line.
    if (key == ' ' || key == '\t' || key == '(') {
        ShowTypingTip();
        return;
    }
    // On a new line the previous line's indentation is copied and the caret put after it; the
    // first line and unindented previous lines are left alone.
    if (key != '\n')
        return;
    if (CallTipActive())
        CallTipCancel();
    const int line = GetCurrentLine();
    if (line == 0)
        return;
    const int indentation = GetLineIndentation(line - 1);
    if (indentation == 0)
        return;
    SetLineIndentation(line, indentation);
    GotoPos(GetLineIndentPosition(line));
}

int Edit::LineNumberWidth()
{
    // Room for five digits at least, and for every digit of the last line.
    const int digits = std::max(5, static_cast<int>(std::to_string(GetLineCount()).size()));
    // For 123456 lines that is six digits, the width of "_999999" in the line-number style; any
    // count below 100000 still measures "_99999".
    return TextWidth(STYLE_LINE_NUMBER, "_" + wxString('9', size_t(digits)));
}

void Edit::UpdateLineNumberWidth()
{
    const int width = LineNumberWidth();
    // The margin is set again only when the width really changed, and only while line numbers are
    // shown.
    if (width == m_lineNumberWidth)
        return;
    m_lineNumberWidth = width;
    if (Common().lineNumber)
        SetMarginWidth(m_lineNumberMargin, m_lineNumberWidth);
}

void Edit::OnModified(wxStyledTextEvent& event)
{
    event.Skip();
    // An insertion or deletion before the carried position makes the carried style stale, so it is
    // dropped.
    if ((event.GetModificationType() & (wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT)) &&
        event.GetPosition() < m_carriedPos)
        m_carriedPos = -1;
    // The margin follows the line count even while loading, but no state is announced until the
    // load ends.
    if (event.GetLinesAdded() != 0)
        UpdateLineNumberWidth();
    if (m_loading)
        return;
    AnnounceState();
}

void Edit::SetNotOnDisk(bool notOnDisk)
{
    m_notOnDisk = notOnDisk;
    AnnounceState();
}

void Edit::AnnounceState()
{
    const bool state = IsModifiedWritable();
    // Only a flip of the combined state is sent, so the frame gets one event for each change, not
    // one per keystroke.
    if (state == m_reportedState)
        return;
    m_reportedState = state;
    wxCommandEvent modified(EVT_PAGE_MODIFIED, GetId());
    modified.SetEventObject(this);
    // The event is processed at once by the top-level window's handler.
    if (wxWindow* frame = wxGetTopLevelParent(this))
        frame->GetEventHandler()->ProcessEvent(modified);
}

void Edit::OnStyleNeeded(wxStyledTextEvent& event)
{
    // Colourers start at a line start, carrying on the style before it.
    const int start = PositionFromLine(LineFromPosition(GetEndStyled()));
    // The event's position is where styling must reach; after colouring in order, the lines on
    // screen are coloured too when they lie beyond the styled end.
    ColouriseRange(start, event.GetPosition());
    ColourShownLinesAhead();
}

DocumentText Edit::TextWindow(int start, int end)
{
    // The character at end too: a colourer looks one ahead.
    const int length = GetLength();
    const int stop = std::min(length, end + 1);
    DocumentText text;
    // For start 10 and end 20 in a 15-character text, stop is 15 and chars covers positions 10 to
    // 14; when end lies before start the window is empty.
    text.length = static_cast<size_t>(length);
    text.first = static_cast<size_t>(start);
    text.end = static_cast<size_t>(std::max(start, stop));
    // Only a gap inside the window moves, to its start: the whole text is
    // never made contiguous for a few lines (a move of the whole text for
    // every key typed at the top of a long program).
    text.chars = stop > start ? static_cast<const char*>(GetRangePointer(start, stop - start)) : "";
    return text;
}

void Edit::ColourShownLinesAhead()
{
    // Only program colourers are handled here; the component's built-in lexers colour the text
    // themselves.
    if (!m_lexer)
        return;
    const int endStyled = GetEndStyled();
    const int topLine = GetFirstVisibleLine();
    const int first = PositionFromLine(DocLineFromVisible(topLine));
    if (first <= endStyled)
        return; // the colouring in order is there
    // pastShown is the document line after the last one on screen; when it lies past the text, the
    // range runs to the text's length.
    const int pastShown = DocLineFromVisible(topLine + LinesOnScreen()) + 1;
    const int last = pastShown >= GetLineCount() ? GetLength() : PositionFromLine(pastShown);
    if (last <= first)
        return;

    // The style carried into the first line shown, read from where the
    // colouring (or the last such read) stopped.
    const int colouredLineStart = PositionFromLine(LineFromPosition(endStyled));
    int from = colouredLineStart;
    int before = from > 0 ? GetStyleAt(from - 1) : 0;
    // A cached carry between the coloured line start and the first shown line is reused, so
    // scrolling further on scans only the text in between.
    if (m_carriedPos >= colouredLineStart && m_carriedPos <= first) {
        from = m_carriedPos;
        before = m_carriedStyle;
    }
    const DocumentText doc = TextWindow(from, first);
    // carry is given the text from `from` up to the first shown line and the style before it; its
    // result is cached and also starts the colouring of the shown lines.
    const int carried = m_lexer->carry(doc, static_cast<size_t>(from), static_cast<size_t>(first), before);
    m_carriedPos = first;
    m_carriedStyle = carried;

    // The shown lines are coloured into a buffer and written with SetStyleBytes, which needs
    // StartStyling at their first position.
    std::vector<unsigned char> styles(static_cast<size_t>(last - first), 0);
    m_lexer->colourise(TextWindow(first, last), static_cast<size_t>(first), static_cast<size_t>(last), carried,
                       m_keywords, styles.data());
    StartStyling(first);
    SetStyleBytes(last - first, reinterpret_cast<char*>(styles.data()));
    // The colouring in order goes on from where it was, and colours these
    // lines again, the same, when it gets there.
    StartStyling(endStyled);
}

void Edit::ColouriseRange(int start, int end)
{
    // End is clamped to the text's length; an empty or reversed range colours nothing.
    end = std::min(end, GetLength());
    if (end <= start)
        return;
    std::vector<unsigned char> styles(static_cast<size_t>(end - start), 0);
    // Without a program colourer the range is written with style 0 throughout.
    if (m_lexer) {
        const DocumentText doc = TextWindow(start, end);
        // The style of the character before start is the state the colourer carries on from; at
        // position 0 it is 0.
        const int before = start > 0 ? GetStyleAt(start - 1) : 0;
        m_lexer->colourise(doc, start, end, before, m_keywords, styles.data());
    }
    StartStyling(start);
    SetStyleBytes(end - start, reinterpret_cast<char*>(styles.data()));
}

void Edit::OnKeyDown(wxKeyEvent& event)
{
    // Any key closes an open tip and gives the focus back to the editor.
    if (m_tip) {
        CloseTip();
        SetFocus();
    }
    // GTK takes no menu accelerator on Tab, so the Indent commands never
    // see the key: Tab and Shift+Tab indent and unindent here, as the
    // indentation settings say (a selection of lines moves as a block).
    const int modifiers = event.GetModifiers();
    if (event.GetKeyCode() == WXK_TAB && (modifiers == wxMOD_NONE || modifiers == wxMOD_SHIFT)) {
        // On a read-only page Tab changes nothing, yet the key is still consumed.
        if (!GetReadOnly())
            CmdKeyExecute(modifiers == wxMOD_SHIFT ? wxSTC_CMD_BACKTAB : wxSTC_CMD_TAB);
        return;
    }
    event.Skip();
}
