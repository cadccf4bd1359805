// Edit: loading, saving and inserting files.
#include "editor/edit.h"

#include <algorithm>
#include <cerrno>
#include <string>

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "context/appcontext.h"
#include "editor/documentloader.h"
#include "prefs/apppaths.h"
#include "prefs/preferences.h"
#include "programsource/codepage.h"
#include "textfile/atomicfile.h"

namespace {

// The whole file; false when it cannot be read (the toolkit logs why).
bool ReadBytes(wxFFile& file, std::string& bytes)
{
    const wxFileOffset length = file.Length();
    wxCHECK_MSG(length >= 0, false, "invalid length");
    bytes.assign(static_cast<size_t>(length), '\0');
    return length == 0 || file.Read(&bytes[0], bytes.size()) == bytes.size();
}

// Text with every line end (CR LF, CR or LF) made the document's own.
std::string WithLineEnds(const std::string& text, int eolMode)
{
    const char* eol = eolMode == wxSTC_EOL_CRLF ? "\r\n" : eolMode == wxSTC_EOL_CR ? "\r" : "\n";
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out += eol;
        } else {
            out += c;
        }
    }
    return out;
}

// The whole file, or false with the reason logged.
bool ReadFileBytes(const wxString& file, std::string& bytes)
{
    wxFFile in(file, "rb");
    if (!in.IsOpened())
        return false;
    if (!ReadBytes(in, bytes)) {
        wxLogSysError(_("Read error on file '%s'"), file);
        return false;
    }
    return true;
}

// Below this a file is read at once: it takes no longer than a repaint.
constexpr std::size_t kBackgroundLoadSize = 2u << 20;

} // namespace

wxDEFINE_EVENT(EVT_EDIT_LOADED, wxCommandEvent);

std::size_t Edit::BackgroundLoadSize()
{
    if (BackgroundLoadSizeHook::Current())
        return BackgroundLoadSizeHook::Current()();
    return kBackgroundLoadSize;
}

// The preference "Default 8-bit encoding", else a code page that suits the
// interface language.
std::string Edit::DefaultFileCodePage() const
{
    const Preferences* preferences = m_context.Prefs();
    const AppPaths* paths = m_context.Paths();
    return DefaultCodePage(preferences ? std::string(preferences->Common().default8BitEncoding.utf8_str()) : "",
                           paths ? std::string(paths->GetLanguageCode().utf8_str()) : "");
}

bool Edit::DoLoadFile(const wxString& file, int WXUNUSED(fileType))
{
    std::string bytes;
    if (!ReadFileBytes(file, bytes))
        return false;

    DecodedText decoded = DecodeFileBytes(bytes, DefaultFileCodePage());
    m_encoding = decoded.encoding;
    const std::string& text = decoded.text;

    const size_t lineFeed = text.find('\n');
    if (lineFeed != std::string::npos)
        SetEOLMode(lineFeed > 0 && text[lineFeed - 1] == '\r' ? wxSTC_EOL_CRLF : wxSTC_EOL_LF);

    ReplaceTextForLoad(text);
    return true;
}

void Edit::ReplaceTextForLoad(const std::string& text)
{
    // The toolkit copies the inserted or deleted text into each modification
    // event, as wide characters: seconds for a program of a million lines.
    // Nothing needs those events for a load (the line-number margin is
    // measured after it), so none is asked for while the text is replaced.
    const int mask = GetModEventMask();
    SetModEventMask(0);
    m_loading = true;
    m_carriedPos = -1;
    ClearAll();
    // Raw bytes with their length: a NUL in the file does not cut the text.
    AddTextRaw(text.data(), static_cast<int>(text.size()));
    EmptyUndoBuffer();
    SetSavePoint();
    m_loading = false;
    SetModEventMask(mask);
    UpdateLineNumberWidth();
}

bool Edit::LoadFile(const wxString& name)
{
    if (!name.empty())
        m_fileName = name;
    CancelLoad();
    if (!StartBackgroundLoad(false))
        DoLoadFile(m_fileName, wxTEXT_TYPE_ANY);
    EmptyUndoBuffer();
    SetEmptySelection(0);
    if (Preferences* preferences = m_context.Prefs())
        SetFileType(preferences->FileTypeForName(m_fileName));
    m_reportedState = false;
    m_newDocument = false;
    m_notOnDisk = false;
    RunWaitingChanges();
    return true;
}

void Edit::WhenLoaded(std::function<void()> change)
{
    if (IsLoading())
        m_waitingChanges.push_back(std::move(change));
    else
        change();
}

void Edit::RunWaitingChanges()
{
    if (IsLoading())
        return;
    std::vector<std::function<void()>> changes;
    changes.swap(m_waitingChanges);
    for (const auto& change : changes)
        change();
}

