/*
 * Serves HTTP on top of httplib's listener but reads and writes the connections itself, so that
 * its own limits and deadlines hold. An accepted socket goes to a thread of its own, is counted in
 * by Admit, served request after request by Serve, and counted out by Leave. Serve collects bytes
 * until a head is complete, has HttpHead parse it, and writes what the service answers or a short
 * refusal. The connection counts are shared between threads under a mutex, while a request's
 * buffer belongs to its thread.
 */
#include "Tools/leaderboard-service/LeaderboardServer.h"

#include "Tools/leaderboard-service/HttpHead.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace
{
using Clock = std::chrono::steady_clock;

// Every connection on a thread of its own: a kept-alive connection holds its thread while it
// waits, and a pool would leave the rest queued behind a few slow ones.
class ConnectionThreads : public httplib::TaskQueue
{
public:
    void enqueue(std::function<void()> job) override
    {
        {
            // Counted before the thread exists, so shutdown() cannot see zero while a job is about
            // to start.
            std::lock_guard lock(mutex_);
            ++running_;
        }
        const auto run = [this](const std::function<void()>& work) {
            work();
            std::lock_guard lock(mutex_);
            // Notified with the mutex held: shutdown() cannot return, and the queue cannot go
            // away, while idle_ is still in use here.
            if (--running_ == 0) idle_.notify_all();
        };
        try
        {
            std::thread(run, job).detach();
        }
        catch (const std::system_error&)
        {
            run(job); // no thread to be had: served here, the next accept waits, nothing crashes
        }
    }
    void shutdown() override
    {
        // The threads are detached, so there is nothing to join; the count is what tells that the
        // last one has finished.
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return running_ == 0; });
    }

private:
    std::mutex mutex_;
    std::condition_variable idle_;
    int running_ = 0;
};

// The canonical text of an address, IPv4 also when it came mapped into IPv6.
std::string Canonical(const std::string& text)
{
    unsigned char raw[16];
    char out[INET6_ADDRSTRLEN] = {};
    if (::inet_pton(AF_INET, text.c_str(), raw) == 1) return ::inet_ntop(AF_INET, raw, out, sizeof out);
    if (::inet_pton(AF_INET6, text.c_str(), raw) != 1) return {};
    static constexpr unsigned char MAPPED[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    if (std::equal(MAPPED, MAPPED + 12, raw)) return ::inet_ntop(AF_INET, raw + 12, out, sizeof out);
    return ::inet_ntop(AF_INET6, raw, out, sizeof out);
}

std::string PeerOf(int sock)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    char text[INET6_ADDRSTRLEN] = {};
    if (::getpeername(sock, reinterpret_cast<sockaddr*>(&address), &length) != 0) return {};
    if (address.ss_family == AF_INET)
        ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&address)->sin_addr, text, sizeof text);
    else if (address.ss_family == AF_INET6)
        ::inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(&address)->sin6_addr, text, sizeof text);
    return Canonical(text);
}

const char* Reason(int status)
{
    switch (status)
    {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Content Too Large";
    case 414: return "URI Too Long";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 501: return "Not Implemented";
    default: return "Service Unavailable";
    }
}

// Short words of our own: a refusal never echoes what it refuses.
LeaderboardService::Reply Refusal(int status)
{
    // Any status not listed goes out as a plain 400.
    switch (status)
    {
    case 408: return {status, "request too slow\n"};
    case 413: return {status, "body too large\n"};
    case 414: return {status, "request line too long\n"};
    case 431: return {status, "headers too large\n"};
    case 501: return {status, "no chunked bodies\n"};
    case 503: return {status, "too many connections\n"};
    default: return {400, "bad request\n"};
    }
}

