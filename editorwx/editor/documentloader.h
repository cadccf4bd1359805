// Reads a large program file on a thread of its own into a fresh document
// of the editing component: the bytes are read and decoded there and fed to
// the component's own loader in slices, so that the window never waits for
// them. The editor creates the loader on the GUI thread, hands it over with
// the opened file, and takes the finished document in one step when the
// EVT_DOCUMENT_LOADED event arrives. Destroying the loader stops the thread
// and frees whatever it had built.
#pragma once

#include <atomic>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>

#include <wx/event.h>

#include "programsource/textencoding.h"

// Queued to the target when the thread has finished (the event's int is the
// loader's number).
wxDECLARE_EVENT(EVT_DOCUMENT_LOADED, wxThreadEvent);

class DocumentLoader {
public:
    struct Result {
        // The component's document (reference count 1, to be given to the
        // control and released once); null when the load failed.
        void* document = nullptr;
        FileEncoding encoding;
        // The line-end mode of the first line feed (wxSTC_EOL_CRLF or
        // wxSTC_EOL_LF); -1 when the text has none.
        int eolMode = -1;
        // The file could not be read: the system's error code.
        bool readFailed = false;
        int readError = 0;
        // The bytes are not valid in the encoding asked for.
        bool notInEncoding = false;
    };

    // loader: what the control's CreateLoader gave; file: opened for
    // reading, closed by the loader. encoding: the one to read in, or none
    // to detect it (defaultCodePage for unmarked files that are not UTF-8).
    DocumentLoader(void* loader, std::FILE* file, std::optional<FileEncoding> encoding, std::string defaultCodePage,
                   wxEvtHandler* target, int number);
    ~DocumentLoader();

    DocumentLoader(const DocumentLoader&) = delete;
    DocumentLoader& operator=(const DocumentLoader&) = delete;

    int Number() const { return m_number; }
    bool Finished() const { return m_finished; }
    // Once finished: the result, whose document then belongs to the caller.
    Result Take();

private:
    void Run();
    // False when stopped or the component refused the text.
    bool Feed(const std::string& text);

    class ILoader* m_loader;
    std::FILE* m_file;
    std::optional<FileEncoding> m_encoding;
    std::string m_defaultCodePage;
    wxEvtHandler* m_target;
    int m_number;
    Result m_result;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_finished{false};
    std::thread m_thread;
};
