#pragma once

#include "Project Data/Game/Scripts/GamePlay/LevelSystem/Level.h"

#include <glm/vec2.hpp>

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

namespace Pomora::Orevane
{

// A grid of references sized by a level's size; an element may be empty. Elements made by
// the matrix itself (init true) belong to it; the rest belong to whoever stored them.
template <class T> class PathMatrix
{
public:
    PathMatrix(const Level& level, bool init) : lengthX(level.size.x), lengthZ(level.size.y)
    {
        if (lengthX < 0 || lengthZ < 0) throw std::out_of_range("PathMatrix: the level's size is negative");
        pathMatrix.assign(static_cast<std::size_t>(lengthX) * lengthZ, nullptr);
        if (init)
            for (T*& element : pathMatrix)
                element = &owned.emplace_back();
    }

    int LengthX() const { return lengthX; }
    int LengthZ() const { return lengthZ; }

    T*& operator()(int i, int j) { return pathMatrix[Index(i, j)]; }
    T* operator()(int i, int j) const { return pathMatrix[Index(i, j)]; }
    T*& operator[](glm::ivec2 coords) { return (*this)(coords.x, coords.y); }
    T* operator[](glm::ivec2 coords) const { return (*this)(coords.x, coords.y); }

private:
    std::size_t Index(int i, int j) const
    {
        if (i < 0 || i >= lengthX || j < 0 || j >= lengthZ)
            throw std::out_of_range("PathMatrix: (" + std::to_string(i) + ", " + std::to_string(j) +
                                    ") is outside " + std::to_string(lengthX) + " x " +
                                    std::to_string(lengthZ));
        return static_cast<std::size_t>(i) * lengthZ + j;
    }

    int lengthX;
    int lengthZ;
    std::vector<T*> pathMatrix;
    std::deque<T> owned;
};

} // namespace Pomora::Orevane
