#pragma once
// The face of a picker wheel on its UI object: one label per piece ("100 Gold"), laid out on a circle
// around the wheel's centre and turning with it, so that the piece at the top is the one the wheel points
// at. The labels are made as children ("Piece1", "Piece2", ...) when the wheel first shows.
#include <vector>

#include "engine/base/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"

namespace platform {

class PickerWheel;

class WheelLabels : public engine::Component {
public:
    // Of the labels' centres, as a fraction of half the wheel's smaller side. [Limit: 0..1]
    float radius = 0.66f;
    // Canvas units.
    float labelWidth = 130.0f;
    float fontSize = 26.0f;
    engine::Color textColor = engine::Color::White();

protected:
    void FirstActivation() override;
    void LateFrameStep() override;

private:
    void Place();

    std::vector<engine::Ref<engine::SceneObject>> m_labels;

    static const engine::reflect::Register<WheelLabels> s_registration;
};

}  // namespace platform
