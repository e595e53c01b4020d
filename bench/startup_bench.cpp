// The program's start-up, each run a fresh process: `vorthanix --version` beside /bin/true (the cost of
// starting any program here), and `vorthanix script` on a one-line script, which starts the game headless
// in its first scene and checks it, beside the same /bin/true.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/Comparison.h"

extern char** environ;

namespace {

// Runs `args` to its end, its output thrown away; false when it could not start or did not succeed.
bool RunProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return false;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Runs(benchmark::State& state, const std::vector<std::string>& args) {
    for (auto _ : state)
        if (!RunProgram(args)) return state.SkipWithError(("failed: " + args.front()).c_str());
    state.counters["items"] = 1;
}

std::string OneLineScript() {
    const auto file = std::filesystem::temp_directory_path() / "vorthanix-startup-bench.scn";
    std::ofstream(file) << "expect scene Boot\n";
    return file.string();
}

}  // namespace

int main(int argc, char** argv) {
    // The window parts would only load where a window could be shown: a script never shows one.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const std::vector<std::string> version{VORTHANIX_PROGRAM, "--version"};
    const std::vector<std::string> script{VORTHANIX_PROGRAM, "script", OneLineScript()};
    const std::vector<std::string> nothing{"/bin/true"};
    auto side = [](std::string name, std::vector<std::string> args) {
        return bench_support::Side{std::move(name), [args](benchmark::State& state) { Runs(state, args); }};
    };
    return bench_support::RunAndCompare(
        argc, argv,
        {{side("VersionRun", version), side("TrueRun", nothing), "run", benchmark::kMillisecond},
         {side("OneLineScriptRun", script), side("TrueRun", nothing), "run", benchmark::kMillisecond}});
}
