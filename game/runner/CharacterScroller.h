#pragma once
// The character selection screen's carousel: pages through the runner's crafts, shows the one on view and
// makes it the player's craft when chosen. A choice is kept for the next runs and replaces the craft at once.
#include <cstdint>

#include "engine/event/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

namespace engine {
class ClassState;
}

namespace _Vantor {

class CharacterScroller : public engine::Component {
public:
    // Raised with the new character number after the craft was replaced.
    static inline engine::Event<std::int32_t> CharacterChanged;

    // The name of the craft on view.
    engine::Ref<engine::Text> characterName;
    // Shown while the craft on view is the chosen one.
    engine::Ref<engine::SceneObject> chosenMark;

    int onView() const { return m_onView; }
    void Next();
    void Previous();
    // Makes the craft on view the player's.
    void Choose();

protected:
    void FirstActivation() override;

private:
    void Show(int index);

    int m_onView = 0;
    // Put back at the start values when a run begins and ends.
    static const engine::ClassState s_classState;
};

}  // namespace _Vantor
