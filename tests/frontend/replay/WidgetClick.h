#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/loop/Engine.h"
#include "engine/ui/ScreenRect.h"
#include "frontend/headless/HeadlessGame.h"
#include "frontend/scenario/ObjectPath.h"

namespace tests {

// The mouse pressed and let go on the middle of a widget, a frame apart; answers where, in screen pixels.
inline glm::vec2 ClickWidget(frontend::HeadlessGame& game, const std::string& path) {
    const glm::vec2 at = frontend::scenario::ResolvePath(game.engine().scenes(), path)
                             .GetComponent<engine::ScreenRect>()
                             ->screenRect()
                             .center();
    game.engine().input().PointerDown(at.x, at.y);
    game.RunFrame();
    game.engine().input().PointerUp(at.x, at.y);
    game.RunFrame();
    return at;
}

}  // namespace tests
