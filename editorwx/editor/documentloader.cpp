#include "editor/documentloader.h"

#include <algorithm>
#include <cerrno>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <wx/stc/stc.h>

wxDEFINE_EVENT(EVT_DOCUMENT_LOADED, wxThreadEvent);

// The editing component's loader, as its CreateLoader hands it out: a
// document not yet shown anywhere, filled from any one thread. Release
// frees it, before or after ConvertToDocument.
class ILoader {
public:
    virtual int Release() = 0;
    virtual int AddData(char* data, int length) = 0;
    virtual void* ConvertToDocument() = 0;

protected:
    ~ILoader() = default;
};

namespace {

// Below the GUI thread, as the page's jobs: typing and painting go first.
constexpr int kLoaderNiceness = 5;

// Between two looks at the stop request.
constexpr std::size_t kReadSlice = 4u << 20;
constexpr std::size_t kFeedSlice = 1u << 20;

} // namespace

DocumentLoader::DocumentLoader(void* loader, std::FILE* file, std::optional<FileEncoding> encoding,
                               std::string defaultCodePage, wxEvtHandler* target, int number)
    : m_loader(static_cast<ILoader*>(loader)), m_file(file), m_encoding(std::move(encoding)),
      m_defaultCodePage(std::move(defaultCodePage)), m_target(target), m_number(number)
{
    m_thread = std::thread([this] { Run(); });
}

DocumentLoader::~DocumentLoader()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    // A document finished but never taken.
    if (m_result.document && m_loader)
        m_loader->Release();
}

DocumentLoader::Result DocumentLoader::Take()
{
    if (m_thread.joinable())
        m_thread.join();
    Result result = m_result;
    m_result.document = nullptr;
    m_loader = nullptr;
    return result;
}

void DocumentLoader::Run()
{
    // On Linux the niceness is the calling thread's own.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kLoaderNiceness);
    std::string bytes;
    bool read = true;
    for (;;) {
        if (m_stop)
            break;
        const std::size_t had = bytes.size();
        bytes.resize(had + kReadSlice);
        const std::size_t got = std::fread(&bytes[had], 1, kReadSlice, m_file);
        bytes.resize(had + got);
        if (got < kReadSlice) {
            if (std::ferror(m_file)) {
                read = false;
                m_result.readFailed = true;
                m_result.readError = errno;
            }
            break;
        }
    }
    std::fclose(m_file);
    m_file = nullptr;

    bool loaded = false;
    if (read && !m_stop) {
        DecodedText decoded;
        if (!m_encoding) {
            decoded = DecodeFileBytes(bytes, m_defaultCodePage);
        } else if (!DecodeFileBytesAs(bytes, *m_encoding, decoded)) {
            m_result.notInEncoding = true;
        }
        std::string().swap(bytes);
        if (!m_result.notInEncoding) {
            m_result.encoding = decoded.encoding;
            const std::string& text = decoded.text;
            const std::size_t lineFeed = text.find('\n');
            if (lineFeed != std::string::npos)
                m_result.eolMode = lineFeed > 0 && text[lineFeed - 1] == '\r' ? wxSTC_EOL_CRLF : wxSTC_EOL_LF;
            loaded = Feed(text);
        }
    }
    if (loaded) {
        m_result.document = m_loader->ConvertToDocument();
    } else {
        m_loader->Release();
        m_loader = nullptr;
    }

    m_finished = true;
    auto* event = new wxThreadEvent(EVT_DOCUMENT_LOADED);
    event->SetInt(m_number);
    wxQueueEvent(m_target, event);
}

bool DocumentLoader::Feed(const std::string& text)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (m_stop)
            return false;
        std::size_t end = std::min(text.size(), pos + kFeedSlice);
        // A slice ends after a line feed where one is near, so that no line
        // end is split.
        if (end < text.size()) {
            const std::size_t lineFeed = text.rfind('\n', end - 1);
            if (lineFeed != std::string::npos && lineFeed >= pos)
                end = lineFeed + 1;
        }
        if (m_loader->AddData(const_cast<char*>(text.data() + pos), static_cast<int>(end - pos)) != 0)
            return false;
        pos = end;
    }
    return true;
}
