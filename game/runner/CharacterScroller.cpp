/*
 * Paging only moves the number on view, while Choose stores it, has the game manager replace the
 * craft and then tells the listeners. Both end in Show, which refreshes the name and the mark.
 * CharacterManager holds the list and the stored choice, and without it the buttons do nothing.
 */
#include "game/runner/CharacterScroller.h"

#include "engine/loop/ClassState.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/level/GameManager.h"
#include "game/runner/CharacterManager.h"

namespace _Vantor {

// The event is static and would otherwise keep its listeners from one run to the next.
const engine::ClassState CharacterScroller::s_classState("_Vantor::CharacterScroller",
                                                         [] { CharacterChanged.Clear(); });

namespace {
// Gives 0 without a manager, which Next and Previous test before using the count as a divisor.
int Count() {
    const CharacterManager* manager = CharacterManager::instance();
    return manager ? manager->CharacterCount() : 0;
}
}  // namespace

void CharacterScroller::FirstActivation() {
    engine::Component::FirstActivation();
    const CharacterManager* manager = CharacterManager::instance();
    const int chosen = manager ? manager->CurrentCharacter() : 0;
    // The scene's craft is the first one; a player who chose another flies it from the start.
    if (chosen != 0)
        if (GameManager* game = GameManager::Instance()) game->CreateNewCharacter(chosen);
    Show(chosen);
}

void CharacterScroller::Next() {
    if (const int count = Count()) Show((m_onView + 1) % count);
}

void CharacterScroller::Previous() {
    // Adding count before subtracting keeps the dividend from going negative: with three crafts, 0
    // becomes (0 + 3 - 1) % 3 = 2.
    if (const int count = Count()) Show((m_onView + count - 1) % count);
}

void CharacterScroller::Choose() {
    CharacterManager* manager = CharacterManager::instance();
    // Also covers an empty list, where the view is 0 and so is the count.
    if (!manager || m_onView >= manager->CharacterCount()) return;
    // Stored before Show, which compares the view with the stored choice to set the mark. The
    // event comes last, so listeners such as the camera act after the replacement was requested.
    manager->SetCurrentCharacter(m_onView);
    if (GameManager* game = GameManager::Instance()) game->CreateNewCharacter(m_onView);
    Show(m_onView);
    CharacterChanged.Raise(m_onView);
}

void CharacterScroller::Show(int index) {
    m_onView = index;
    const CharacterManager* manager = CharacterManager::instance();
    if (!manager || index >= manager->CharacterCount()) return;
    const engine::SceneObject* craft = manager->characters[static_cast<std::size_t>(index)].get();
    // A list entry that refers to no object shows as a question mark, and paging continues past
    // it.
    if (engine::Text* name = characterName.get()) name->text = craft ? craft->name() : "?";
    if (engine::SceneObject* mark = chosenMark.get()) mark->SetActive(index == manager->CurrentCharacter());
}

namespace {
const auto registration = engine::reflect::Register<CharacterScroller>("_Vantor::CharacterScroller")
                              .Field("characterName", &CharacterScroller::characterName)
                              .Field("chosenMark", &CharacterScroller::chosenMark)
                              .Operation("Next", &CharacterScroller::Next)
                              .Operation("Previous", &CharacterScroller::Previous)
                              .Operation("Choose", &CharacterScroller::Choose);
}  // namespace

}  // namespace _Vantor
