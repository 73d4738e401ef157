#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace LevelTool
{

// Runs work(i) for every i in [0, count) spread over `jobs` child processes, and hands back
// each answer in order; nothing for an i whose process died before answering. The solver's
// state is process-wide, so separate processes are what lets levels be solved side by side.
// With one job, or where no child process can be made, everything runs here.
std::vector<std::optional<std::string>> RunForked(std::size_t count, int jobs,
                                                  const std::function<std::string(std::size_t)>& work);

} // namespace LevelTool
