/*
 * Tells flat previews from 3D ones, with fixed numeric values.
 */
#pragma once

namespace Pomora::Store
{

enum class PreviewType
{
    Preview_2D = 0,
    Preview_3D = 1
};

} // namespace Pomora::Store
