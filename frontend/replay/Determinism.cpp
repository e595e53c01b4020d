#include "frontend/replay/Determinism.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "frontend/program/TemporaryFolder.h"
#include "frontend/replay/GameState.h"
#include "frontend/scenario/ScenarioRunner.h"

namespace frontend {

namespace {

// Both runs start from this instant, so that timed rewards and calendars see the same day.
constexpr const char* kStartClock = "2027-03-01T09:00:00Z";

// Runs the check's script once, handing the state after every frame to `seen` (frame count, state).
void PlayOnce(const DeterminismCheck& check,
              const std::function<void(std::int64_t, const engine::content::StateSnapshot&)>& seen) {
    TemporaryFolder data;
    GameOptions options = check.game;
    options.dataDir = data.path();
    HeadlessGame game(options);
    std::ostringstream ignored;
    scenario::ScenarioRunner runner(game, ignored);
    const std::string text = fmt::format("scene {}\n{}", check.scene, check.input);
    const scenario::Script script = scenario::ParseScript(text, "determinism of " + check.scene);
    // Starts the game with the script's clock.
    runner.Run(scenario::ParseScript(fmt::format("clock {}", kStartClock), script.file));
    // At the end of every frame, after the engine's own end-of-frame work. (The input may not restart the
    // game: a restart makes a new engine, which this hook would not watch.)
    const engine::FrameHookHandle hook = game.engine().AddFrameHook(engine::FramePhase::EndOfFrame, [&] {
        seen(static_cast<std::int64_t>(game.engine().time().frameCount()), GameState(game));
    });
    runner.Run(script);
}

// The first run's state of every frame, each line kept once however many frames hold it.
class RecordedRun {
public:
    void Add(const engine::content::StateSnapshot& state) {
        std::vector<std::uint32_t>& frame = m_frames.emplace_back();
        frame.reserve(state.lines().size());
        for (const auto& line : state.lines()) {
            const auto [at, added] =
                m_ids.try_emplace(Joined(line), static_cast<std::uint32_t>(m_lines.size()));
            if (added) m_lines.push_back(&at->first);
            frame.push_back(at->second);
        }
    }
    std::size_t frames() const { return m_frames.size(); }

    // Where `state` differs from the recorded frame `index`, or nothing.
    std::optional<RunsPart> Compare(std::size_t index, std::int64_t frame,
                                    const engine::content::StateSnapshot& state) const {
        const std::vector<std::uint32_t>& recorded = m_frames[index];
        const auto& lines = state.lines();
        for (std::size_t i = 0; i < std::max(recorded.size(), lines.size()); ++i) {
            const bool inFirst = i < recorded.size(), inSecond = i < lines.size();
            if (inFirst && inSecond) {
                const auto found = m_ids.find(Joined(lines[i]));
                if (found != m_ids.end() && found->second == recorded[i]) continue;
            }
            RunsPart part{frame, "", "", ""};
            const auto [firstKey, firstValue] = inFirst ? Split(*m_lines[recorded[i]]) : Line{};
            if (inSecond) {
                part.key = lines[i].key;
                part.second = lines[i].value;
                if (firstKey == part.key)
                    part.first = firstValue;
                else if (inFirst)
                    // The runs hold different objects or fields here: say what the first run had instead.
                    part.first = fmt::format("nothing (it has {} = {} there)", firstKey, firstValue);
            } else {
                part.key = firstKey;
                part.first = firstValue;
            }
            return part;
        }
        return std::nullopt;
    }

private:
    static std::string Joined(const engine::content::StateLine& line) { return line.key + '\0' + line.value; }
    using Line = std::pair<std::string, std::string>;
    static Line Split(const std::string& joined) {
        const auto zero = joined.find('\0');
        return {joined.substr(0, zero), joined.substr(zero + 1)};
    }

    std::unordered_map<std::string, std::uint32_t> m_ids;
    std::vector<const std::string*> m_lines;
    std::vector<std::vector<std::uint32_t>> m_frames;
};

}  // namespace

std::string RunsPart::Describe() const {
    const auto shown = [](const std::string& value) {
        return value.empty() ? std::string("nothing") : value;
    };
    return fmt::format("at frame {}, {}: {} in the first run, {} in the second", frame, key, shown(first),
                       shown(second));
}

std::optional<RunsPart> CompareRuns(const DeterminismCheck& check) {
    RecordedRun first;
    std::vector<std::int64_t> frameNumbers;
    PlayOnce(check, [&](std::int64_t frame, const engine::content::StateSnapshot& state) {
        first.Add(state);
        frameNumbers.push_back(frame);
    });
    std::optional<RunsPart> parted;
    std::size_t index = 0;
    PlayOnce(check, [&](std::int64_t frame, const engine::content::StateSnapshot& state) {
        if (parted) return;
        if (index >= first.frames()) {
            parted = RunsPart{frame, "frame", "nothing (the first run had ended)", std::to_string(frame)};
            return;
        }
        parted = first.Compare(index++, frame, state);
    });
    if (!parted && index < first.frames())
        parted = RunsPart{frameNumbers[index], "frame", std::to_string(frameNumbers[index]),
                          "nothing (the second run had ended)"};
    return parted;
}

}  // namespace frontend
