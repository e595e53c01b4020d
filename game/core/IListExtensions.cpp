#include "game/core/IListExtensions.h"

namespace Core::Extensions {

engine::Random& IListExtensions::FloatSource() {
    static engine::Random source(0x1157);
    return source;
}

void IListExtensions::ThrowRange() {
    throw engine::ArgumentError("Weighted selection exceeded indexable range. Is your weightSum correct?",
                                "weightSum");
}

}  // namespace Core::Extensions
