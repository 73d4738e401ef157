#pragma once

#include <stdexcept>

namespace Pomora::Orevane
{

// Raised when an operation needs an object that was never set up.
class MissingObjectError : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

} // namespace Pomora::Orevane
