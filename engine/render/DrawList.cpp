#include "engine/render/DrawList.h"

namespace engine::render {

std::size_t DrawList::triangleCount() const {
    std::size_t count = 0;
    for (const MeshDraw& mesh : meshes)
        count += mesh.triangles->size();
    return count;
}

const ShapeDraw* DrawList::FindShape(const std::string& path) const {
    for (const ShapeDraw& shape : shapes)
        if (shape.object == path) return &shape;
    return nullptr;
}

std::vector<std::string> DrawList::texts() const {
    std::vector<std::string> found;
    for (const UiDraw& draw : ui)
        if (draw.kind == UiDraw::Kind::Text) found.push_back(draw.text);
    return found;
}

}  // namespace engine::render
