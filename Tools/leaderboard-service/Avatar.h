#pragma once

#include <string>

// A 128 x 128 PNG for a name: a head and shoulders on a colour of the name's own, the same
// picture for the same name every time.
std::string AvatarPng(const std::string& name);
