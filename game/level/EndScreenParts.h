#pragma once
// What the end screens of the dragon and defence levels share: finding the story level the active scene
// plays and the one after it, the upper-cased result message, the next-level button (a canvas of its own)
// and the scene changes of their buttons.
#include <string>

namespace Core::Game {
struct LevelItem;
}

namespace engine {
class Canvas;
}

namespace EndScreenParts {

// The story level of the active scene; nullptr without a profile manager or when the scene plays none.
const Core::Game::LevelItem* CurrentLevel();
// The entry after the active scene's level in its own list, story or defence (found by identity); nullptr
// when there is none.
const Core::Game::LevelItem* NextLevel();
// `format` ("{0} COMPLETE!") with the level's name, or the active scene's name without a level, in upper
// case. A format the scene got wrong is logged and shown as it stands.
std::string ResultMessage(const std::string& format, const Core::Game::LevelItem* level);
// Shows or hides the next-level button: its canvas and its object together. Nothing without a button.
void ShowNextLevelButton(engine::Canvas* button, bool show);
void LoadScene(const std::string& sceneName);
void ReloadActiveScene();

}  // namespace EndScreenParts
