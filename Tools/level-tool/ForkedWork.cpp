/*
 * Deals indices out by stride to forked children, each with a pipe of its own, and gathers their
 * answers by index in the parent. Children share no memory with the parent after the fork, so only
 * the returned strings come back. The parent first does the share of jobs that did not start, then
 * drains the pipes one after another; a child whose pipe is full waits until its turn comes.
 */
#include "Tools/level-tool/ForkedWork.h"

#include <cstdint>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace LevelTool
{

namespace
{

bool WriteAll(int fd, const void* data, std::size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0)
    {
        const ssize_t written = ::write(fd, bytes, size);
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// False at the end of the pipe as well as on an error, which is how the parent's loop learns that
// a child has finished.
bool ReadAll(int fd, void* data, std::size_t size)
{
    char* bytes = static_cast<char*>(data);
    while (size > 0)
    {
        const ssize_t got = ::read(fd, bytes, size);
        if (got <= 0) return false;
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

// Each answer goes down the pipe as its index, its length and its bytes.
[[noreturn]] void Serve(int fd, std::size_t count, int jobs, int job,
                        const std::function<std::string(std::size_t)>& work)
{
    for (std::size_t i = static_cast<std::size_t>(job); i < count; i += static_cast<std::size_t>(jobs))
    {
        const std::string answer = work(i);
        const std::uint64_t head[2] = {i, answer.size()};
        if (!WriteAll(fd, head, sizeof head) || !WriteAll(fd, answer.data(), answer.size())) break;
    }
    ::close(fd);
    ::_exit(0); // no exit handlers: they belong to the parent
}

} // namespace

std::vector<std::optional<std::string>> RunForked(std::size_t count, int jobs,
                                                  const std::function<std::string(std::size_t)>& work)
{
    std::vector<std::optional<std::string>> answers(count);
    std::vector<std::pair<pid_t, int>> children;
    for (int job = 0; jobs > 1 && job < jobs && static_cast<std::size_t>(job) < count; ++job)
    {
        int fds[2];
        if (::pipe(fds) != 0) break;
        const pid_t pid = ::fork();
        if (pid == 0)
        {
            ::close(fds[0]);
            // The fork also copied the read ends of the earlier children's pipes, which belong to
            // the parent alone.
            for (const auto& [other, fd] : children)
                ::close(fd);
            Serve(fds[1], count, jobs, job, work);
        }
        ::close(fds[1]);
        if (pid < 0)
        {
            ::close(fds[0]);
            break;
        }
        children.push_back({pid, fds[0]});
    }
    if (children.empty())
    {
        for (std::size_t i = 0; i < count; ++i)
            answers[i] = work(i);
        return answers;
    }
    // Jobs that did not start leave their share to this process.
    const int started = static_cast<int>(children.size());
    // With 10 items, 4 jobs and 2 started, this process does 2, 6 and 3, 7. When jobs exceed
    // count, the surplus jobs begin past the end and do nothing.
    for (int job = started; job < jobs; ++job)
        for (std::size_t i = static_cast<std::size_t>(job); i < count; i += static_cast<std::size_t>(jobs))
            answers[i] = work(i);
    for (const auto& [pid, fd] : children)
    {
        std::uint64_t head[2];
        while (ReadAll(fd, head, sizeof head) && head[0] < count)
        {
            std::string answer(static_cast<std::size_t>(head[1]), '\0');
            // An answer cut short is dropped and its slot stays empty, while a complete answer of
            // length 0 is stored as an empty string.
            if (!ReadAll(fd, answer.data(), answer.size())) break;
            answers[static_cast<std::size_t>(head[0])] = std::move(answer);
        }
        ::close(fd);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    return answers;
}

} // namespace LevelTool
