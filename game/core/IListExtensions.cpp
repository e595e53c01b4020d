#include "game/core/IListExtensions.h"

#include "engine/loop/ClassState.h"

namespace Core::Extensions {

namespace {

constexpr std::uint64_t kFloatSeed = 0x1157;

// Each run draws the same float-weighted picks from the start, whatever an earlier run in this program
// drew: a replay or the second script of one run goes as it does alone.
const engine::ClassState floatSourceState("Core::Extensions::IListExtensions",
                                          [] { IListExtensions::FloatSource().Seed(kFloatSeed); });

}  // namespace

engine::Random& IListExtensions::FloatSource() {
    static engine::Random source(kFloatSeed);
    return source;
}

void IListExtensions::ThrowRange() {
    throw engine::ArgumentError("Weighted selection exceeded indexable range. Is your weightSum correct?",
                                "weightSum");
}

}  // namespace Core::Extensions
