/*
 * Moves a panel through four states as its show and hide clips play. Show and Hide start a clip
 * and set the state from how far that clip has got; FrameStep then polls the running clip and
 * settles the state at Shown or Hidden once it ends. Without an animation player both calls settle
 * at once.
 */
#include "game/defence/hud/build/BuildInfoUI.h"

#include "game/defence/hud/build/TowerUI.h"

namespace TowerDefense::UI::HUD {

namespace {
const auto& stateNames = engine::reflect::RegisterEnum<BuildInfoUI::AnimationState>(
    "TowerDefense::UI::HUD::BuildInfoUI::AnimationState", {{"Hidden", BuildInfoUI::AnimationState::Hidden},
                                                           {"Showing", BuildInfoUI::AnimationState::Showing},
                                                           {"Shown", BuildInfoUI::AnimationState::Shown},
                                                           {"Hiding", BuildInfoUI::AnimationState::Hiding}});
}  // namespace

const engine::reflect::Register<BuildInfoUI> BuildInfoUI::s_registration =
    engine::reflect::Register<BuildInfoUI>("TowerDefense::UI::HUD::BuildInfoUI")
        .Field("anim", &BuildInfoUI::anim)
        .Field("showClipName", &BuildInfoUI::showClipName)
        .Field("hideClipName", &BuildInfoUI::hideClipName)
        .Field("m_State", &BuildInfoUI::m_State)
        .Operation("ShowEnd", &BuildInfoUI::ShowEnd)
        .Operation("HideEnd", &BuildInfoUI::HideEnd);

void BuildInfoUI::CreationStep() {
    engine::Component::CreationStep();
    m_TowerUI = sceneObject().GetComponent<TowerUI>();
}

float BuildInfoUI::NormalizedTime(const std::string& clip) const {
    // Without a player the clips count as played to their ends.
    return anim ? anim->NormalizedTime(clip) : 1.0f;
}

void BuildInfoUI::Show(Towers::Tower* tower) {
    // Comes before the state test, so that a panel already shown switches to the new tower without
    // replaying its clip.
    if (m_TowerUI) m_TowerUI->Show(tower);
    if (m_State == AnimationState::Shown) return;
    const AnimationState previous = m_State;
    if (anim) anim->Play(showClipName);
    if (previous == AnimationState::Hiding) {
        // The panel is still partly visible here, so the show clip is put at its end instead of
        // opening again from the start. The state becomes Shown at once and FrameStep has nothing
        // left to wait for.
        if (anim) anim->SetNormalizedTime(showClipName, 1);
        m_State = AnimationState::Shown;
    } else {
        m_State = NormalizedTime(showClipName) < 1 ? AnimationState::Showing : AnimationState::Shown;
    }
}

void BuildInfoUI::Hide() {
    if (m_State == AnimationState::Hidden) return;
    if (m_TowerUI) m_TowerUI->Hide();
    if (anim) anim->Play(hideClipName);
    // A clip at 0 gives Hiding and leaves the end to FrameStep; one already at 1 gives Hidden
    // straight away.
    m_State = NormalizedTime(hideClipName) < 1 ? AnimationState::Hiding : AnimationState::Hidden;
}

void BuildInfoUI::FrameStep() {
    // The clips carry no events of their own: their ends are seen here.
    if (m_State == AnimationState::Showing && NormalizedTime(showClipName) >= 1) ShowEnd();
    // ShowEnd above leaves the state at Shown, so one frame cannot end both clips.
    if (m_State == AnimationState::Hiding && NormalizedTime(hideClipName) >= 1) HideEnd();
}

}  // namespace TowerDefense::UI::HUD
