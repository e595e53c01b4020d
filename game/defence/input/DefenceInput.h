#pragma once
// The player's hands on a defence level: turns the gestures of each frame into moves of the camera rig.
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/defence/input/DefenceCameraRig.h"
#include "game/defence/input/DefenceGestures.h"

namespace TowerDefense::Input {

class DefenceInput : public engine::Component {
public:
    engine::Ref<DefenceCameraRig> cameraRig;
    // A press that travels no more than this many pixels before its release is a tap.
    float tapDistance = 12;
    // Distance factor of one wheel notch.
    float wheelZoomStep = 1.15f;

protected:
    void FrameStep() override;

private:
    static const engine::reflect::Register<DefenceInput> s_registration;

    DefenceGestures m_Gestures;
};

}  // namespace TowerDefense::Input
