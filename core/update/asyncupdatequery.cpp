#include "update/asyncupdatequery.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

struct AsyncUpdateQuery::State {
    std::mutex lock;
    std::atomic<bool> cancel{false};
    std::atomic<bool> running{true};
    Callback callback; // guarded by lock; cleared by Cancel
};

AsyncUpdateQuery::~AsyncUpdateQuery()
{
    Cancel();
}

void AsyncUpdateQuery::Start(const UpdateQueryOptions& options, const wxString& languageCode, Callback callback)
{
    Cancel();
    auto state = std::make_shared<State>();
    state->callback = std::move(callback);
    m_state = state;

    // The thread gets its own copies: nothing it reads is shared with the
    // caller's thread.
    const std::string language = languageCode.utf8_string();
    std::thread([state, options, language] {
        const UpdateResult result = QueryUpdate(options, wxString::FromUTF8(language.c_str()), &state->cancel);
        std::lock_guard<std::mutex> guard(state->lock);
        // Finished before the result is handed over: whoever receives it
        // sees no query running any more.
        state->running = false;
        if (state->callback && !state->cancel)
            state->callback(result);
        state->callback = nullptr;
    }).detach();
}

void AsyncUpdateQuery::Cancel()
{
    if (!m_state)
        return;
    {
        std::lock_guard<std::mutex> guard(m_state->lock);
        m_state->cancel = true;
        m_state->callback = nullptr;
        m_state->running = false;
    }
    m_state.reset();
}

bool AsyncUpdateQuery::IsRunning() const
{
    return m_state && m_state->running;
}