// Head and body in one call: one segment on the wire for every reply that fits one.
bool Write(int sock, const LeaderboardService::Reply& reply, bool close, Clock::time_point deadline)
{
    const std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) +
                             "\r\nContent-Type: " + reply.type + "\r\nContent-Length: " +
                             std::to_string(reply.body.size()) +
                             (close ? "\r\nConnection: close\r\n\r\n" : "\r\n\r\n");
    const std::size_t total = head.size() + reply.body.size();
    for (std::size_t sent = 0; sent < total;)
    {
        iovec parts[2];
        int count = 0;
        // After a partial send the parts start where it stopped. With a head of 120 bytes, a body
        // of 50 and 130 sent, the head is left out and the body goes on from byte 10 with 40 to
        // go.
        if (sent < head.size()) parts[count++] = {const_cast<char*>(head.data()) + sent, head.size() - sent};
        const std::size_t intoBody = sent > head.size() ? sent - head.size() : 0;
        parts[count++] = {const_cast<char*>(reply.body.data()) + intoBody, reply.body.size() - intoBody};
        msghdr message{};
        message.msg_iov = parts;
        message.msg_iovlen = static_cast<std::size_t>(count);
        // MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE that would end the
        // process. MSG_DONTWAIT keeps a full send buffer from blocking past the deadline; the poll
        // below does the waiting.
        const ssize_t n = ::sendmsg(sock, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0)
        {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd wait{sock, POLLOUT, 0};
        if (left <= 0 || ::poll(&wait, 1, static_cast<int>(left)) <= 0) return false;
    }
    return true;
}

// How a wait for bytes ended. Closed stands for the peer hanging up, an error, and the server
// stopping alike; in all three the connection ends without a reply.
enum class Got
{
    Data,
    Closed,
    Late,
};
} // namespace

LeaderboardServer::LeaderboardServer(const LeaderboardService& service, ServiceSettings settings)
    : service_(service), settings_(std::move(settings))
{
    // Peers are looked up in this list by their canonical text, so the configured addresses need
    // the same form.
    for (std::string& proxy : settings_.trustedProxies) proxy = Canonical(proxy);
    new_task_queue = [] { return new ConnectionThreads(); };
}

int LeaderboardServer::Bind(const std::string& host, int port)
{
    // Port 0 takes any free port; the result is the port in use, or -1 when binding failed.
    const int bound = port == 0 ? bind_to_any_port(host) : bind_to_port(host, port) ? port : -1;
    // The library listens with a queue of 5; many clients connecting at once would wait for
    // SYN retries.
    if (bound >= 0) ::listen(svr_sock_, SOMAXCONN);
    return bound;
}

bool LeaderboardServer::process_and_close_socket(socket_t sock)
{
    const std::string peer = PeerOf(sock);
    const bool proxy = std::find(settings_.trustedProxies.begin(), settings_.trustedProxies.end(), peer) !=
                       settings_.trustedProxies.end();
    // Leave must follow each successful Admit and no refused one, or the counts drift.
    if (Admit(peer, proxy))
    {
        Serve(sock, peer, proxy);
        Leave(peer);
    }
    else
        Write(sock, Refusal(503), true, Clock::now() + std::chrono::seconds(1));
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return true;
}

bool LeaderboardServer::Admit(const std::string& peer, bool proxy)
{
    std::lock_guard lock(mutex_);
    // The lookup creates a zero entry for a new peer, which a refusal takes out again so that
    // refused peers do not pile up in the map. A proxy is spared the limit per client, since many
    // clients arrive from its address, but still counts towards the total.
    int& mine = connections_[peer];
    if (total_ >= settings_.connections || (!proxy && mine >= settings_.connectionsPerClient))
    {
        if (mine == 0) connections_.erase(peer);
        return false;
    }
    ++mine;
    ++total_;
    return true;
}

void LeaderboardServer::Leave(const std::string& peer)
{
    std::lock_guard lock(mutex_);
    if (--connections_[peer] == 0) connections_.erase(peer);
    --total_;
}

std::string LeaderboardServer::Client(const std::string& peer, bool proxy, const std::string& forwardedFor)
{
    // The header counts only when a trusted proxy sent it; any other peer could write what it
    // likes there.
    if (forwardedFor.empty() || !proxy) return peer;
    // The last entry is the one the nearest proxy added: "a, b" gives b. Without a comma rfind
    // returns npos, npos + 1 is 0, and the whole text is taken. An entry that is no address falls
    // back to the peer.
    std::string last = forwardedFor.substr(forwardedFor.rfind(',') + 1);
    last.erase(0, last.find_first_not_of(" \t"));
    last.erase(last.find_last_not_of(" \t") + 1);
    const std::string client = Canonical(last);
    return client.empty() ? peer : client;
}

