// The update query against a server of the test's own on the loopback
// address (plain HTTP; the program's default address is HTTPS).
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "loopback_http_server.h"
#include "update/appversion.h"
#include "update/asyncupdatequery.h"
#include "update/updatequery.h"

using test_http::LoopbackHttpServer;

namespace {

UpdateQueryOptions Options(const std::string& url)
{
    UpdateQueryOptions options;
    options.url = url;
    // A retry delay of 10 ms keeps the cases that fail, and may retry, short. The timeout of 5 s
    // bounds each query.
    options.retryDelayMs = 10;
    options.timeoutMs = 5000;
    return options;
}

std::string VersionReply(const std::string& xml)
{
    return LoopbackHttpServer::Reply(200, xml);
}

} // namespace

TEST(UpdateQuery, AnswersOfTheServer)
{
    const std::string running = AppVersion::Numbers().utf8_string();
    // next is the running version with the build raised by one, the smallest version that counts
    // as newer.
    const std::string next =
        wxString::Format("%d.%d.%d", AppVersion::kMajor, AppVersion::kMinor, AppVersion::kBuild + 1).utf8_string();
    const struct {
        const char* name;
        std::string response;
        bool newer;
        int error;
        std::string version;
        const char* description;
    } cases[] = {
        {"newer",
         VersionReply("<info><version>" + next +
                      "</version>"
                      "<description><b>Faster</b></description></info>"),
         true, UpdateResult::NONE, next, "<b>Faster</b>"},
        {"same", VersionReply("<version>" + running + "</version><description>x</description>"), false,
         UpdateResult::NONE, running, "x"},
        {"no version", VersionReply("<html><body>Welcome</body></html>"), false, UpdateResult::NO_VERSION, "", ""},
        {"utf-8 text", VersionReply("<version>99.3.0</version><description>Версия</description>"), true,
         UpdateResult::NONE, "99.3.0", "Версия"},
        {"not found", LoopbackHttpServer::Reply(404, "<version>9.9.9</version>"), false, UpdateResult::UNREACHABLE, "",
         ""},
        {"cut short", "HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\n<version>0.2.0</version>", false,
         UpdateResult::UNREACHABLE, "", ""},
    };
    for (const auto& c : cases) {
        // A new server per case, so each query sees only that case's response.
        LoopbackHttpServer server(c.response);
        // The second argument is the language code, used to pick a localized description.
        const UpdateResult r = QueryUpdate(Options(server.Url("/version")), "");
        EXPECT_EQ(r.error, c.error) << c.name;
        EXPECT_EQ(r.newer, c.newer) << c.name;
        EXPECT_EQ(r.version, wxString::FromUTF8(c.version.c_str())) << c.name;
        EXPECT_EQ(r.description, wxString::FromUTF8(c.description)) << c.name;
    }
}

TEST(UpdateQuery, RequestIsAGetOfTheVersionPath)
{
    LoopbackHttpServer server(VersionReply("<version>" + AppVersion::Numbers().utf8_string() + "</version>"));
    QueryUpdate(Options(server.Url("/version")), "");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // rfind with position 0 matches only at the start, so the request line must begin the head.
    EXPECT_EQ(requests[0].rfind("GET /version HTTP/1.1\r\n", 0), 0u) << requests[0];
    EXPECT_NE(requests[0].find("Content-type: xml\r\n"), std::string::npos) << requests[0];
}

