#pragma once
// The information panel of the tower being placed, opened and closed by the HUD with a show and a hide
// clip. Its TowerUI (on the same object) fills it. Showing it while it hides jumps straight to shown.
#include <string>

#include "engine/animation/AnimationPlayer.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"

namespace TowerDefense::Towers {
class Tower;
}

namespace TowerDefense::UI::HUD {

class TowerUI;

class BuildInfoUI : public engine::Component {
public:
    enum class AnimationState { Hidden = 0, Showing = 1, Shown = 2, Hiding = 3 };

    engine::Ref<engine::AnimationPlayer> anim;
    std::string showClipName = "Show";
    std::string hideClipName = "Hide";

    AnimationState state() const { return m_State; }

    // Refreshes the panel for `tower`; the show clip plays unless the panel is shown already.
    void Show(Towers::Tower* tower);
    void Hide();
    // At the ends of the clips (called when they get there).
    void ShowEnd() { m_State = AnimationState::Shown; }
    void HideEnd() { m_State = AnimationState::Hidden; }

protected:
    void CreationStep() override;
    void FrameStep() override;

private:
    float NormalizedTime(const std::string& clip) const;

    engine::Ref<TowerUI> m_TowerUI;
    AnimationState m_State = AnimationState::Hidden;
    static const engine::reflect::Register<BuildInfoUI> s_registration;
};

}  // namespace TowerDefense::UI::HUD
