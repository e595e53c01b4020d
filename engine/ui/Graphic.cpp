/*
 * Registers the graphic types and turns images and texts into draws for the context. An image
 * takes one of two routes: a plain rectangle, cut to its fill amount, or a shape built from
 * triangles and turned with its object. The context supplies the rectangle, the scale and the
 * final look of the colour.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <vector>

#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetDraw.h"

namespace engine {

namespace {
// Objects at namespace scope are initialized from top to bottom, so Graphic is registered before
// Text and Image name it as their base.
const auto graphic = reflect::Register<Graphic>("Graphic")
                         .Field("color", &Graphic::color)
                         .Field("pointerTarget", &Graphic::pointerTarget);
const auto& alignmentNames = reflect::RegisterEnum<TextAlignment>(
    "TextAlignment",
    {{"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}});
const auto text = reflect::Register<Text>("Text")
                      .Base<Graphic>()
                      .Field("text", &Text::text)
                      .Field("fontSize", &Text::fontSize)
                      .Field("alignment", &Text::alignment)
                      .Field("richText", &Text::richText);
const auto image = reflect::Register<Image>("Image")
                       .Base<Graphic>()
                       .Field("picture", &Image::picture)
                       .Field("fillAmount", &Image::fillAmount);
}  // namespace

void Image::Draw(WidgetDrawContext& context) const {
    const Color tint = context.Look(color);
    const Rect& rect = context.rect();
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    const PictureLook look = picture.empty() ? PictureLook{} : LookOfPicture(picture);
    // A picture that is not known is still drawn, as a rectangle in the tint alone.
    if (!look.known || look.shape == PictureShape::Rect) {
        // Only the width shrinks: 200 wide at a fill of 0.25 leaves 50, starting at rect.min.
        context.AddRect({rect.min, {rect.size.x * fill, rect.size.y}},
                        look.known ? Tinted(look.color, tint) : tint);
        return;
    }
    const Color shown = Tinted(look.color, tint);
    // Shapes are not cut by the fill; it only hides them at 0.
    if (fill <= 0 || shown.a <= 0) return;
    std::vector<glm::vec2>& triangles = context.Add(UiDraw::Kind::Shape, rect, shown).triangles;
    AddPictureTriangles(look.shape, rect, triangles);
    // Turns the points already in the list, so it has to follow AddPictureTriangles.
    if (const float turn = context.object().transform().localEulerAngles().z; turn != 0)
        TurnPoints(rect.center(), turn, triangles);
}

void Text::Draw(WidgetDrawContext& context) const {
    context.AddText(context.rect(), context.Look(color), text, fontSize * context.scale(), alignment,
                    richText);
}

}  // namespace engine