TEST(UpdateQuery, UnreachableSilentOrOversizedServerIsError1)
{
    // Nobody listens: every attempt is refused.
    UpdateQueryOptions refused =
        Options("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()) + "/version");
    EXPECT_EQ(QueryUpdate(refused, "").error, UpdateResult::UNREACHABLE);

    // Accepts the connection and never answers: the time limit ends it.
    LoopbackHttpServer silent("", LoopbackHttpServer::NEVER_ANSWER);
    UpdateQueryOptions waiting = Options(silent.Url("/version"));
    // 300 ms ends the wait on the silent server quickly.
    waiting.timeoutMs = 300;
    EXPECT_EQ(QueryUpdate(waiting, "").error, UpdateResult::UNREACHABLE);

    LoopbackHttpServer large(VersionReply("<version>0.2.0</version>" + std::string(5000, ' ')));
    UpdateQueryOptions limited = Options(large.Url("/version"));
    // The reply is about 5000 bytes, over the limit of 1000.
    limited.maxReplyBytes = 1000;
    EXPECT_EQ(QueryUpdate(limited, "").error, UpdateResult::UNREACHABLE);

    // Only http and https are spoken.
    EXPECT_EQ(QueryUpdate(Options("file:///etc/hostname"), "").error, UpdateResult::UNREACHABLE);
}

// No address (no update server set): nothing is asked, and the result says
// so rather than claiming an unreachable server.
TEST(UpdateQuery, EmptyAddressIsNotConfigured)
{
    // An empty URL gives NOT_CONFIGURED, not UNREACHABLE, and leaves newer and version empty.
    const UpdateResult r = QueryUpdate(Options(""), "");
    EXPECT_EQ(r.error, UpdateResult::NOT_CONFIGURED);
    EXPECT_FALSE(r.newer);
    EXPECT_EQ(r.version, "");
}

TEST(UpdateQuery, LocalizedDescriptionFollowsTheLanguageCode)
{
    LoopbackHttpServer server(
        VersionReply("<version>0.2.0</version><description>en</description><descriptionru>ru</descriptionru>"));
    // "ru" takes <descriptionru>; an empty code falls back to <description>.
    EXPECT_EQ(QueryUpdate(Options(server.Url("/version")), "ru").description, "ru");
    EXPECT_EQ(QueryUpdate(Options(server.Url("/version")), "").description, "en");
}

TEST(AsyncUpdateQuery, ResultArrivesOnAnotherThread)
{
    LoopbackHttpServer server(VersionReply("<version>1.0.0</version>"));
    AsyncUpdateQuery query;
    // The promise carries both the result and the id of the thread the callback ran on.
    std::promise<std::pair<UpdateResult, std::thread::id>> reply;
    query.Start(Options(server.Url("/version")), "", [&](const UpdateResult& r) {
        reply.set_value({r, std::this_thread::get_id()});
    });
    auto future = reply.get_future();
    // The wait is bounded at 20 s, so a callback that never comes fails the test instead of
    // hanging it.
    ASSERT_EQ(future.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    const auto got = future.get();
    EXPECT_TRUE(got.first.newer);
    EXPECT_EQ(got.first.version, "1.0.0");
    EXPECT_NE(got.second, std::this_thread::get_id());
    // Once the callback has delivered, the query no longer reports itself running.
    EXPECT_FALSE(query.IsRunning());
}

TEST(AsyncUpdateQuery, CancelledQueryNeverCallsBack)
{
    LoopbackHttpServer silent("", LoopbackHttpServer::NEVER_ANSWER);
    std::atomic<int> calls{0};
    {
        AsyncUpdateQuery query;
        UpdateQueryOptions options = Options(silent.Url("/version"));
        options.timeoutMs = 200;
        // Without a cancel, a timeout of 200 ms would bring a callback well within the sleep
        // below, so the count of 0 shows that both queries were cancelled.
        query.Start(options, "", [&](const UpdateResult&) { ++calls; });
        EXPECT_TRUE(query.IsRunning());
        query.Cancel();
        EXPECT_FALSE(query.IsRunning());

        // A second start replaces the first; the destructor cancels it.
        query.Start(options, "", [&](const UpdateResult&) { ++calls; });
    }
    // Longer than the queries could have lasted.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    // Neither the cancelled query nor the one ended by the destructor called back.
    EXPECT_EQ(calls.load(), 0);
}
