#pragma once
// The speed items' setting, kept by the first such component created. The items themselves are objects
// tagged "ItemSpeedUp" that the craft collects.
#include "engine/object/Component.h"
#include "game/runner/FirstInstance.h"

namespace _Vantor {

class SpeedUptoItem : public engine::Component {
public:
    static SpeedUptoItem* Instance() { return s_Instance.get(); }

    float speedUpTo = 0;

protected:
    void CreationStep() override;

private:
    friend class RunnerClassState;
    static inline FirstInstance<SpeedUptoItem> s_Instance;
};

}  // namespace _Vantor