bool Edit::StartBackgroundLoad(bool keepView)
{
    const wxULongLong size = wxFileName::GetSize(m_fileName);
    if (size == wxInvalidSize || size.GetValue() < BackgroundLoadSize())
        return false;
    wxFFile in(m_fileName, "rb");
    if (!in.IsOpened())
        return false;
    m_viewAfterLoad.reset();
    if (keepView)
        m_viewAfterLoad = CurrentViewPlace();

    // The document shown meanwhile: empty, and nothing can be typed into it.
    ReplaceTextForLoad(std::string());
    SetReadOnly(true);
    // Room beyond the text: the first key typed then moves the text within
    // its buffer instead of copying it into a larger one.
    const auto bytes = static_cast<int>(size.GetValue());
    m_loader = std::make_unique<DocumentLoader>(CreateLoader(bytes + bytes / 16 + (64 << 10)), in.fp(), std::nullopt,
                                                DefaultFileCodePage(), this, ++m_loadNumber);
    in.Detach();
    return true;
}

void Edit::CancelLoad()
{
    if (!m_loader)
        return;
    m_loader.reset();
    ApplyDocumentSettings();
}

void Edit::OnDocumentLoaded(wxThreadEvent& event)
{
    if (!m_loader || event.GetInt() != m_loader->Number())
        return; // a load given up since
    const DocumentLoader::Result result = m_loader->Take();
    m_loader.reset();

    if (result.document) {
        const int eolMode = result.eolMode >= 0 ? result.eolMode : GetEOLMode();
        // Everything the component keeps with a document (code page, line
        // ends, tabs, read-only, the undo collection, the colourer and its
        // keywords) is set again on the new one; the view's own settings
        // stay.
        SetDocPointer(result.document);
        m_carriedPos = -1;
        ReleaseDocument(result.document);
        SetCodePage(wxSTC_CP_UTF8);
        SetEOLMode(eolMode);
        SetUndoCollection(true);
        EmptyUndoBuffer();
        SetSavePoint();
        m_encoding = result.encoding;
        ApplyDocumentSettings();
        if (m_fileType)
            SetFileType(*m_fileType);
        UpdateLineNumberWidth();
        if (m_viewAfterLoad) {
            RestoreViewPlace(*m_viewAfterLoad); // a reload
        } else {
            SetEmptySelection(0);
        }
    } else {
        if (result.readFailed) {
            errno = result.readError;
            wxLogSysError(_("Read error on file '%s'"), m_fileName);
        }
        ApplyDocumentSettings();
    }
    RunWaitingChanges();
    AnnounceState();
    wxCommandEvent loaded(EVT_EDIT_LOADED, GetId());
    loaded.SetEventObject(this);
    ProcessWindowEvent(loaded);
}

Edit::ViewPlace Edit::CurrentViewPlace() const
{
    return ViewPlace{GetCurrentPos(), GetAnchor(), GetFirstVisibleLine(), GetXOffset()};
}

void Edit::RestoreViewPlace(const ViewPlace& place)
{
    const int length = GetLength();
    SetSelection(std::min(place.anchor, length), std::min(place.caret, length));
    SetFirstVisibleLine(place.firstLine);
    SetXOffset(place.xOffset);
}

bool Edit::ReloadFile(const FileEncoding* encoding)
{
    CancelLoad();
    if (!encoding && StartBackgroundLoad(true)) {
        m_notOnDisk = false;
        AnnounceState();
        return true;
    }
    std::string bytes;
    if (!ReadFileBytes(m_fileName, bytes))
        return false;
    DecodedText decoded;
    if (encoding) {
        if (!DecodeFileBytesAs(bytes, *encoding, decoded))
            return false;
    } else {
        decoded = DecodeFileBytes(bytes, DefaultFileCodePage());
    }

    const ViewPlace place = CurrentViewPlace();
    m_encoding = decoded.encoding;
    ReplaceTextForLoad(decoded.text);
    RestoreViewPlace(place);
    m_notOnDisk = false;
    RunWaitingChanges();
    AnnounceState();
    return true;
}

bool Edit::ReloadKeepingHistory()
{
    if (IsLoading())
        return ReloadFile();
    std::string bytes;
    if (!ReadFileBytes(m_fileName, bytes))
        return false;
    const DecodedText decoded = DecodeFileBytes(bytes, DefaultFileCodePage());
    const std::string& text = decoded.text;
    const ViewPlace place = CurrentViewPlace();
    m_encoding = decoded.encoding;
    const size_t lineFeed = text.find('\n');
    if (lineFeed != std::string::npos)
        SetEOLMode(lineFeed > 0 && text[lineFeed - 1] == '\r' ? wxSTC_EOL_CRLF : wxSTC_EOL_LF);

    const wxCharBuffer current = GetTextRaw();
    if (std::string_view(current.data(), current.length()) != text) {
        // One undo step brings back the text as it was.
        const bool readOnly = GetReadOnly();
        SetReadOnly(false);
        m_carriedPos = -1;
        BeginUndoAction();
        SetTargetRange(0, GetLength());
        ReplaceTargetRaw(text.data(), static_cast<int>(text.size()));
        EndUndoAction();
        SetReadOnly(readOnly);
        UpdateLineNumberWidth();
    }
    SetSavePoint();
    RestoreViewPlace(place);
    m_notOnDisk = false;
    RunWaitingChanges();
    AnnounceState();
    return true;
}

