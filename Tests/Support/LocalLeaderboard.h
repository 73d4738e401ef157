#pragma once

#include "Tools/leaderboard-service/LeaderboardServer.h"

#include <chrono>
#include <string>
#include <thread>

// The leaderboard's own server on 127.0.0.1 at a port the system picks, serving on its own
// thread until destroyed.
class LocalLeaderboard
{
public:
    LeaderboardServer server;

    explicit LocalLeaderboard(const LeaderboardService& service, const ServiceSettings& settings = {})
        : server(service, settings)
    {
        port_ = server.Bind("127.0.0.1", 0);
        thread_ = std::thread([this] { server.listen_after_bind(); });
        // Stopping a server whose loop has not begun would not stop it.
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    LocalLeaderboard(const LocalLeaderboard&) = delete;
    LocalLeaderboard& operator=(const LocalLeaderboard&) = delete;
    ~LocalLeaderboard()
    {
        server.stop();
        thread_.join();
    }

    int Port() const { return port_; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    int port_ = 0;
    std::thread thread_;
};
