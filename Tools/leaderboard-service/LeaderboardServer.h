#pragma once

#include "Tools/leaderboard-service/LeaderboardService.h"
#include "Tools/leaderboard-service/ServiceSettings.h"

#include <condition_variable>
#include <httplib.h>
#include <map>
#include <mutex>
#include <string>

// The service on HTTP/1.1. The library listens and accepts; each connection then runs on a
// thread of its own with our reading and writing: the limits of ServiceSettings on every
// request, each reply in one write with TCP_NODELAY (the library writes a reply's head and body
// apart, and a kept-alive client's delayed ACK then holds the body for 40 ms).
class LeaderboardServer : public httplib::Server
{
public:
    LeaderboardServer(const LeaderboardService& service, ServiceSettings settings);

    // Binds `host` (port 0: any free one) and returns the port, or -1.
    int Bind(const std::string& host, int port);

private:
    bool process_and_close_socket(socket_t sock) override;
    // `proxy`: the peer is a trusted proxy, found once for the connection.
    void Serve(int sock, const std::string& peer, bool proxy);
    // The client a request speaks for: the peer, or the last hop a trusted proxy forwarded.
    static std::string Client(const std::string& peer, bool proxy, const std::string& forwardedFor);
    // Counts a connection from `peer` in; false when it is one too many.
    bool Admit(const std::string& peer, bool proxy);
    void Leave(const std::string& peer);

    const LeaderboardService& service_;
    ServiceSettings settings_;
    std::mutex mutex_;
    std::map<std::string, int> connections_;
    int total_ = 0;
};
