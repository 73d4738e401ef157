#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

enum class LogLevel
{
    Info,
    Warning,
    Error
};

struct LogLine
{
    LogLevel level;
    std::string text;
};

// Every line is kept so tests can read what happened. Warnings and errors are echoed to stderr;
// info lines are the debug lines and are echoed only when verbose. Echoing can be switched off.
namespace Log
{
void Info(std::string text);
void Warning(std::string text);
void Error(std::string text);
void Write(LogLevel level, std::string text);

std::vector<LogLine> Lines();
bool Contains(std::string_view fragment);
int Count(LogLevel level);
void Clear();
void SetEcho(bool echo);
void SetVerbose(bool verbose);
bool Verbose();
} // namespace Log

} // namespace Engine
