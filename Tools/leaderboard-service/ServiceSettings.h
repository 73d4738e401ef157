#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The service's own limits, from the "leaderboardService" object of the settings file; a member
// left out keeps the value below, each roomy enough that a player never meets it.
struct ServiceSettings
{
    // Peers whose X-Forwarded-For names the client (its last hop); every other peer is the
    // client itself. The page's server of ./play --web runs on loopback.
    std::vector<std::string> trustedProxies = {"127.0.0.1", "::1"};
    int maxRequestLine = 2048;   // bytes of "GET /lb/... HTTP/1.1"
    int maxHeaders = 64;         // header lines of one request
    int maxHeaderBytes = 8192;   // the request line and headers together
    int maxBodyBytes = 1024;     // the requests carry none
    double requestSeconds = 10;  // from a request's first byte to its last
    double idleSeconds = 30;     // a kept-alive connection waiting for its next request
    int connectionsPerClient = 256;
    int connections = 8192;      // across all clients
    // Adds per second a client address and a name may send, and how many at once.
    double addsPerClient = 50;
    int addBurstPerClient = 1000;
    double addsPerName = 1;
    int addBurstPerName = 30;
    long long maxScore = 100000000; // far past the coins of every level a player could finish

    // The settings of `file`; null on a fault, with the file and member in `error`.
    static std::optional<ServiceSettings> Load(const std::filesystem::path& file, std::string& error);
};
