/*
 * Decides whether one side may harm another by searching the opponent list of the side that
 * attacks, and registers both alignment types for reflection.
 */
#include "game/defence/agents/Alignment.h"

#include <algorithm>

namespace Core::Health {

namespace {
const auto reference =
    engine::reflect::Register<SerializableIAlignmentProvider>("Core::Health::SerializableIAlignmentProvider")
        .Field("tessarObjectReference", &SerializableIAlignmentProvider::tessarObjectReference);
}

const engine::reflect::Register<SimpleAlignment> SimpleAlignment::s_registration =
    engine::reflect::Register<SimpleAlignment>("Core::Health::SimpleAlignment")
        .Field("opponents", &SimpleAlignment::opponents);

bool SimpleAlignment::CanHarm(const IAlignmentProvider* other) const {
    if (!other) return true;
    const auto* side = dynamic_cast<const SimpleAlignment*>(other);
    if (!side) return false;
    // Compares asset identity, in one direction: A listing B lets A harm B, while B can harm A
    // only if it lists A too. A side cannot harm itself unless it lists itself.
    return std::any_of(opponents.begin(), opponents.end(),
                       [side](const engine::Ref<SimpleAlignment>& o) { return o.get() == side; });
}

}  // namespace Core::Health
