#include "Engine/Behaviour.h"
#include "Engine/Headless/HeadlessHost.h"
#include "Engine/SceneManager.h"
#include "Engine/Time.h"

#include <cstdio>

namespace
{
class FrameCounter : public Engine::Behaviour
{
public:
    int frames = 0;
    void Update() override { ++frames; }
};
} // namespace

int main()
{
    Engine::SceneManager::RegisterScene("Demo", [](Engine::Scene& scene)
                                        { scene.CreateObject("Counter").AddComponent<FrameCounter>(); });
    Engine::HeadlessHost host;
    host.Boot("Demo");
    host.Step(3);
    const int frames = host.Get<FrameCounter>()->frames;
    std::printf("rail-puzzle: the game scene is not built yet (engine ran %d frames headless)\n", frames);
    return 0;
}
