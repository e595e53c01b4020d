#pragma once
// The reference for per-object step costs: heap objects with one virtual step that does nothing. Their
// concrete type lives in another file, so the compiler of a benchmark cannot turn the calls into direct
// ones (or drop them) and the reference pays a real virtual call per object.
#include <memory>
#include <vector>

namespace bench_support {

struct PlainObject {
    virtual ~PlainObject() = default;
    virtual void Step() = 0;
};

std::vector<std::unique_ptr<PlainObject>> MakePlainObjects(int count);

}  // namespace bench_support
