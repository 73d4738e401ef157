#pragma once

#include <memory>
#include <string>

namespace Engine::GL
{

// A GL ES 3.0 context with no window and no display (Mesa surfaceless): the way screenshots,
// benchmarks and drawing tests run on a machine without a screen. Drawing goes into framebuffers.
class EglContext
{
public:
    // Null, with the reason in `error`, when the machine offers no such context.
    static std::unique_ptr<EglContext> Create(std::string& error);
    ~EglContext();

    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    void MakeCurrent();

private:
    EglContext() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
};

} // namespace Engine::GL
