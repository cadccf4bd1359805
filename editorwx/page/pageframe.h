// What a document page needs from the main frame that holds its notebook.
// The frame implements it; a page finds it as its top-level window.
#pragma once

#include <wx/string.h>

class FilePage;

class PageFrame {
public:
    virtual ~PageFrame() = default;
    // The tab of page index (-1: the current page) shows the file's name,
    // with "*" while the document is modified and writable.
    virtual void UpdatePageTitle(int index) = 0;
    // The file goes to the front of the recent-files history.
    virtual void AddFileToHisotyList(const wxString& file) = 0;
    // Opens the file in a page of its own (reloading it when already open,
    // the new text one undo step of that page); true when the page is shown.
    virtual bool OpenFile(const wxString& path, bool reload) = 0;
    // The page that shows the file, null when none does.
    virtual FilePage* FindFilePage(const wxString& path)
    {
        (void)path;
        return nullptr;
    }
    // A page made for a macro's G-code that the compiler could not make:
    // the page goes (it holds nothing), and the message says why.
    virtual void DiscardMacroPage(FilePage* page, const wxString& message)
    {
        (void)page;
        (void)message;
    }
};
