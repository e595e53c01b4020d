#include "engine/ui/Graphic.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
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
                      .Field("alignment", &Text::alignment);
const auto image = reflect::Register<Image>("Image")
                       .Base<Graphic>()
                       .Field("picture", &Image::picture)
                       .Field("fillAmount", &Image::fillAmount);
}  // namespace

}  // namespace engine
