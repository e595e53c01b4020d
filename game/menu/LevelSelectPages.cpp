/*
 * On first activation a page asks its subclass for a level list and creates one button per level,
 * playable or locked according to the stars of the level before it. It then links the buttons for
 * left and right navigation. Showing and hiding only add camera clips to the base page's
 * behaviour, so the buttons are not rebuilt when a page is shown again.
 */
#include "game/menu/LevelSelectPages.h"

#include <fmt/format.h>

#include <cstddef>
#include <string>

#include "engine/base/Log.h"

#include "engine/reflect/TemplateCopy.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/data/GameManager.h"
#include "game/menu/LevelSelectButton.h"

namespace TowerDefense::UI {

namespace {
using Profile = TowerDefense::Game::GameManager;
constexpr int kStarsToUnlockNext = 2;
}  // namespace

void LevelSelectPage::PlayCamera(engine::AnimationPlayer* player, const std::string& clip) {
    // An empty clip name means no camera movement for that direction.
    if (player && !clip.empty()) player->Play(clip);
}

void LevelSelectPage::Show() {
    Core::UI::SimpleMainMenuPage::Show();
    PlayCamera(cameraAnimator.get(), enterCameraAnim);
}

void LevelSelectPage::Hide() {
    Core::UI::SimpleMainMenuPage::Hide();
    PlayCamera(cameraAnimator.get(), exitCameraAnim);
}

void LevelSelectPage::FirstActivation() {
    Core::UI::SimpleMainMenuPage::FirstActivation();
    BuildButtons();
}

void LevelSelectPage::BuildButtons() {
    const Profile* profile = Profile::instance();
    if (!profile) return;
    // The only step that differs between the pages: the virtual call picks which of the profile's
    // lists is shown.
    m_LevelList = PageList();
    const Core::Game::LevelList* list = m_LevelList.get();
    if (!layout || !selectionPrefab || !list) return;
    for (std::size_t i = 0; i < list->Count(); ++i) {
        // The i == 0 test comes first because it guards the [i - 1] access. With stars 2, 1, 0 on
        // three levels, the first two are playable and the third is locked, since the second has
        // only 1. Only the directly preceding level counts.
        const bool playable = i == 0 || profile->GetStarsForLevel((*list)[i - 1].id) >= kStarsToUnlockNext;
        if (playable) {
            // The address points into the list itself; AddButton uses it only during the call.
            AddButton(*selectionPrefab, &(*list)[i]);
        } else if (lockPrefab) {
            engine::SceneObject& locked = AddButton(*lockPrefab, nullptr);
            if (auto* levelButton = locked.GetComponent<LevelSelectButton>())
                levelButton->ShowUnlockHint(UnlockHint((*list)[i - 1]));
        }
    }
    // Done after the loop, because buttons added later would otherwise stand behind the spacer.
    if (engine::SceneObject* spacer = rightBuffer.get()) spacer->SetAsLastSibling();
    // Needs the complete button row, as each button refers to the one after it.
    LinkNavigation();
}

std::string LevelSelectPage::UnlockHint(const Core::Game::LevelItem& previous) const {
    try {
        // The format is known only at run time, so errors in it surface as exceptions here.
        // Arguments are 0 the id, 1 the stars needed, 2 the name: "{1} stars in {2}" with the name
        // Harbour gives "2 stars in Harbour".
        return fmt::format(fmt::runtime(unlockHintFormat), previous.id, kStarsToUnlockNext, previous.name);
    } catch (const fmt::format_error& error) {
        engine::log::Error("[UI] Unlock hint \"{}\" of '{}' is not a valid format: {}", unlockHintFormat,
                           sceneObject().path(), error.what());
        // The raw format text is still shown, so one bad string does not stop the remaining
        // buttons from being built.
        return unlockHintFormat;
    }
}

// The caller must have checked layout, which is dereferenced here. A null item marks a locked
// button, which receives no level.
engine::SceneObject& LevelSelectPage::AddButton(const engine::SceneObject& prefab,
                                                const Core::Game::LevelItem* item) {
    engine::SceneObject& copy = engine::CopyFromTemplate(prefab, layout->sceneObject());
    // Numbered in list order, so that each button has a path of its own.
    copy.SetName(prefab.name() + std::to_string(m_Buttons.size() + 1));
    if (item)
        if (auto* levelButton = copy.GetComponent<LevelSelectButton>()) levelButton->Initialize(*item);
    copy.transform().SetLocalScale(glm::vec3(1.0f));
    // Added even when the copy has no button, so the vector's size keeps counting copies and the
    // names stay unique.
    m_Buttons.emplace_back(copy.GetComponent<engine::Button>());
    return copy;
}

void LevelSelectPage::LinkNavigation() {
    const std::size_t count = m_Buttons.size();
    for (std::size_t i = 0; i < count; ++i) {
        engine::Button* button = m_Buttons[i].get();
        if (!button) continue;
        // Of three buttons, the first leads left to the back button, the middle one to its
        // neighbours, and the last has nothing on its right. Locked buttons take part like
        // playable ones.
        button->navigation.selectOnLeft = i == 0 ? engine::Ref<engine::Selectable>(backButton.get())
                                                 : engine::Ref<engine::Selectable>(m_Buttons[i - 1].get());
        button->navigation.selectOnRight =
            i + 1 < count ? engine::Ref<engine::Selectable>(m_Buttons[i + 1].get()) : nullptr;
    }
}

void LevelSelectScreen::Show() {
    // The base call shows the page and starts the camera clip before the currency texts are
    // refreshed.
    LevelSelectPage::Show();
    UpdateCurrencyTexts();
}

Core::Game::LevelList* LevelSelectScreen::PageList() const {
    const Profile* profile = Profile::instance();
    return profile ? profile->levelList.get() : nullptr;
}

Core::Game::LevelList* LevelSelectHunting::PageList() const {
    const Profile* profile = Profile::instance();
    return profile ? profile->levelList1.get() : nullptr;
}

Core::Game::LevelList* LevelSelectDefence::PageList() const {
    const Profile* profile = Profile::instance();
    return profile ? profile->defenceLevelList.get() : nullptr;
}

namespace {
// Registers the shared fields against each concrete page type, so a new page needs only its
// PageList and one more call below.
template <typename Page>
engine::reflect::Register<Page> RegisterPage(const char* name) {
    auto registration = engine::reflect::Register<Page>(name);
    registration.template Base<Core::UI::SimpleMainMenuPage>()
        .Field("selectionPrefab", &Page::selectionPrefab)
        .Field("lockPrefab", &Page::lockPrefab)
        .Field("layout", &Page::layout)
        .Field("rightBuffer", &Page::rightBuffer)
        .Field("backButton", &Page::backButton)
        .Field("cameraAnimator", &Page::cameraAnimator)
        .Field("enterCameraAnim", &Page::enterCameraAnim)
        .Field("exitCameraAnim", &Page::exitCameraAnim)
        .Field("unlockHintFormat", &Page::unlockHintFormat);
    return registration;
}
const auto story = RegisterPage<LevelSelectScreen>("TowerDefense::UI::LevelSelectScreen");
const auto hunting = RegisterPage<LevelSelectHunting>("TowerDefense::UI::LevelSelectHunting");
const auto defence = RegisterPage<LevelSelectDefence>("TowerDefense::UI::LevelSelectDefence");
}  // namespace

}  // namespace TowerDefense::UI