bool Edit::DoSaveFile(const wxString& file, int WXUNUSED(fileType))
{
    const wxCharBuffer text = GetTextRaw();
    const std::string_view utf8(text.data(), text.length());

    FileEncoding encoding = m_encoding;
    std::string bytes;
    std::size_t failedAt = 0;
    if (!EncodeFileBytes(utf8, encoding, bytes, &failedAt)) {
        // A character the file's encoding cannot hold, such as a Cyrillic
        // letter typed into a Western file: the user chooses between UTF-8
        // and not saving, rather than losing the character.
        const wxString character = wxString::FromUTF8(Utf8CharacterAt(utf8, failedAt));
        const int line = LineFromPosition(static_cast<int>(failedAt)) + 1;
        const int answer =
            ShowMessage(wxString::Format(_("The character \"%s\" on line %d can not be written in %s.\n"
                                           "Save the file in UTF-8 instead?"),
                                         character, line, wxString::FromUTF8(EncodingShownName(encoding))),
                        _("Save file"), wxYES_NO | wxICON_QUESTION);
        if (answer != wxYES) {
            m_saveCancelled = true;
            return false;
        }
        encoding = FileEncoding{TextEncoding::Utf8, false};
        EncodeFileBytes(utf8, encoding, bytes);
    }

    std::string error;
    if (!WriteFileAtomically(std::string(file.fn_str()), bytes, &error)) {
        wxLogError(_("Can not save file '%s'.\n%s"), file, wxString(error));
        return false;
    }
    m_encoding = encoding;
    SetSavePoint();
    return true;
}

bool Edit::SaveFile(const wxString& name)
{
    const wxString target = name.empty() ? m_fileName : name;
    m_saveCancelled = false;
    if (target.empty() || !DoSaveFile(target, wxTEXT_TYPE_ANY))
        return false;
    // Only the save point moves: what was done before the save can still be
    // undone (and redone) after it.
    SetSavePoint();
    m_fileName = target;
    m_reportedState = false;
    m_newDocument = false;
    m_notOnDisk = false;
    return true;
}

void Edit::InsertFileText(const wxString& name, bool atEnd)
{
    std::string bytes;
    {
        wxLogNull quiet; // the message box below says it
        wxFFile in(name, "r");
        if (!in.IsOpened()) {
            ShowMessage(_("Can not open file: "), name, wxOK | wxICON_EXCLAMATION);
            return;
        }
        if (!ReadBytes(in, bytes)) {
            wxString reason = wxSysErrorMsgStr();
            if (reason.empty())
                reason = _("Can not open file");
            ShowMessage(reason, name, wxOK | wxICON_EXCLAMATION);
            return;
        }
    }

    // Decoded like a loaded file, so that the document stays valid text;
    // the text ends at a NUL, and its line ends become the document's.
    std::string text = DecodeFileBytes(bytes).text;
    text.resize(std::min(text.size(), text.find('\0')));
    WhenLoaded([this, text = std::move(text), atEnd] {
        const std::string lines = WithLineEnds(text, GetEOLMode());
        // The caret goes behind the inserted text.
        if (atEnd) {
            AppendTextRaw(lines.data(), static_cast<int>(lines.size()));
            SetEmptySelection(GetLength());
        } else {
            const int caret = GetCurrentPos();
            AddTextRaw(lines.data(), static_cast<int>(lines.size()));
            SetEmptySelection(caret + static_cast<int>(lines.size()));
        }
        EnsureCaretVisible();
    });
}

void Edit::InsertCode(const wxString& code, const wxString& includeFile)
{
    if (!includeFile.empty()) {
        const wxString include = wxString::Format("include(\"%s\");", includeFile);
        if (!HasWholeLine(include)) {
            const int mode = GetEOLMode();
            InsertText(0, include + (mode == wxSTC_EOL_CRLF ? "\r\n" : mode == wxSTC_EOL_CR ? "\r" : "\n"));
        }
    }
    AppendText(code);
    // The caret goes behind the code, at the end.
    SetEmptySelection(GetLength());
    EnsureCaretVisible();
}

bool Edit::HasWholeLine(const wxString& text)
{
    // The same text inside another line (a comment, a longer name) is not
    // the line; the line end may be CR LF.
    const int end = GetLength();
    for (int from = 0; from < end;) {
        const int at = FindText(from, end, text, wxSTC_FIND_MATCHCASE);
        if (at < 0)
            return false;
        const int line = LineFromPosition(at);
        if (at == PositionFromLine(line) && GetLineEndPosition(line) == at + int(text.utf8_string().size()))
            return true;
        from = at + 1;
    }
    return false;
}

wxString Edit::GetIncludeFileName()
{
    wxString line = GetLine(GetCurrentLine());
    while (!line.empty() && (line.Last() == '\n' || line.Last() == '\r'))
        line.RemoveLast();
    if (line.empty() || !line.Contains("include"))
        return wxString();
    const size_t open = line.find('"');
    if (open == wxString::npos)
        return wxString();
    const size_t close = line.find('"', open + 1);
    return line.substr(open + 1, close == wxString::npos ? wxString::npos : close - open - 1);
}
