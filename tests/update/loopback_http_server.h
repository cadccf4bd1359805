// A tiny HTTP server on 127.0.0.1 for tests of the update query: it answers
// every request with one fixed response (or never answers), records the
// request heads, and stops with the test. Header-only so that the GUI tests
// can use it too.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace test_http {

class LoopbackHttpServer {
public:
    enum Mode { ANSWER, NEVER_ANSWER };

    // The socket is bound to port 0 so the system picks a free loopback port, and getsockname
    // reads the chosen port back. The thread starts last, once m_listen and m_port are set,
    // because Serve reads them.
    explicit LoopbackHttpServer(std::string response, Mode mode = ANSWER)
        : m_response(std::move(response)), m_mode(mode)
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        if (m_listen < 0)
            throw std::runtime_error("socket");
        int yes = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        if (::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_listen, 8) != 0) {
            ::close(m_listen);
            throw std::runtime_error("bind/listen");
        }
        socklen_t length = sizeof address;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }

    ~LoopbackHttpServer()
    {
        // Serve sees the flag within one 20 ms poll. The listening socket is closed only after the
        // join, so the thread never polls a closed descriptor.
        m_stop = true;
        m_thread.join();
        ::close(m_listen);
    }

    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const { return m_port; }
    std::string Url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

    std::vector<std::string> Requests() const
    {
        // Returns a copy taken under the lock, because the server thread appends to the list at
        // the same time.
        std::lock_guard<std::mutex> guard(m_lock);
        return m_requests;
    }

    // A complete HTTP/1.1 response with a body.
    static std::string Reply(int status, const std::string& body)
    {
        // Any status other than 200 gets the reason "Error". Content-Length counts the body's
        // bytes, and Connection: close tells the client that the server ends the connection after
        // the reply.
        return "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Error") +
               "\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

    // A loopback port nobody listens on: connections to it are refused.
    static int ClosedPort()
    {
        // Binds to port 0, reads the port that was given and closes the socket, leaving that port
        // without a listener. Another socket could take the port in the meantime.
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(fd);
        return ntohs(address.sin_port);
    }

private:
    void Serve()
    {
        // Connections held in NEVER_ANSWER mode stay open until Serve returns, so the client sees
        // an accepted connection that never replies.
        std::vector<int> held; // connections never answered
        // Bounded: the server never lives longer than a minute.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!m_stop && std::chrono::steady_clock::now() < end) {
            pollfd p{m_listen, POLLIN, 0};
            // The short timeout lets the loop check m_stop and the one-minute limit regularly.
            if (::poll(&p, 1, 20) <= 0)
                continue;
            const int client = ::accept(m_listen, nullptr, nullptr);
            if (client < 0)
                continue;
            // One request is read per connection: only the head up to the blank line. A body is
            // not read.
            std::string head = ReadHead(client);
            {
                std::lock_guard<std::mutex> guard(m_lock);
                m_requests.push_back(head);
            }
            if (m_mode == NEVER_ANSWER) {
                held.push_back(client);
                continue;
            }
            size_t sent = 0;
            // send may write only part of the data, so the loop continues from the last byte sent.
            // MSG_NOSIGNAL turns a closed peer into an error instead of SIGPIPE.
            while (sent < m_response.size()) {
                const ssize_t n = ::send(client, m_response.data() + sent, m_response.size() - sent, MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += size_t(n);
            }
            ::shutdown(client, SHUT_WR);
            ::close(client);
        }
        for (int fd : held)
            ::close(fd);
    }

    std::string ReadHead(int client)
    {
        std::string head;
        char buffer[1024];
        // Reading stops at the blank line that ends the head, at 64 KiB, on stop, after 2 s
        // without data, or when the peer closes.
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536 && !m_stop) {
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 2000) <= 0)
                break;
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            head.append(buffer, size_t(n));
        }
        return head;
    }

    std::string m_response;
    Mode m_mode;
    int m_listen = -1;
    int m_port = 0;
    // Atomic because the test thread writes it while the server thread reads it.
    std::atomic<bool> m_stop{false};
    // Mutable so that the const Requests can lock it.
    mutable std::mutex m_lock;
    std::vector<std::string> m_requests;
    std::thread m_thread;
};

} // namespace test_http
