#include "Engine/Java/Jni/Jni.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The Java tests as a library that rail.host.GameActivity loads in place of the game's
// (-Drail.host.library=java_tests_hosted): the VM, the activity and the calling thread are the
// host's, as on a phone. Its start runs the tests with the host's arguments and ends the run.
extern "C" JNIEXPORT jint JNICALL Java_rail_host_GameActivity_nativeStart(JNIEnv* env, jclass, jobject activity,
                                                                          jobjectArray args)
{
    Engine::Java::SetHostActivity(Engine::Java::Jni::Hold(env, activity));
    std::vector<std::string> texts{"java_tests_hosted"};
    for (std::string& arg : Engine::Java::Jni::FromJava(env, args))
        texts.push_back(std::move(arg));
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    int argc = static_cast<int>(argv.size());
    argv.push_back(nullptr);
    testing::InitGoogleTest(&argc, argv.data());
    return RUN_ALL_TESTS();
}

extern "C" JNIEXPORT jboolean JNICALL Java_rail_host_GameActivity_nativeFrame(JNIEnv*, jclass)
{
    return JNI_FALSE;
}

extern "C" JNIEXPORT jint JNICALL Java_rail_host_GameActivity_nativeStop(JNIEnv*, jclass)
{
    return 0;
}
