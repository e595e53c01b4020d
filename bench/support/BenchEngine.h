#pragma once
// A headless engine for benchmarks: its console log off, its data in a folder of its own under the
// system's temporary folder.
#include <memory>

namespace engine {
class Engine;
}

namespace bench_support {

std::unique_ptr<engine::Engine> QuietEngine();

}  // namespace bench_support
