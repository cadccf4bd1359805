// Runs the update query on a thread of its own and hands the result to a
// callback, so that the caller never waits for the network.
#pragma once

#include <functional>
#include <memory>

#include "update/updatequery.h"

class AsyncUpdateQuery {
public:
    // Runs on the query's thread; it must only hand the result on (queue an
    // event, set a promise), never touch windows.
    using Callback = std::function<void(const UpdateResult&)>;

    AsyncUpdateQuery() = default;
    // Cancels a query still running.
    ~AsyncUpdateQuery();

    AsyncUpdateQuery(const AsyncUpdateQuery&) = delete;
    AsyncUpdateQuery& operator=(const AsyncUpdateQuery&) = delete;

    // Starts a query; one still running is cancelled first.
    void Start(const UpdateQueryOptions& options, const wxString& languageCode, Callback callback);
    // Once this returns, the callback of the running query has either
    // finished or will never be called. The thread itself is not waited
    // for: it ends on its own soon after.
    void Cancel();
    // A query was started and its callback has not run yet.
    bool IsRunning() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};
