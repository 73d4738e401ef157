/*
 * Starts redis-server as a child process and returns from the constructor once it answers, so a
 * test can connect straight away. The port is chosen by ClosedPort() before the child exists. The
 * readiness probe and Flush() both go through Send(), which opens a new connection for each
 * command. Destruction sends SIGTERM and then waits for the child to exit.
 */
#pragma once

#include "Tests/Support/LocalServer.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

// A Redis server of the test's own on a free loopback port, nothing saved to disk, stopped when
// destroyed.
class LocalRedis
{
public:
    LocalRedis() : port_(ClosedPort())
    {
        const std::string port = std::to_string(port_);
        const char* argv[] = {"redis-server", "--port", port.c_str(), "--bind", "127.0.0.1", "--save", "",
                              "--appendonly", "no", "--logfile", "/dev/null", nullptr};
        if (::posix_spawnp(&pid_, "redis-server", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
            throw std::runtime_error("redis-server cannot be started (cmake/install-deps.sh installs it)");
        // A refused connection fails at once, so 500 tries 10 ms apart give the server about 5
        // seconds to come up.
        for (int i = 0; i < 500; ++i, std::this_thread::sleep_for(std::chrono::milliseconds(10)))
            if (Send("*1\r\n$4\r\nPING\r\n") == "+PONG\r\n") return;
        throw std::runtime_error("redis-server did not answer on port " + port);
    }
    LocalRedis(const LocalRedis&) = delete;
    LocalRedis& operator=(const LocalRedis&) = delete;
    ~LocalRedis()
    {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }

    int Port() const { return port_; }
    // The framing is one argument of 8 bytes, the length of FLUSHALL; another command needs its
    // own count.
    void Flush() const { Send("*1\r\n$8\r\nFLUSHALL\r\n"); }

private:
    // One command in Redis's own protocol; its first reply line, or "" when nothing answers.
    std::string Send(const std::string& command) const
    {
        const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port_));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        std::string reply;
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
        // that would end the test process.
        if (::connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::send(sock, command.data(), command.size(), MSG_NOSIGNAL) > 0)
        {
            char chunk[256];
            pollfd wait{sock, POLLIN, 0};
            // Waits up to 2 seconds and reads once; a timeout or a closed connection leaves the
            // reply empty, which the constructor takes as not ready yet.
            const ssize_t n = ::poll(&wait, 1, 2000) == 1 ? ::recv(sock, chunk, sizeof chunk, 0) : 0;
            if (n > 0) reply.assign(chunk, static_cast<std::size_t>(n));
        }
        ::close(sock);
        return reply;
    }

    int port_;
    pid_t pid_ = 0;
};
