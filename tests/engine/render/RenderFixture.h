/*
 * Builds a scene with one tagged main camera before each test body, lets the test add coloured
 * shapes, and turns the scene into a draw list on request. Tests change the scene, run frames
 * where components need them, then call Record and inspect the list.
 */
#pragma once
// A scene seen by a camera at (0, 0, -10) looking along +Z on a 1280 x 720 screen, and the recording of
// one frame of it.
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameRecorder.h"
#include "engine/render/ShapeRenderer.h"
#include "tests/support/EngineFixture.h"

namespace testing_support {

class RenderTest : public EngineTest {
protected:
    RenderTest() {
        cameraObject = &scene().CreateObject("Camera");
        cameraObject->SetTag(engine::Camera::kMainCameraTag);
        cameraObject->transform().SetPosition({0, 0, -10});
        camera = &cameraObject->AddComponent<engine::Camera>();
    }

    // Position and scale are set on a new root object; the reference stays owned by the scene.
    engine::SceneObject& AddShape(const std::string& name, engine::Shape shape, glm::vec3 position,
                                  engine::Color color, glm::vec3 scale = glm::vec3(1.0f)) {
        engine::SceneObject& object = scene().CreateObject(name);
        object.transform().SetPosition(position);
        object.transform().SetLocalScale(scale);
        auto& renderer = object.AddComponent<engine::ShapeRenderer>();
        renderer.shape = shape;
        renderer.color = color;
        return object;
    }

    // Each call refills the same list, so copy what must be compared with a later recording.
    const engine::render::DrawList& Record() {
        recorder.Record(engine(), list);
        return list;
    }

    engine::SceneObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    engine::render::FrameRecorder recorder;
    engine::render::DrawList list;
};

}  // namespace testing_support
