/*
 * Turns the console log off before constructing the engine, so that whatever the engine logs while
 * starting stays off the console too.
 */
#include "bench/support/BenchEngine.h"

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/loop/Engine.h"

namespace bench_support {

std::unique_ptr<engine::Engine> QuietEngine() {
    engine::log::SetConsoleEnabled(false);
    engine::EngineOptions options;
    options.dataFolder = std::filesystem::temp_directory_path() / "vorthanix-bench";
    return std::make_unique<engine::Engine>(options);
}

}  // namespace bench_support
