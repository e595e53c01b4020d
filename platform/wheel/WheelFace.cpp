#include "platform/wheel/WheelFace.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/ui/WidgetDraw.h"
#include "platform/wheel/PickerWheel.h"

namespace platform {

namespace {
// Straight edges along each sector's rim.
constexpr int kRimSegments = 8;

glm::vec2 OnRim(glm::vec2 centre, float radius, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    return centre + radius * glm::vec2(std::cos(radians), std::sin(radians));
}
}  // namespace

const engine::reflect::Register<WheelFace> WheelFace::s_registration =
    engine::reflect::Register<WheelFace>("platform::WheelFace")
        .Field("evenColor", &WheelFace::evenColor)
        .Field("oddColor", &WheelFace::oddColor);

void WheelFace::Draw(engine::WidgetDrawContext& context) const {
    const PickerWheel* wheel = GetComponent<PickerWheel>();
    if (!wheel || wheel->wheelPieces.empty()) return;
    const engine::Rect& rect = context.rect();
    const glm::vec2 centre = rect.center();
    const float radius = 0.5f * std::min(rect.size.x, rect.size.y);
    const int pieces = static_cast<int>(wheel->wheelPieces.size());
    const float step = 360.0f / static_cast<float>(pieces);
    // One record per colour, each filled before the next is added (adding may move the records).
    for (const int parity : {0, 1}) {
        std::vector<glm::vec2>& triangles =
            context.Add(engine::UiDraw::Kind::Shape, rect, context.Look(parity == 0 ? evenColor : oddColor))
                .triangles;
        for (int i = parity; i < pieces; i += 2) {
            // Piece i is straight up when the wheel has turned i steps, as its label is.
            const float middle = 90.0f + wheel->angle() - step * static_cast<float>(i);
            for (int s = 0; s < kRimSegments; ++s) {
                const float from = middle - step * 0.5f + step * static_cast<float>(s) / kRimSegments;
                const float to = from + step / kRimSegments;
                triangles.insert(triangles.end(),
                                 {centre, OnRim(centre, radius, from), OnRim(centre, radius, to)});
            }
        }
    }
}

}  // namespace platform