void LeaderboardServer::Serve(int sock, const std::string& peer, bool proxy)
{
    const int on = 1;
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // Kept from one request to the next, as a client may send several without waiting for replies.
    std::string buffer;
    // Waits for more bytes until `deadline`, looking up now and then to see whether the server
    // is stopping.
    const auto more = [&](Clock::time_point deadline) {
        for (;;)
        {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return Got::Late;
            if (svr_sock_ == INVALID_SOCKET) return Got::Closed; // stop() has closed the listener
            pollfd wait{sock, POLLIN, 0};
            // At most 200 ms at a time, so a stopping server is noticed soon even on a silent
            // connection.
            const int ready = ::poll(&wait, 1, static_cast<int>(std::min<long long>(left, 200)));
            if (ready < 0 && errno != EINTR) return Got::Closed;
            if (ready <= 0) continue;
            char chunk[4096];
            const ssize_t n = ::recv(sock, chunk, sizeof chunk, 0);
            if (n <= 0) return Got::Closed;
            buffer.append(chunk, static_cast<std::size_t>(n));
            return Got::Data;
        }
    };
    const auto seconds = [](double s) { return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s)); };
    for (;;)
    {
        // Bytes left over from the last read already begin a request, so the idle wait is skipped.
        // An idle connection that runs out of time is closed without a reply.
        if (buffer.empty() && more(Clock::now() + seconds(settings_.idleSeconds)) != Got::Data) return;
        // The whole request, not only each gap between its bytes, has this long.
        const Clock::time_point deadline = Clock::now() + seconds(settings_.requestSeconds);
        std::size_t headEnd;
        int refused = 0;
        while ((headEnd = buffer.find("\r\n\r\n")) == std::string::npos)
        {
            const std::size_t lineEnd = buffer.find("\r\n");
            // The 1 allows for a CR whose LF has not come yet, and the 3 below for an unfinished
            // blank line. With a limit of 10, 11 bytes may still be a line of 10 and its CR, but
            // 12 without a CRLF cannot. Parse checks the exact limits once the head is whole.
            if (lineEnd == std::string::npos ? buffer.size() > static_cast<std::size_t>(settings_.maxRequestLine) + 1
                                             : lineEnd > static_cast<std::size_t>(settings_.maxRequestLine))
                refused = 414;
            else if (buffer.size() > static_cast<std::size_t>(settings_.maxHeaderBytes) + 3)
                refused = 431;
            if (refused) break;
            const Got got = more(deadline);
            if (got == Got::Closed) return;
            if (got == Got::Late)
            {
                refused = 408;
                break;
            }
        }
        HttpHead head;
        if (!refused) refused = head.Parse(std::string_view(buffer).substr(0, headEnd), settings_);
        // Parse has already refused a contentLength above the limit, so the sum stays small and
        // the buffer bounded. The body shares the deadline of the head.
        while (!refused && buffer.size() < headEnd + 4 + head.contentLength)
        {
            const Got got = more(deadline);
            if (got == Got::Closed) return;
            if (got == Got::Late) refused = 408;
        }
        if (refused)
        {
            // The connection closes after a refusal, because where the next request would begin is
            // not known.
            Write(sock, Refusal(refused), true, Clock::now() + std::chrono::seconds(1));
            return;
        }
        // Drops just this request, its unused body included; what follows is the next one. The
        // head holds its own copies of the text, so it stays valid.
        buffer.erase(0, headEnd + 4 + head.contentLength);
        const LeaderboardService::Reply reply = head.method == "GET"
                                                    ? service_.Answer(head.target, Client(peer, proxy, head.forwardedFor))
                                                    : LeaderboardService::Reply{405, "only GET\n"};
        // The reply gets a deadline of its own, whatever time the request took to arrive.
        if (!Write(sock, reply, !head.keepAlive, Clock::now() + seconds(settings_.requestSeconds)) || !head.keepAlive)
            return;
    }
}
