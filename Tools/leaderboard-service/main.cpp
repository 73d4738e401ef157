/*
 * Starts the leaderboard service from its command line and runs it until a signal stops it.
 * Options are parsed first, then the one settings file is loaded twice, for the codes and for the
 * limits. The chosen store feeds the service and the service feeds the server, which is bound
 * before the port is announced or logged. Bad usage exits with 2, a failure while starting or
 * running with 1, and a normal stop with 0.
 */
#include "Scripts/DeploymentSettings.h"
#include "Tools/leaderboard-service/LeaderboardServer.h"
#include "Tools/leaderboard-service/PortOf.h"
#include "Tools/leaderboard-service/RedisLeaderboardStore.h"
#include "Tools/leaderboard-service/SqliteLeaderboardStore.h"

#include <charconv>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <httplib.h>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string_view>
#include <sys/stat.h>

namespace
{
const char* USAGE = "usage: leaderboard-service [--settings FILE] [--host ADDRESS] [--port N] [--db FILE | --store ADDRESS]\n"
                    "                           [--announce FILE]\n"
                    "  --settings  deployment settings with the codes and limits (default: those the game reads)\n"
                    "  --host      the address to listen on (default: 127.0.0.1)\n"
                    "  --port      port; 0 takes a free one (default: the port of url1)\n"
                    "  --db        the scores' SQLite file (default: leaderboard.db in the game's data folder)\n"
                    "  --store     the scores in Redis, shared with other processes: redis://HOST:PORT, or\n"
                    "              sentinel://HOST:PORT[,HOST:PORT...]/NAME to follow the primary NAME\n"
                    "  --announce  once listening, write the settings pointing url1 here to FILE\n";

// A signal handler receives nothing but the signal number, so the server reaches it through this
// pointer.
LeaderboardServer* running = nullptr;

void Stop(int)
{
    if (running) running->stop();
}

// An empty variable counts as unset. With neither XDG_DATA_HOME nor HOME, the folder is relative
// to the working directory.
std::filesystem::path DataFolder()
{
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::filesystem::path(data) / "rail-puzzle";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local/share/rail-puzzle";
}

// The end check refuses trailing text such as "80x". Parsing into an int lets 70000 through to the
// range test, which then refuses it.
bool ParsePort(const std::string& text, int& port)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    return error == std::errc() && end == text.data() + text.size() && port >= 0 && port <= 65535;
}

// The settings file as it is, url1 pointing at this service; only its owner may read it, as it
// carries the write code.
bool Announce(const std::filesystem::path& settings, const std::filesystem::path& file, int port)
{
    nlohmann::json json = nlohmann::json::parse(std::ifstream(settings), nullptr, false);
    const std::string here = "http://127.0.0.1:" + std::to_string(port);
    // Pictures the settings place on the service they name, such as the fallback avatar, follow it.
    const std::string before = json.value("url1", std::string());
    const std::string origin = before.substr(0, before.find('/', before.find("://") + 3));
    for (auto& [name, value] : json.items())
        if (value.is_string() && !origin.empty() && value.get<std::string>().starts_with(origin + "/"))
            value = here + value.get<std::string>().substr(origin.size());
    json["url1"] = here + "/lb/";
    // The partial file sits in the target's own folder, so the rename stays within one directory
    // and replaces an earlier file in one step.
    const std::filesystem::path partial = file.string() + ".partial";
    {
        // Opening leaves the file empty, and the mode is set before any content goes in. The inner
        // scope closes the stream, flushing it, ahead of the rename.
        std::ofstream out(partial, std::ios::trunc);
        if (!out) return false;
        ::chmod(partial.c_str(), 0600);
        out << json.dump(4) << "\n";
        if (!out) return false;
    }
    std::error_code error;
    std::filesystem::rename(partial, file, error); // whoever waits for the file sees it whole
    return !error;
}
} // namespace

int main(int argc, char** argv)
{
    std::filesystem::path settingsFile = DeploymentSettings::File();
    std::filesystem::path db = DataFolder() / "leaderboard.db";
    std::filesystem::path announce;
    std::string host = "127.0.0.1";
    std::string storeAddress;
    // Negative means no --port was given, which 0 cannot express because it asks for a free port.
    int port = -1;
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view arg = argv[i];
        // Each option other than help takes a value, so a last argument standing alone gets the
        // usage text and exit code 2.
        if (arg == "--help" || arg == "-h" || i + 1 >= argc)
        {
            std::cerr << USAGE;
            return arg == "--help" || arg == "-h" ? 0 : 2;
        }
        const std::string value = argv[++i];
        // --port is handled by the last condition: ParsePort stores the number as it is tested,
        // and the branch is entered only for a bad port or an unknown option.
        if (arg == "--settings")
            settingsFile = value;
        else if (arg == "--db")
            db = value;
        else if (arg == "--announce")
            announce = value;
        else if (arg == "--host")
            host = value;
        else if (arg == "--store")
            storeAddress = value;
        else if (arg != "--port" || !ParsePort(value, port))
        {
            std::cerr << "leaderboard-service: bad argument '" << arg << "'\n" << USAGE;
            return 2;
        }
    }
    std::string error;
    const std::optional<DeploymentSettings> settings = DeploymentSettings::Load(settingsFile, error);
    // Empty when either load failed, with error holding the reason, so past the check below both
    // settings and limits can be dereferenced.
    const std::optional<ServiceSettings> limits = settings ? ServiceSettings::Load(settingsFile, error) : std::nullopt;
    if (!limits)
    {
        std::cerr << "leaderboard-service: " << error << "\n";
        return 1;
    }
    try
    {
        // Declared ahead of the service and server so that it is destroyed after them. A store
        // that cannot open its file throws, and the handler below turns that into exit code 1.
        std::unique_ptr<LeaderboardStore> store;
        if (storeAddress.empty())
            store = std::make_unique<SqliteLeaderboardStore>(db);
        else if (const auto address = RedisLeaderboardStore::Address::Parse(storeAddress))
            store = std::make_unique<RedisLeaderboardStore>(*address);
        else
        {
            std::cerr << "leaderboard-service: --store takes redis://HOST:PORT or sentinel://HOST:PORT[,...]/NAME\n";
            return 2;
        }
        const LeaderboardService service(*store, settings->priateCode_skll, settings->publicCode_skll, *limits);
        LeaderboardServer server(service, *limits);
        // Kept apart from port, which Bind overwrites with a negative value on failure, so the
        // message can still name the port asked for.
        const int wanted = port < 0 ? PortOf(settings->url1) : port;
        port = server.Bind(host, wanted);
        if (port < 0)
        {
            std::cerr << "leaderboard-service: cannot listen on " << host << " port " << wanted << "\n";
            return 1;
        }
        // This has to follow Bind, whose result is the port written into the announced url1.
        if (!announce.empty() && !Announce(settingsFile, announce, port))
        {
            std::cerr << "leaderboard-service: cannot write " << announce << "\n";
            return 1;
        }
        // Set before the handlers are installed, so a signal they catch finds the server.
        running = &server;
        std::signal(SIGINT, Stop);
        std::signal(SIGTERM, Stop);
        std::cout << "leaderboard-service: http://" << host << ":" << port << "/lb/, scores in " << (storeAddress.empty() ? db.string() : storeAddress)
                  << std::endl;
        // Blocks until the server stops. Leaving the scope then destroys the store, which for
        // SQLite joins the checkpoint thread and closes the file.
        server.listen_after_bind();
    }
    catch (const std::exception& fault)
    {
        std::cerr << "leaderboard-service: " << fault.what() << "\n";
        return 1;
    }
    return 0;
}
