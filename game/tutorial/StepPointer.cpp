/*
 * Keeps the pointer picture bobbing over the control that the animator's step number picks.
 * PickedControl turns the number into a shown control or nullptr, and LateFrameStep hides or
 * places the pointer from that answer. The place is worked out afresh each time, so a moved
 * control is followed.
 */
#include "game/tutorial/StepPointer.h"

#include <cmath>
#include <numbers>

#include "engine/loop/Engine.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenRect.h"

namespace _Brisel {

namespace {
const auto registration = engine::reflect::Register<StepPointer>("_Brisel::StepPointer")
                              .Field("animator", &StepPointer::animator)
                              .Field("controls", &StepPointer::controls)
                              .Field("pointer", &StepPointer::pointer)
                              .Field("gap", &StepPointer::gap)
                              .Field("bobHeight", &StepPointer::bobHeight)
                              .Field("bobSeconds", &StepPointer::bobSeconds);
}  // namespace

const engine::SceneObject* StepPointer::PickedControl() const {
    const engine::Animator* picker = animator.get();
    if (!picker) return nullptr;
    // Steps count from 1, so 0 becomes -1 and picks nothing.
    const int index = picker->GetInteger("AniIndex") - 1;
    if (index < 0 || index >= static_cast<int>(controls.size())) return nullptr;
    const engine::SceneObject* control = controls[static_cast<std::size_t>(index)].get();
    return control && control->activeInHierarchy() ? control : nullptr;
}

void StepPointer::LateFrameStep() {
    engine::SceneObject* shown = pointer.get();
    if (!shown) return;
    const engine::SceneObject* control = PickedControl();
    const auto* target = control ? control->GetComponent<engine::ScreenRect>() : nullptr;
    const auto* placed = shown->GetComponent<engine::ScreenRect>();
    const engine::Canvas* canvas = placed ? placed->canvas() : nullptr;
    shown->SetActive(target && canvas);
    if (!target || !canvas) return;
    const float scale = canvas->scaleFactor();
    // Brings the screen rectangle into canvas units: at scale 2, 300 pixels become 150.
    const engine::Rect rect = target->screenRect().Scaled(1.0f / scale);
    const double phase = bobSeconds > 0 ? engine::Time::Now().time() / bobSeconds : 0.0;
    // Runs from 0 up to bobHeight and back: with 14 and 0.8 s, 0 at the start and 14 at 0.4 s.
    const float bob = bobHeight * 0.5f * (1.0f - static_cast<float>(std::cos(2 * std::numbers::pi * phase)));
    const float bottom = rect.max().y + gap + bob;
    // The position is the pivot's, so the pivot's share of the height is added to keep the lower
    // edge at `bottom`.
    shown->transform().SetLocalPosition(
        {rect.center().x, bottom + placed->size.y * placed->pivot.y, shown->transform().localPosition().z});
}

}  // namespace _Brisel
