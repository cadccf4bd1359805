// AppFrame: watching the files of the open documents, so that a change made
// by another program reaches the document's page.
#include <wx/filename.h>
#include <wx/log.h>

#include "editor/edit.h"
#include "frame/appframe.h"
#include "page/filepage.h"

namespace {

constexpr int kDocumentChanges = wxFSW_EVENT_CREATE | wxFSW_EVENT_DELETE | wxFSW_EVENT_RENAME | wxFSW_EVENT_MODIFY;
// Another program's save comes as several events (a new file, a rename, a
// write); the pages look once they are all in.
constexpr int kCheckDelayMs = 150;

} // namespace

void AppFrame::WatchDocumentFolders()
{
    if (!m_documentWatcher)
        return;
    std::set<wxString> wanted;
    for (size_t i = 0; i < m_notebook->GetPageCount(); ++i) {
        const FilePage* page = GetFilePage(int(i));
        const Edit* editor = page ? page->GetEditor() : nullptr;
        if (!editor || editor->IsNewDocument())
            continue;
        const wxString folder = wxFileName(editor->GetFileName()).GetPath();
        if (!folder.empty() && wxFileName::DirExists(folder))
            wanted.insert(folder);
    }

    wxLogNull quiet; // a folder that cannot be watched is looked at before jobs and saves
    for (auto it = m_documentFolders.begin(); it != m_documentFolders.end();) {
        if (wanted.count(*it)) {
            ++it;
            continue;
        }
        m_documentWatcher->Remove(wxFileName::DirName(*it));
        it = m_documentFolders.erase(it);
    }
    for (const wxString& folder : wanted)
        if (!m_documentFolders.count(folder) && m_documentWatcher->Add(wxFileName::DirName(folder), kDocumentChanges))
            m_documentFolders.insert(folder);
}

void AppFrame::OnDocumentFileEvent(wxFileSystemWatcherEvent& event)
{
    const int change = event.GetChangeType();
    if (change & (wxFSW_EVENT_WARNING | wxFSW_EVENT_ERROR)) {
        m_checkAllDocuments = true; // events may have been lost
    } else if (change & kDocumentChanges) {
        m_changedDocuments.insert(event.GetPath().GetFullPath());
        if (change & wxFSW_EVENT_RENAME)
            m_changedDocuments.insert(event.GetNewPath().GetFullPath());
    } else {
        return;
    }
    if (!m_documentCheckTimer.IsRunning())
        m_documentCheckTimer.StartOnce(kCheckDelayMs);
}

void AppFrame::CheckChangedDocuments()
{
    std::set<wxString> changed;
    changed.swap(m_changedDocuments);
    const bool all = m_checkAllDocuments;
    m_checkAllDocuments = false;
    // A page's question runs a modal loop, in which pages may close: each
    // is looked up again by its path.
    std::vector<wxString> paths;
    for (size_t i = 0; i < m_notebook->GetPageCount(); ++i)
        if (FilePage* page = GetFilePage(int(i)))
            if (all || changed.count(page->GetEditor()->GetFileName()))
                paths.push_back(page->GetEditor()->GetFileName());
    for (const wxString& path : paths) {
        const int index = FindPage(path);
        if (FilePage* page = GetFilePage(index))
            page->CheckFileOnDisk();
    }
}
