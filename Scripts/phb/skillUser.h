#pragma once

#include <string>
#include <utility>

// One leaderboard entry, both texts exactly as the service sent them.
class skillUser
{
public:
    std::string name;
    std::string scroe;

    skillUser(std::string name, std::string scroe) : name(std::move(name)), scroe(std::move(scroe)) {}
};
