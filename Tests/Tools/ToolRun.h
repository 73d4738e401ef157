/*
 * Joins a gtest fixture to LevelTool::Run. SetUp makes the folder, the Write overloads put boards
 * or raw text there and return the path to pass on, and Tool captures the exit code and both
 * streams for the test to compare.
 */
#pragma once

// Runs the level tool in-process on level files in a fresh folder.

#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelFile.h"
#include "Tests/Solver/Boards.h"
#include "Tools/level-tool/LevelTool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

struct ToolResult
{
    int code;
    std::string out;
    std::string err;
};

class ToolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Process id and test name keep tests in parallel processes out of each other's folders.
        dir = std::filesystem::temp_directory_path() /
              ("level-tool-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string Write(const std::string& name, const Pomora::Orevane::Level& level) const
    {
        Pomora::Orevane::LevelFile::Write(level, dir / name);
        return (dir / name).string();
    }
    std::string Write(const std::string& name, const std::string& text) const
    {
        // The temporary stream closes at the end of this statement, so the text is written before
        // the path is used.
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }

    static ToolResult Tool(const std::vector<std::string>& args)
    {
        std::ostringstream out, err;
        int code = LevelTool::Run(args, out, err);
        return {code, out.str(), err.str()};
    }

    std::filesystem::path dir;
};
