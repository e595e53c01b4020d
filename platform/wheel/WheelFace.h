#pragma once
// The drawn face of a picker wheel on its UI object: one sector per piece, in two alternating colours,
// turning with the wheel so that each sector stays behind its piece's label (see WheelLabels); the sector
// straight up is the piece the wheel points at. With an odd number of pieces the last and the first
// sector share a colour.
#include "engine/base/Color.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Widget.h"

namespace platform {

class WheelFace : public engine::Widget {
public:
    engine::Color evenColor{0.75f, 0.2f, 0.15f, 1.0f};
    engine::Color oddColor{0.17f, 0.29f, 0.44f, 1.0f};

    void Draw(engine::WidgetDrawContext& context) const override;

private:
    static const engine::reflect::Register<WheelFace> s_registration;
};

}  // namespace platform
