/*
 * Claims the shared slot on creation, so other code can read the speedUpTo setting through
 * Instance() without holding a reference.
 */
#include "game/runner/SpeedUptoItem.h"

#include "engine/reflect/TypeRegistry.h"

namespace _Vantor {

void SpeedUptoItem::CreationStep() {
    engine::Component::CreationStep();
    s_Instance.Claim(*this);
}

namespace {
const auto registration = engine::reflect::Register<SpeedUptoItem>("_Vantor::SpeedUptoItem")
                              .Field("speedUpTo", &SpeedUptoItem::speedUpTo);
}  // namespace

}  // namespace _Vantor
