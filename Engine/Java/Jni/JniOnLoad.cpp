#include "Engine/Java/Jni/Jni.h"

// The entry of the game as a library a Java activity loads: the VM is the host's.
extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/)
{
    return Engine::Java::Jni::TakeVm(vm);
}
