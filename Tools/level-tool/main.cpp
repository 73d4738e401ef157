/*
 * Passes the arguments after the program's name to Run, with the standard streams.
 */
#include "Tools/level-tool/LevelTool.h"

#include <iostream>

int main(int argc, char** argv)
{
    return LevelTool::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
