/*
 * Boots the game scene headless, plays 120 frames and checks that the process still has no Java
 * VM.
 */
#include "Core/Save/SaveController.h"
#include "Engine/Headless/HeadlessHost.h"
#include "Engine/Java/Java.h"
#include "Engine/SceneManager.h"
#include "Engine/Storage/Storage.h"
#include "Scenes/GameScene.h"
#include "Tests/Support/TempFolder.h"

#include <gtest/gtest.h>

// Playing never needs the platform, so it must not pay for a VM.
TEST(NoPlatform, PlayingTheGameStartsNoJavaVm)
{
    // The check below asks about the whole process, so it says nothing about this game once
    // another test has started the VM.
    if (Engine::Java::Started()) GTEST_SKIP() << "an earlier test of this process started the VM";
    TempFolder folder;
    Engine::Storage::SetFolder(folder.Path());
    {
        Engine::HeadlessHost host;
        Scenes::RegisterGameScene();
        ASSERT_TRUE(host.Boot("GameScene"));
        host.Step(120);
        Engine::SceneManager::Reset();
        Core::SaveController::Shutdown();
    }
    EXPECT_FALSE(Engine::Java::Started());
}
