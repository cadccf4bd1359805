/*
 * Fetches the update server's reply over HTTP(S) with libcurl and hands the body to
 * ParseUpdateReply. QueryUpdate calls FetchOnce again while the result is NO_CONNECTION, and calls
 * Wait between attempts. Each FetchOnce creates and frees its own curl handle. All attempts write
 * into one Transfer, which caps the body size and carries the cancel flag to the progress
 * callback. The body is read as UTF-8, with Latin-1 as the fallback when that gives nothing.
 */
#include "update/updatequery.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

#include <curl/curl.h>

namespace {

// Only NO_CONNECTION makes QueryUpdate try again; OK and FAILED both end the attempts.
enum class Fetch { OK, NO_CONNECTION, FAILED };

struct Transfer {
    std::string body;
    size_t limit = 0;
    bool tooLong = false;
    const std::atomic<bool>* cancel = nullptr;
};

bool Cancelled(const std::atomic<bool>* cancel)
{
    return cancel && cancel->load();
}

size_t OnData(char* data, size_t size, size_t count, void* user)
{
    Transfer& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // The check runs before appending, so body never grows past limit: with the default 1048576
    // limit and 1048000 bytes held, a 1000-byte chunk is refused.
    if (transfer.body.size() + bytes > transfer.limit) {
        transfer.tooLong = true;
        return 0; // ends the transfer with an error
    }
    transfer.body.append(data, bytes);
    return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // A non-zero return makes libcurl abort the transfer, so a cancel is seen during a download
    // and not only between attempts.
    return Cancelled(static_cast<Transfer*>(user)->cancel) ? 1 : 0;
}

void InitCurlOnce()
{
    static std::once_flag once;
    // curl_global_init must run once before any handle and is not thread-safe; call_once gives
    // that when queries start on different threads.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

Fetch FetchOnce(const UpdateQueryOptions& options, Transfer& transfer)
{
    CURL* curl = curl_easy_init();
    if (!curl)
        return Fetch::FAILED;
    curl_slist* headers = curl_slist_append(nullptr, "Content-type: xml");

    curl_easy_setopt(curl, CURLOPT_URL, options.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Keeps libcurl from using signals for its timeouts, which matters because the query runs on a
    // worker thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // An HTTP status of 400 or more then ends as an error, which maps to FAILED, instead of an
    // error page being parsed.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Progress callbacks are off by default; turning them on lets OnProgress check the cancel
    // flag.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);

    const CURLcode code = curl_easy_perform(curl);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);

    // Only resolve and connect failures count as no connection and are retried. An abort from
    // OnData or OnProgress, a timeout or an HTTP error status all fall to FAILED.
    switch (code) {
    case CURLE_OK:
        return Fetch::OK;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        return Fetch::NO_CONNECTION;
    default:
        return Fetch::FAILED;
    }
}

// Sleeps in short steps so that a cancellation ends the wait early.
void Wait(int ms, const std::atomic<bool>* cancel)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!Cancelled(cancel) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

} // namespace

UpdateResult QueryUpdate(const UpdateQueryOptions& options, const wxString& languageCode,
                         const std::atomic<bool>* cancel)
{
    if (options.url.empty()) { // no update server set: no network at all
        UpdateResult none;
        none.error = UpdateResult::NOT_CONFIGURED;
        return none;
    }
    InitCurlOnce();
    UpdateResult failed;
    failed.error = UpdateResult::UNREACHABLE;

    Transfer transfer;
    transfer.limit = options.maxReplyBytes;
    transfer.cancel = cancel;
    Fetch fetched = Fetch::NO_CONNECTION;
    // At least one attempt runs even when attempts is 0 or negative. With the defaults of 4
    // attempts and 1000 ms, an unreachable host costs four attempts and three one-second waits.
    for (int attempt = 0; attempt < std::max(1, options.attempts); ++attempt) {
        if (attempt > 0)
            Wait(options.retryDelayMs, cancel);
        if (Cancelled(cancel))
            return failed;
        // A failed attempt may have left part of a body behind; clearing it keeps the next
        // attempt's body whole.
        transfer.body.clear();
        fetched = FetchOnce(options, transfer);
        if (fetched != Fetch::NO_CONNECTION)
            break;
    }
    // A cancel that arrives after a successful fetch still gives UNREACHABLE.
    if (fetched != Fetch::OK || Cancelled(cancel))
        return failed;

    // FromUTF8 gives an empty string for invalid UTF-8; the next test tells that case apart from a
    // reply that really is empty.
    wxString body = wxString::FromUTF8(transfer.body.data(), transfer.body.size());
    if (body.empty() && !transfer.body.empty()) // not UTF-8: keep what can be read
        body = wxString(transfer.body.data(), wxConvISO8859_1, transfer.body.size());
    return ParseUpdateReply(body, languageCode);
}
