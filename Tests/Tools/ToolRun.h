/*
 * The fixture shared by the command tests: Write puts a level or raw text, broken JSON included,
 * in the test's folder and returns its path, and Tool takes such paths as arguments and returns
 * the exit code with both output streams.
 */
#pragma once

// Runs the level tool in-process on level files in a fresh folder.

#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelFile.h"
#include "Tests/Solver/Boards.h"
#include "Tests/Support/TempFolder.h"
#include "Tools/level-tool/LevelTool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

struct ToolResult
{
    int code;
    std::string out;
    std::string err;
};

class ToolTest : public ::testing::Test
{
protected:

    std::string Write(const std::string& name, const Pomora::Orevane::Level& level) const
    {
        Pomora::Orevane::LevelFile::Write(level, dir / name);
        return (dir / name).string();
    }
    std::string Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }

    static ToolResult Tool(const std::vector<std::string>& args)
    {
        std::ostringstream out, err;
        int code = LevelTool::Run(args, out, err);
        return {code, out.str(), err.str()};
    }

    // Must stay ahead of dir, which is initialized from it in declaration order.
    TempFolder folder;
    const std::filesystem::path dir = folder.Path();
};
