#pragma once
// A canvas on a 1280 x 720 screen and helpers to put widgets on it and to click as a player.
#include <ostream>
#include <string>

#include "engine/object/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenRect.h"
#include "tests/support/EngineFixture.h"

namespace engine {
inline void PrintTo(const Rect& rect, std::ostream* out) {
    *out << "{(" << rect.min.x << ", " << rect.min.y << ") size " << rect.size.x << " x " << rect.size.y
         << "}";
}
}  // namespace engine

namespace testing_support {

class UiTest : public EngineTest {
protected:
    UiTest() {
        canvasObject = &scene().CreateObject("Canvas");
        canvas = &canvasObject->AddComponent<engine::Canvas>();
    }

    // A widget under `parent` (the canvas by default) whose lower-left corner sits at `min` (canvas units,
    // from the canvas's lower-left corner), with an image so that the pointer hits it.
    engine::SceneObject& Widget(const std::string& name, glm::vec2 min, glm::vec2 size,
                                engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = (parent ? *parent : *canvasObject).CreateChild(name);
        auto& rect = object.AddComponent<engine::ScreenRect>();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.size = size;
        object.transform().SetLocalPosition({min.x, min.y, 0});
        object.AddComponent<engine::Image>();
        return object;
    }

    // Press and release the mouse at a screen position, one frame each.
    void ClickAt(glm::vec2 at) {
        engine().input().PointerDown(at.x, at.y);
        engine().input().PointerUp(at.x, at.y);
        RunFrames(2);
    }

    engine::SceneObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace testing_support
