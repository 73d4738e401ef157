/*
 * Keeps one process-wide list of log lines, with the echo and verbose switches, behind a single
 * mutex. Info, Warning and Error all go through Write, which may print the line and then stores
 * it; the queries read the same list under the same lock.
 */
#include "Engine/Log.h"

#include <cstdio>
#include <mutex>

namespace Engine::Log
{
namespace
{
struct State
{
    std::mutex mutex;
    std::vector<LogLine> lines;
    bool echo = true;
    bool verbose = false;
};

State& Shared()
{
    // Built on the first call, with initialisation that is thread-safe in C++, so logging works
    // even from another file's static constructors.
    static State state;
    return state;
}

const char* Prefix(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Warning:
        return "warning: ";
    case LogLevel::Error:
        return "error: ";
    default:
        return "";
    }
}
} // namespace

void Write(LogLevel level, std::string text)
{
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    // The switches affect only stderr: a silenced line is still stored below. Printing comes first
    // because the push moves the text away.
    if (s.echo && (s.verbose || level != LogLevel::Info)) std::fprintf(stderr, "%s%s\n", Prefix(level), text.c_str());
    s.lines.push_back({level, std::move(text)});
}

void Info(std::string text)
{
    Write(LogLevel::Info, std::move(text));
}
void Warning(std::string text)
{
    Write(LogLevel::Warning, std::move(text));
}
void Error(std::string text)
{
    Write(LogLevel::Error, std::move(text));
}

std::vector<LogLine> Lines()
{
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    // The copy is made before the lock is released, so callers can walk it while other threads
    // write.
    return s.lines;
}

bool Contains(std::string_view fragment)
{
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    for (const LogLine& line : s.lines)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

int Count(LogLevel level)
{
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    int n = 0;
    for (const LogLine& line : s.lines)
        if (line.level == level) ++n;
    return n;
}

void Clear()
{
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
}

void SetEcho(bool echo)
{
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

void SetVerbose(bool verbose)
{
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    s.verbose = verbose;
}

bool Verbose()
{
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    return s.verbose;
}

} // namespace Engine::Log
