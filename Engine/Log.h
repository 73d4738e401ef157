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

// Every line is kept so tests can read what happened; echoing to stderr can be switched off.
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
} // namespace Log

} // namespace Engine
