#pragma once
// The scenes the program knows: those of the content folder, and a small built-in tour of the game-state
// manager that runs where no content is shipped.
#include <filesystem>
#include <string>

#include "engine/scene/SceneManager.h"

namespace frontend {

// Name of the built-in tour scene.
inline constexpr const char* kTourScene = "StateTour";
// Name of the content's first scene.
inline constexpr const char* kBootScene = "Boot";

// Registers the built-in scenes and makes the scenes of `contentDir` loadable by name.
void InstallScenes(engine::SceneManager& scenes, const std::filesystem::path& contentDir);
// The scene a run starts with: the content's boot scene when there is one, else the tour.
std::string FirstScene(const engine::SceneManager& scenes);

}  // namespace frontend
