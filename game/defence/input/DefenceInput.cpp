#include "game/defence/input/DefenceInput.h"

#include "engine/loop/Engine.h"

namespace TowerDefense::Input {

const engine::reflect::Register<DefenceInput> DefenceInput::s_registration =
    engine::reflect::Register<DefenceInput>("TowerDefense::Input::DefenceInput")
        .Field("cameraRig", &DefenceInput::cameraRig)
        .Field("tapDistance", &DefenceInput::tapDistance)
        .Field("wheelZoomStep", &DefenceInput::wheelZoomStep);

void DefenceInput::FrameStep() {
    m_Gestures.tapDistance = tapDistance;
    m_Gestures.wheelStep = wheelZoomStep;
    const GestureFrame frame = m_Gestures.Read(engine::Engine::Current().input());
    if (DefenceCameraRig* rig = cameraRig.get()) {
        rig->Pan(frame.pan);
        rig->Zoom(frame.zoom);
    }
}

}  // namespace TowerDefense::Input
