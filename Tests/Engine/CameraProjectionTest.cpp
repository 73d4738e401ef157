/*
 * Checks the camera's conversions between screen and world, and how the main camera and the
 * picture size are chosen. Screen points are pixels in x and y with the depth along the view
 * direction as z. The fixture's camera is pitched down 60 degrees and not turned sideways, so
 * screen x follows world x and the expected values can be worked by hand.
 */
#include "Engine/Headless/HeadlessHost.h"
#include "Engine/Math.h"
#include "Engine/Render/Camera.h"
#include "Engine/SceneManager.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

namespace
{
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The order of the members matters: the host sets up the scene, and MakeCamera() uses the scene
// reference declared before it.
struct CameraProjectionTest : ::testing::Test
{
    HeadlessHost host; // 540 x 960
    Scene& scene = SceneManager::CurrentScene();
    Camera& camera = MakeCamera();

    Camera& MakeCamera()
    {
        SceneObject& object = scene.CreateObject("Main Camera");
        object.SetTag("MainCamera");
        object.SetPosition({2, 10, -6});
        object.SetEulerAngles({60, 0, 0}); // looking down at the board
        return object.AddComponent<Camera>();
    }
};
} // namespace

TEST_F(CameraProjectionTest, ScreenPointsAtADepthLieOnTheViewRays)
{
    // The screen centre is straight ahead; the corners spread by the field of view.
    ExpectNear(camera.ScreenToWorldPoint({270, 480, 5}),
               camera.Object().Position() + camera.Object().Forward() * 5.0f);
    const float depth = 10.0f;
    const glm::vec3 low = camera.ScreenToWorldPoint({0, 0, depth});
    const glm::vec3 high = camera.ScreenToWorldPoint({540, 960, depth});
    // Half of a 60 degree vertical field of view. At depth 10 that is 5.77 up and down, so the
    // width is 11.55 * 540 / 960 = 6.5.
    const float halfHeight = depth * std::tan(glm::radians(30.0f));
    EXPECT_NEAR(high.x - low.x, 2.0f * halfHeight * 540.0f / 960.0f, 1e-3f);
    // Up on screen is up and away on the tilted camera; right on screen is +x.
    EXPECT_GT(high.y, low.y);
    EXPECT_GT(high.z, low.z);
}

TEST_F(CameraProjectionTest, WorldToScreenUndoesScreenToWorld)
{
    // The depths run from 0.5 to 40 and the points include both corners, so an error in scaling by
    // depth would show.
    const glm::vec3 points[] = {{270, 480, 3}, {0, 0, 12}, {540, 960, 0.5f}, {100, 800, 40}};
    for (const glm::vec3& p : points)
        ExpectNear(camera.WorldToScreenPoint(camera.ScreenToWorldPoint(p)), p, 2e-3f);
    // The board origin, below and ahead, lands on the screen.
    const glm::vec3 origin = camera.WorldToScreenPoint({2, 0, 0});
    // The point shares the camera's x of 2, so it lies on the vertical centre line; a positive z
    // means it is in front of the camera.
    EXPECT_NEAR(origin.x, 270.0f, 1e-3f);
    EXPECT_GT(origin.z, 0.0f);
}

TEST_F(CameraProjectionTest, MainIsTheActiveTaggedCameraAndTargetsSetTheSize)
{
    EXPECT_EQ(Camera::Main(), &camera);
    Camera& preview = scene.CreateObject("Preview").AddComponent<Camera>();
    // A camera with a target takes its size from it: 256 / 128 gives an aspect of 2, whatever the
    // screen measures.
    preview.SetTargetTexture(RenderTexture::Create(256, 128, 16));
    EXPECT_EQ(Camera::Main(), &camera);
    EXPECT_EQ(preview.PixelWidth(), 256);
    EXPECT_FLOAT_EQ(preview.Aspect(), 2.0f);
    EXPECT_EQ(camera.PixelWidth(), 540);

    camera.Object().SetActive(false);
    // The preview camera is still active but has no MainCamera tag, so it does not step in.
    EXPECT_EQ(Camera::Main(), nullptr);
}
