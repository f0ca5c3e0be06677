#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

/// A one-answer HTTP server on 127.0.0.1 and an ephemeral port, for fetch tests. It answers up to
/// `connections` requests with the same status and body, and stops by itself once it has, or
/// after a few seconds without a client.
class TinyHttpServer {
public:
    /// `delay` passes between reading a request and answering it.
    TinyHttpServer(int status, std::string body, int connections = 1,
                   std::chrono::milliseconds delay = std::chrono::milliseconds(0))
        : status_(status), body_(std::move(body)), connections_(connections), delay_(delay) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 4);
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~TinyHttpServer() {
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }
    TinyHttpServer(const TinyHttpServer&) = delete;
    TinyHttpServer& operator=(const TinyHttpServer&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config.json"; }
    int served() const { return served_.load(); }

    /// A port on 127.0.0.1 where nothing listens (it was free a moment ago).
    static int ClosedPort() {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return ntohs(addr.sin_port);
    }

    /// Where a client connects (the kernel completes the handshake) and never hears anything:
    /// a listening socket that nobody accepts from. Closed with the object.
    class Silent {
    public:
        Silent() {
            fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in addr{};
            addr.sin_family = AF_INET;
            addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
            ::listen(fd_, 8);
            socklen_t len = sizeof addr;
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
            port_ = ntohs(addr.sin_port);
        }
        ~Silent() { ::close(fd_); }
        Silent(const Silent&) = delete;
        Silent& operator=(const Silent&) = delete;
        std::string url(const char* scheme = "http") const {
            return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) + "/config.json";
        }

    private:
        int fd_ = -1;
        int port_ = 0;
    };

private:
    void Serve() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!stop_ && served_ < connections_ && std::chrono::steady_clock::now() < deadline) {
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            ReadRequest(client);
            std::this_thread::sleep_for(delay_);
            std::string response = "HTTP/1.1 " + std::to_string(status_) + " Test\r\nContent-Type: application/json\r\n" +
                                   "Content-Length: " + std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
            size_t sent = 0;
            while (sent < response.size()) {
                ssize_t n = ::send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;  // the client gave up (an oversized answer), which is fine
                sent += static_cast<size_t>(n);
            }
            ::close(client);
            ++served_;
        }
    }

    static void ReadRequest(int client) {
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 2000) <= 0) return;
            ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            request.append(buffer, static_cast<size_t>(n));
        }
    }

    int status_;
    std::string body_;
    int connections_;
    std::chrono::milliseconds delay_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> served_{0};
    std::thread thread_;
};
