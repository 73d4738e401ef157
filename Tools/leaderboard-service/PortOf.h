#pragma once

#include <string_view>

// The port of an http://host:port/ address, 80 (443 for https) when it names none. An IPv6
// host's own colons are inside its brackets.
int PortOf(std::string_view url);
