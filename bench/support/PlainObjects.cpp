/*
 * Builds heap objects whose step is just a compiler barrier: pending memory writes have to count
 * as visible, yet the step adds no work of its own.
 */
#include "bench/support/PlainObjects.h"

#include <benchmark/benchmark.h>

namespace bench_support {

namespace {

struct IdleObject final : PlainObject {
    void Step() override { benchmark::ClobberMemory(); }
};

}  // namespace

std::vector<std::unique_ptr<PlainObject>> MakePlainObjects(int count) {
    std::vector<std::unique_ptr<PlainObject>> objects;
    objects.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        objects.push_back(std::make_unique<IdleObject>());
    return objects;
}

}  // namespace bench_support
