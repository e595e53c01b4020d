// The runner mode's class-wide values (instance slots and the craft's death event) start afresh each run.
#include "engine/loop/ClassState.h"
#include "game/runner/CameraController.h"
#include "game/runner/InputManager.h"
#include "game/runner/PlayerController.h"
#include "game/runner/RoadManager.h"
#include "game/runner/SpeedUptoItem.h"
#include "game/runner/SwipeDirManager.h"
#include "game/runner/SwipeFollowers.h"
#include "game/runner/SwipeManager.h"

namespace _Vantor {

// The slots are private statics, so classes such as RoadManager name this one as a friend to let
// it empty them.
class RunnerClassState {
public:
    static void Reset() {
        PlayerController::s_Instance.reset();
        // The event is static and outlives the scene's objects, so listeners left from the
        // previous run must be dropped here.
        PlayerController::PlayerDied.Clear();
        RoadManager::s_Instance.reset();
        CameraController::s_Instance.reset();
        InputManager::s_Instance.reset();
        SwipeManager::s_Instance.reset();
        SwipeDirManager::s_Instance.reset();
        MoveBySwipeDirManager::s_Instance.reset();
        RotateBySwipeDirManager::s_Instance.reset();
        SpeedUptoItem::s_Instance.reset();
    }
};

namespace {
// Constructing this object during static initialisation registers the reset, so no runner
// component has to call it.
const engine::ClassState classState("_Vantor::RunnerMode", [] { RunnerClassState::Reset(); });
}  // namespace

}  // namespace _Vantor
