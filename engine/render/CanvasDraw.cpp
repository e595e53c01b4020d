/*
 * Turns the trees of UI objects into flat draw records whose order is the paint order. Record
 * first collects the outermost enabled canvases and sorts them, then walks each tree, recording an
 * object's graphics, then its control, then its children. Expanded dropdowns are noted during the
 * walk and their option rows recorded once that canvas is finished, so they cover it. Colours pass
 * through Look, which shades them by the state of the selectable on the same object.
 */
#include "engine/render/CanvasDraw.h"

#include <algorithm>

#include "engine/base/StableSort.h"
#include "engine/object/ComponentsOf.h"
#include "engine/render/Picture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine::render {

namespace {

// Brightening stops at 1 per channel, so a white graphic looks the same when scaled by 1.18. Alpha
// has its own factor and is not affected by the light.
Color Scaled(const Color& color, float light, float alpha = 1.0f) {
    return {std::min(1.0f, color.r * light), std::min(1.0f, color.g * light), std::min(1.0f, color.b * light),
            color.a * alpha};
}

Color Tinted(const Color& color, const Color& tint) {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

// The look of a selectable's own graphics in its current state.
Color Look(const Color& color, const Selectable* selectable) {
    if (!selectable) return color;
    // The order sets the priority: a disabled control ignores the pointer, and a pressed one shows
    // as pressed even while hovered.
    if (!selectable->IsInteractable()) return Scaled(color, 0.6f, 0.55f);
    if (selectable->pressed()) return Scaled(color, 0.72f);
    if (selectable->hovered()) return Scaled(color, 1.18f);
    return color;
}

const Color kTrack{0.2f, 0.2f, 0.24f, 1.0f};
const Color kFill{0.95f, 0.72f, 0.2f, 1.0f};
const Color kHandle{0.97f, 0.97f, 0.97f, 1.0f};
const Color kOptionRow{0.16f, 0.16f, 0.2f, 0.96f};
const Color kOptionText = Color::White();

void AddRect(DrawList& list, const SceneObject& object, const Rect& rect, const Color& color) {
    // Invisible or empty rectangles leave no record, so a slider at 0 adds no fill.
    if (color.a <= 0 || rect.size.x <= 0 || rect.size.y <= 0) return;
    list.AddUi(UiDraw::Kind::Rect, object, rect, color);
}

void AddText(DrawList& list, const SceneObject& object, const Rect& rect, const Color& color,
             const std::string& text, float pixelSize, TextAlignment alignment) {
    // Text under one pixel high is dropped along with empty and fully transparent text.
    if (text.empty() || color.a <= 0 || pixelSize < 1) return;
    UiDraw& draw = list.AddUi(UiDraw::Kind::Text, object, rect, color);
    draw.text.assign(text);
    draw.pixelSize = pixelSize;
    draw.alignment = alignment;
}

void RecordImage(const Image& image, const Color& tint, const Rect& rect, const SceneObject& owner,
                 DrawList& list) {
    // Values outside 0..1 are clamped, so a fill cannot run past the rectangle or turn negative.
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    const PictureLook look = image.picture.empty() ? PictureLook{} : LookOfPicture(image.picture);
    if (!look.known || look.shape == PictureShape::Rect) {
        // A picture without a known look falls back to a plain rectangle in the tint alone.
        const Color color = look.known ? Tinted(look.color, tint) : tint;
        // Fills from the left edge: a 200 pixel wide image at 0.25 draws 50 pixels.
        AddRect(list, owner, {rect.min, {rect.size.x * fill, rect.size.y}}, color);
        return;
    }
    // Shapes show whole as soon as anything of them is filled.
    const Color color = Tinted(look.color, tint);
    // Must come before AddUi, which adds the record at once; returning later would leave an empty
    // shape in the list.
    if (fill <= 0 || color.a <= 0) return;
    AddPictureTriangles(look.shape, rect, list.AddUi(UiDraw::Kind::Shape, owner, rect, color).triangles);
}

void RecordSlider(const Slider& slider, const Rect& rect, const SceneObject& owner, DrawList& list) {
    const float value = std::clamp(slider.normalizedValue(), 0.0f, 1.0f);
    // The track is 40% of the height, centred: in a 20 pixel high slider it is 8 pixels tall,
    // starting 6 above the bottom.
    const Rect track{{rect.min.x, rect.center().y - rect.size.y * 0.2f}, {rect.size.x, rect.size.y * 0.4f}};
    AddRect(list, owner, track, Look(kTrack, &slider));
    AddRect(list, owner, {track.min, {track.size.x * value, track.size.y}}, Look(kFill, &slider));
    const float handle = rect.size.y;
    // The handle is half as wide as it is tall, and a quarter of the height is taken off to centre
    // it on the value. At 0.5 in a 200 x 20 slider it spans x 95 to 105; at the ends it sticks out
    // by 5 pixels.
    AddRect(list, owner,
            {{rect.min.x + rect.size.x * value - handle * 0.25f, rect.min.y}, {handle * 0.5f, handle}},
            Look(kHandle, &slider));
}

void RecordToggle(const Toggle& toggle, const Rect& rect, const SceneObject& owner, DrawList& list) {
    // The shorter side keeps the box square; it sits at the left edge, centred vertically.
    const float side = std::min(rect.size.x, rect.size.y);
    const Rect box{{rect.min.x, rect.center().y - side * 0.5f}, {side, side}};
    AddRect(list, owner, box, Look(kTrack, &toggle));
    if (toggle.isOn()) {
        const float inset = side * 0.2f;
        // The mark is inset on all four sides: a 20 pixel box gets a 12 pixel mark.
        AddRect(list, owner, {box.min + inset, box.size - 2 * inset}, Look(kFill, &toggle));
    }
}

void RecordDropdownOptions(const Dropdown& dropdown, float scale, DrawList& list) {
    const SceneObject& owner = dropdown.sceneObject();
    for (int i = 0; i < static_cast<int>(dropdown.options.size()); ++i) {
        const Rect row = dropdown.OptionRect(i);
        // The current choice gets a lighter row, 0.16 becoming 0.288 in red and green, at
        // unchanged opacity.
        AddRect(list, owner, row, i == dropdown.value() ? Scaled(kOptionRow, 1.8f) : kOptionRow);
        AddText(list, owner, row, kOptionText, dropdown.options[i], 20.0f * scale, TextAlignment::Center);
    }
}

}  // namespace

void CanvasDraw::Record(const std::vector<const SceneObject*>& roots, DrawList& list) {
    m_canvases.clear();
    for (const SceneObject* root : roots)
        FindCanvases(*root);
    // Must be stable: canvases with equal sort orders stay in the order the tree walk found them,
    // so their overlap does not flicker between frames.
    StableSortInPlace(m_canvases.begin(), m_canvases.end(),
                      [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (const Canvas* canvas : m_canvases) {
        // Emptied per canvas, so popups cover their own canvas but are still covered by canvases
        // sorted after it.
        m_popups.clear();
        const float scale = canvas->scaleFactor();
        RecordWidget(canvas->sceneObject(), scale, list);
        // The lookup cannot fail, since RecordWidget lists just those objects on which it found a
        // dropdown.
        for (const SceneObject* popup : m_popups)
            RecordDropdownOptions(*popup->GetComponent<Dropdown>(), scale, list);
    }
}

void CanvasDraw::FindCanvases(const SceneObject& object) {
    // An inactive object hides its whole subtree, here and in RecordWidget.
    if (!object.activeSelf()) return;
    // A canvas inside another one is drawn as part of its parent's tree.
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->enabled()) {
        m_canvases.push_back(canvas);
        return;
    }
    // Reached under a disabled canvas too, so an enabled canvas below one is still collected and
    // drawn on its own.
    for (const auto& child : object.children())
        FindCanvases(*child);
}

void CanvasDraw::RecordWidget(const SceneObject& object, float scale, DrawList& list) {
    if (!object.activeSelf()) return;
    // Within a canvas being drawn, a disabled nested canvas hides everything below it.
    if (const Canvas* nested = object.GetComponent<Canvas>(); nested && !nested->enabled()) return;
    // An object without a screen rectangle draws nothing itself, but its children are still
    // visited.
    if (const ScreenRect* placement = object.GetComponent<ScreenRect>()) {
        const Rect rect = placement->screenRect();
        const Selectable* selectable = object.GetComponent<Selectable>();
        for (const Graphic* graphic : ComponentsOf<Graphic>(object)) {
            if (!graphic->enabled()) continue;
            if (const auto* image = dynamic_cast<const Image*>(graphic)) {
                RecordImage(*image, Look(graphic->color, selectable), rect, object, list);
            } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
                AddText(list, object, rect, Look(graphic->color, selectable), text->text,
                        text->fontSize * scale, text->alignment);
            }
        }
        // The cast gives null for a missing selectable as well as for one of another type, so no
        // separate check is needed.
        if (const auto* slider = dynamic_cast<const Slider*>(selectable); slider && slider->enabled())
            RecordSlider(*slider, rect, object, list);
        if (const auto* toggle = dynamic_cast<const Toggle*>(selectable); toggle && toggle->enabled())
            RecordToggle(*toggle, rect, object, list);
        if (const auto* dropdown = dynamic_cast<const Dropdown*>(selectable);
            dropdown && dropdown->enabled()) {
            const int chosen = dropdown->value();
            // A dropdown with a label of its own shows that; a bare one shows its choice.
            if (chosen >= 0 && !object.GetComponentInChildren<Text>())
                AddText(list, object, rect, Look(Color::White(), dropdown), dropdown->options[chosen],
                        20.0f * scale, TextAlignment::Center);
            // Put off until the tree is done; drawn here, the options would be covered by later
            // objects.
            if (dropdown->expanded()) m_popups.push_back(&object);
        }
    }
    // Children come after their parent's own graphics and control, and so paint over them.
    for (const auto& child : object.children())
        RecordWidget(*child, scale, list);
}

}  // namespace engine::render
