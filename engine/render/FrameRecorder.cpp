/*
 * Gathers the root objects of both scenes into one list, which the world pass and then the canvas
 * pass walk.
 */
#include "engine/render/FrameRecorder.h"

#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"

namespace engine::render {

void FrameRecorder::Record(Engine& engine, DrawList& list) {
    list.Clear();
    list.screenSize = engine.input().screenSize();
    // The pointers are borrowed from the scenes, so they are gathered anew for every record.
    m_roots.clear();
    for (Scene* scene : {&engine.scenes().active(), &engine.scenes().surviving()})
        for (const auto& root : scene->roots())
            m_roots.push_back(root.get());
    const Camera* camera = Camera::Main();
    list.background = camera ? camera->backgroundColor : Color::Black();
    if (camera) m_world.Record(m_roots, *camera, list);
    m_canvases.Record(m_roots, list);
}

}  // namespace engine::render
