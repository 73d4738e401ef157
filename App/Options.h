#pragma once

#include <optional>
#include <string>

// What the game binary was asked to do on its command line.
struct Options
{
    int width = 540;
    int height = 960;
    std::string screenshot; // write this PNG and quit
    std::string scene;      // empty: the game scene
    int frames = 60;        // frames played before the screenshot
    std::string font;       // a font file instead of the system's Chinese font
    int autoplay = 0;       // levels to play by the move solver's swipes, headless, then quit
    std::string shots;      // with autoplay: a picture of each level's start and end in this folder
    std::string saveDir;    // saves in this folder instead of the player's own
    std::string name;       // the player's name on the leaderboard until the sign-in screen gives one
    std::string script;     // play these commands offscreen, then quit
    bool verbose = false;   // the log's debug lines on the terminal too
    std::string lang;       // "zh" or "en": the texts' language, whatever the settings or the system say
};

// Null and a message for the player when the arguments make no sense.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& message);
