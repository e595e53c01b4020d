/*
 * Fills and queries the lists of one frame, resetting reused UI records and naming entries by
 * their object's path so that they can be looked up afterwards.
 */
#include "engine/render/DrawList.h"

#include "engine/object/SceneObject.h"

namespace engine::render {

std::size_t DrawList::triangleCount() const {
    std::size_t count = 0;
    // Counts placements, so a mesh shared by three draws counts three times. UI triangles are left
    // out.
    for (const MeshDraw& mesh : meshes)
        count += mesh.triangles->size();
    return count;
}

void AssignPath(std::string& out, const SceneObject& object) {
    // Recurses to the root first, which clears the old text; the names are then appended on the
    // way back down.
    if (const SceneObject* parent = object.parent())
        AssignPath(out, *parent);
    else
        out.clear();
    out += '/';
    out += object.name();
}

ShapeDraw& DrawList::AddShape(const SceneObject& object) {
    ShapeDraw& draw = shapes.Add();
    AssignPath(draw.object, object);
    return draw;
}

UiDraw& DrawList::AddUi(UiDraw::Kind kind, const SceneObject& object, const Rect& rect, const Color& color) {
    // Starts with an empty path and writes the real one straight into the record, avoiding a
    // temporary string.
    UiDraw& draw = AddUi(kind, std::string_view(), rect, color);
    AssignPath(draw.object, object);
    return draw;
}

UiDraw& DrawList::AddUi(UiDraw::Kind kind, std::string_view path, const Rect& rect, const Color& color) {
    UiDraw& draw = ui.Add();
    draw.kind = kind;
    draw.object.assign(path);
    draw.rect = rect;
    draw.color = color;
    // Records are reused, so a field not reset here could show a value from an earlier frame.
    draw.text.clear();
    draw.pixelSize = 0;
    draw.alignment = TextAlignment::Center;
    draw.richText = false;
    draw.triangles.clear();
    return draw;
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
