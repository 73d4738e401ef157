#include "App/GameRun.h"

#include "Engine/Java/Jni/Jni.h"

#include <dlfcn.h>
#include <exception>
#include <memory>

// The entry of the game as a library a Java activity loads (rail.host.GameActivity): the VM is
// the host's (JNI_OnLoad took it), the activity is the host's, and the host drives the frames.
// Everything else is the executable's code.
namespace
{
constexpr jint RUNNING = -1;

std::unique_ptr<App::GameRun>& Game()
{
    static std::unique_ptr<App::GameRun> game;
    return game;
}

// This library's own file: the demo's pictures go beside it, as beside the executable.
std::filesystem::path LibraryFile()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&LibraryFile), &info) == 0 || info.dli_fname == nullptr) return {};
    return info.dli_fname;
}

std::vector<std::string> Arguments(JNIEnv* env, jobjectArray array)
{
    std::vector<std::string> args{"rail-puzzle"};
    for (std::string& arg : Engine::Java::Jni::FromJava(env, array))
        args.push_back(std::move(arg));
    return args;
}

// The exit code of a run that stopped on content the game cannot play, for nativeStop.
jint stoppedCode = 1;

template <class Body> jint Guarded(Body body)
{
    try
    {
        return body();
    }
    catch (const std::exception& error)
    {
        Game().reset();
        stoppedCode = App::Stopped(error);
        return stoppedCode;
    }
}
} // namespace

extern "C" JNIEXPORT jint JNICALL Java_rail_host_GameActivity_nativeStart(JNIEnv* env, jclass, jobject activity,
                                                                          jobjectArray args)
{
    return Guarded([&] {
        Engine::Java::SetHostActivity(Engine::Java::Jni::Hold(env, activity));
        Game() = std::make_unique<App::GameRun>();
        const std::optional<int> code = Game()->Start(Arguments(env, args), LibraryFile());
        if (!code) return RUNNING;
        Game().reset();
        return static_cast<jint>(*code);
    });
}

extern "C" JNIEXPORT jboolean JNICALL Java_rail_host_GameActivity_nativeFrame(JNIEnv*, jclass)
{
    bool more = false;
    Guarded([&] {
        more = Game() && Game()->Frame();
        return 0;
    });
    return more ? JNI_TRUE : JNI_FALSE;
}

extern "C" JNIEXPORT jint JNICALL Java_rail_host_GameActivity_nativeStop(JNIEnv*, jclass)
{
    return Guarded([] {
        const int code = Game() ? Game()->Stop() : stoppedCode;
        Game().reset();
        return static_cast<jint>(code);
    });
}
