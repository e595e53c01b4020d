/*
 * Keeps m_i as the index of the weapon button on show and moves it in two ways: ShowNextObject
 * steps through the list, and FrameStep adopts a button that was activated elsewhere. First
 * activation trims the choice by the stored rarity.
 */
#include "game/economy/WeaponEnable.h"

#include "engine/loop/Engine.h"
#include "engine/object/SceneObject.h"

void WeaponEnable::FirstActivation() {
    engine::Component::FirstActivation();
    // An unset key counts as 0 and hides the switch; values other than 0 and 1 keep the full list.
    const int rarity = engine::Engine::Current().settings().GetInt("Royality", 0);
    if (rarity == 0) {
        if (engine::SceneObject* changer = weaponChangerButton.get()) changer->SetActive(false);
    } else if (rarity == 1 && !weaponsButtons.empty()) {
        // Only shortens the cycle: three buttons leave indices 0 and 1. The dropped button's own
        // active state is not touched.
        weaponsButtons.pop_back();
    }
}

void WeaponEnable::FrameStep() {
    for (int i = 0; i < static_cast<int>(weaponsButtons.size()); ++i) {
        const engine::SceneObject* button = weaponsButtons[static_cast<std::size_t>(i)].get();
        // Takes over one button a frame. With 2 shown and 0 and 1 also active, the first frame
        // hides 2 and adopts 0, the next hides 0 and adopts 1.
        if (i != m_i && button && button->activeSelf()) {
            SetShown(m_i, false);
            m_i = i;
            return;
        }
    }
}

void WeaponEnable::SetShown(int index, bool shown) {
    if (index < 0 || static_cast<std::size_t>(index) >= weaponsButtons.size()) return;
    if (engine::SceneObject* button = weaponsButtons[static_cast<std::size_t>(index)].get())
        button->SetActive(shown);
}

void WeaponEnable::ShowNextObject() {
    if (weaponsButtons.empty()) return;
    SetShown(m_i, false);
    // With three buttons the index runs 0, 1, 2, 0.
    m_i = m_i + 1 >= static_cast<int>(weaponsButtons.size()) ? 0 : m_i + 1;
    SetShown(m_i, true);
}

const engine::reflect::Register<WeaponEnable> WeaponEnable::s_registration =
    engine::reflect::Register<WeaponEnable>("WeaponEnable")
        .Field("weaponsButtons", &WeaponEnable::weaponsButtons)
        .Field("weaponChangerButton", &WeaponEnable::weaponChangerButton)
        .Operation("ShowNextObject", &WeaponEnable::ShowNextObject);
