#include "App/GameRun.h"

#include <exception>
#include <filesystem>

// Content the game cannot play (no level, a catalogue that will not load) ends with one clear
// line and a failure code instead of an abort; what was saved before stays saved.
int main(int argc, char** argv)
{
    try
    {
        std::error_code error;
        std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
        if (error) binary = std::filesystem::absolute(argv[0], error);
        App::GameRun game;
        if (const std::optional<int> code = game.Start(std::vector<std::string>(argv, argv + argc), binary))
            return *code;
        while (game.Frame())
        {
        }
        return game.Stop();
    }
    catch (const std::exception& error)
    {
        return App::Stopped(error);
    }
}
