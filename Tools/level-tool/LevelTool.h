#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace LevelTool
{

// Runs one command line (without the program's name) and returns the exit code.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace LevelTool
