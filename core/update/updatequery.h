// Asking the update server for the latest version: an HTTP(S) GET of the
// version address with libcurl. Blocking: run it off the GUI thread (see
// AsyncUpdateQuery).
#pragma once

#include <atomic>
#include <cstddef>
#include <string>

#include "update/updatereply.h"

struct UpdateQueryOptions {
    std::string url;                // the full address of the version reply
    int attempts = 4;               // connection attempts before giving up
    int retryDelayMs = 1000;        // wait before each further attempt
    long timeoutMs = 10000;         // limit of one attempt, connection and transfer
    size_t maxReplyBytes = 1 << 20; // a longer reply is a failed request
};

// Fetches the reply and parses it (ParseUpdateReply). An empty address
// gives error NOT_CONFIGURED without any network call. A server that cannot
// be reached after every attempt, a failed transfer, an HTTP error status, a
// reply over the size limit and a cancelled query give error UNREACHABLE.
// cancel, when given, is looked at while the query waits and between
// attempts.
UpdateResult QueryUpdate(const UpdateQueryOptions& options, const wxString& languageCode,
                         const std::atomic<bool>* cancel = nullptr);
