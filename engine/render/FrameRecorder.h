#pragma once
// Records one frame of the engine's running scenes (the active one and the surviving objects) into a draw
// list: the world through the main camera, then the canvases. The screen is the engine input's screen size,
// the same one the canvases lay themselves out on. Without a camera only the UI is drawn, over black.
#include <vector>

#include "engine/render/CanvasDraw.h"
#include "engine/render/DrawList.h"
#include "engine/render/WorldDraw.h"

namespace engine {
class Engine;
}

namespace engine::render {

class FrameRecorder {
public:
    // Replaces the contents of `list`.
    void Record(Engine& engine, DrawList& list);

private:
    WorldDraw m_world;
    CanvasDraw m_canvases;
    std::vector<const SceneObject*> m_roots;  // kept for its capacity
};

}  // namespace engine::render
