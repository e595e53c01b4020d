/*
 * Compares each sound player's running play count with the count remembered at the previous look
 * and returns the clips of the difference. The memory lives in m_seen, so every call uses up what
 * it reports.
 */
#include "frontend/scenario/PlayedClips.h"

#include <algorithm>

#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"

namespace frontend::scenario {

std::vector<std::string> PlayedClips::TakeNew(engine::Engine& engine) {
    std::erase_if(m_seen, [](const auto& entry) { return entry.first.empty(); });
    std::vector<std::string> clips;
    for (engine::Scene* scene : {&engine.scenes().active(), &engine.scenes().surviving()}) {
        for (engine::SceneObject* object : scene->AllObjects()) {
            for (engine::SoundPlayer* player : object->GetComponents<engine::SoundPlayer>()) {
                auto seen = std::find_if(m_seen.begin(), m_seen.end(),
                                         [player](const auto& entry) { return entry.first.get() == player; });
                // A player met for the first time starts at 0, so plays from before this look are
                // reported too.
                if (seen == m_seen.end()) seen = m_seen.insert(m_seen.end(), {engine::Ref(player), 0});
                // With 10 plays, 4 already seen and 5 records kept, 6 are new but only the last 5
                // can be named.
                const std::size_t fresh =
                    std::min(player->playCount() - seen->second, player->played().size());
                const auto& records = player->played();
                for (auto it = records.end() - static_cast<std::ptrdiff_t>(fresh); it != records.end(); ++it)
                    clips.push_back(it->clip);
                seen->second = player->playCount();
            }
        }
    }
    return clips;
}

}  // namespace frontend::scenario
