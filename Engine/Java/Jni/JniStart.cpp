#include "Engine/Java/Jni/Jni.h"

#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <signal.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#ifndef RAIL_JAVA_HOME
#define RAIL_JAVA_HOME ""
#endif
#ifndef RAIL_JAVA_CLASS_PATH
#define RAIL_JAVA_CLASS_PATH ""
#endif

// The executable's own VM, booted from the JDK's libjvm. A library a Java host loads never
// gets here: its VM is the host's.
namespace Engine::Java::Jni
{
namespace
{
using CreateVm = jint (*)(JavaVM**, void**, void*);

std::string Variable(const char* name, const char* fallback = "")
{
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

// The JDK's libjvm: $JAVA_HOME, Debian's default JDK, the java on PATH, the JDK the game was
// built with, then whatever the loader finds.
std::vector<std::string> LibraryCandidates()
{
    namespace fs = std::filesystem;
    std::vector<std::string> homes{Variable("JAVA_HOME"), "/usr/lib/jvm/default-java"};
    std::istringstream path(Variable("PATH"));
    for (std::string dir; std::getline(path, dir, ':');)
    {
        std::error_code error;
        const fs::path java = fs::canonical(fs::path(dir) / "java", error);
        if (!error && access(java.c_str(), X_OK) == 0)
        {
            homes.push_back(java.parent_path().parent_path().string());
            break;
        }
    }
    homes.emplace_back(RAIL_JAVA_HOME);
    std::vector<std::string> libraries;
    for (const std::string& home : homes)
        if (!home.empty()) libraries.push_back(home + "/lib/server/libjvm.so");
    libraries.emplace_back("libjvm.so");
    return libraries;
}

void* OpenLibrary(std::string& tried)
{
    for (const std::string& candidate : LibraryCandidates())
    {
        if (candidate.find('/') != std::string::npos && !std::filesystem::exists(candidate)) continue;
        if (void* library = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) return library;
        tried += std::string(" ") + dlerror();
    }
    return nullptr;
}

std::vector<std::string> Options()
{
    // -Xrs: the game, not the VM, owns SIGINT and SIGTERM. One small serial collector is
    // plenty for an SDK's worth of objects. No perf data file in /tmp for every run.
    // A VM that crashes writes its report to the temporary folder, never into the player's
    // working folder, and leaves no core there either.
    const std::string report = (std::filesystem::temp_directory_path() / "rail-puzzle-jvm-%p.log").string();
    std::vector<std::string> options{"-Djava.class.path=" + Variable("RAIL_JAVA_CLASS_PATH", RAIL_JAVA_CLASS_PATH),
                                     "-Xrs", "-XX:+UseSerialGC", "-Xms8m", "-Xmx256m", "-XX:-UsePerfData",
                                     "-XX:ErrorFile=" + report, "-XX:-CreateCoredumpOnCrash"};
    std::istringstream extra(Variable("RAIL_JAVA_OPTIONS"));
    for (std::string option; extra >> option;)
        options.push_back(option);
    return options;
}

// The options as JNI takes them; `texts` must outlive the result.
struct InitArgs
{
    explicit InitArgs(const std::vector<std::string>& texts) : options(texts.size())
    {
        for (std::size_t i = 0; i < texts.size(); ++i)
            options[i].optionString = const_cast<char*>(texts[i].c_str());
        args.version = JNI_VERSION_1_6;
        args.nOptions = static_cast<jint>(options.size());
        args.options = options.data();
        args.ignoreUnrecognized = JNI_FALSE;
    }
    std::vector<JavaVMOption> options;
    JavaVMInitArgs args{};
};

// What the VM said, in one line: its own lines without the crash report's banner.
std::string Said(const std::string& output)
{
    std::istringstream lines(output);
    std::string said;
    int kept = 0;
    for (std::string line; std::getline(lines, line) && kept < 3;)
    {
        if (line.empty() || line[0] == '#') continue;
        said += (kept++ ? ": " : "") + line;
    }
    return said;
}

// Some faults end the process from inside JNI_CreateJavaVM instead of failing the call (a heap
// too small, no address space left for the VM's reservations: "Error occurred during
// initialization of VM", exit 1). A trial start in a child process with the same options meets
// them first, and what it says is the reason the game goes on without Java.
bool TrialStart(CreateVm create, const std::vector<std::string>& texts, std::string& failure)
{
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return true;
    const pid_t child = fork();
    if (child < 0)
    {
        close(out[0]);
        close(out[1]);
        return true;
    }
    if (child == 0)
    {
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        InitArgs init(texts);
        JavaVM* vm = nullptr;
        JNIEnv* env = nullptr;
        _exit(create(&vm, reinterpret_cast<void**>(&env), &init.args) == JNI_OK ? 0 : 3);
    }
    close(out[1]);
    // A VM that neither starts nor fails within the bound is taken as one that will not start.
    std::string output;
    pollfd reading{out[0], POLLIN, 0};
    char buffer[4096];
    for (int waited = 0; waited < 20000;)
    {
        if (poll(&reading, 1, 100) == 0)
        {
            waited += 100;
            continue;
        }
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got <= 0) break;
        if (output.size() < 16384) output.append(buffer, static_cast<std::size_t>(got));
    }
    close(out[0]);
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == 0)
    {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    const std::string said = Said(output);
    failure = "the Java VM would not start";
    if (!said.empty())
        failure += " (" + said + ")";
    else if (WIFSIGNALED(status))
        failure += " (signal " + std::to_string(WTERMSIG(status)) + ")";
    return false;
}
} // namespace

JavaVM* StartVm(std::string& failure)
{
    std::string tried;
    void* library = OpenLibrary(tried);
    if (library == nullptr)
    {
        failure = "no libjvm found (install default-jdk-headless or set JAVA_HOME):" + tried;
        return nullptr;
    }
    using Created = jint (*)(JavaVM**, jsize, jsize*);
    auto created = reinterpret_cast<Created>(dlsym(library, "JNI_GetCreatedJavaVMs"));
    auto create = reinterpret_cast<CreateVm>(dlsym(library, "JNI_CreateJavaVM"));
    if (created == nullptr || create == nullptr)
    {
        failure = "libjvm has no JNI entry points";
        return nullptr;
    }
    JavaVM* vm = nullptr;
    jsize count = 0;
    if (created(&vm, 1, &count) == JNI_OK && count == 1) return vm;

    const std::vector<std::string> texts = Options();
    if (!TrialStart(create, texts, failure)) return nullptr;
    InitArgs init(texts);
    JNIEnv* env = nullptr;
    const jint result = create(&vm, reinterpret_cast<void**>(&env), &init.args);
    if (result != JNI_OK)
    {
        failure = "JNI_CreateJavaVM failed with " + std::to_string(result);
        return nullptr;
    }
    return vm;
}

} // namespace Engine::Java::Jni
