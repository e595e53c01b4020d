#pragma once
// The makers of the game's models, each from the parameters of its entry in models.json (every parameter
// has a default). A maker of terrain also writes the level's scenery template beside the models.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/mesh/Model.h"

namespace modelgen {

using engine::render::Model;

// Shared helpers of the makers.
engine::Color ColorParam(const nlohmann::json& params, const char* key, const char* fallback);
// A node with one mesh of `material` (its colour white unless given) that the caller fills. The mesh lives
// in the model's list: fill it before adding the next part.
engine::render::Mesh& AddPart(Model& model, const std::string& node, int parent, glm::vec3 at,
                              const std::string& material,
                              engine::Color materialColor = engine::Color::White(), bool emissive = false);
// A clip channel of Euler rotations (degrees) at `times`.
void RotationKeys(engine::render::ModelClip& clip, int node, const std::vector<float>& times,
                  const std::vector<glm::vec3>& degrees);
void TranslationKeys(engine::render::ModelClip& clip, int node, const std::vector<float>& times,
                     const std::vector<glm::vec3>& positions);

Model MakeDragon(const nlohmann::json& params);
Model MakeRing(const nlohmann::json& params);
Model MakeStar(const nlohmann::json& params);
Model MakeCoin(const nlohmann::json& params);
Model MakeTree(const nlohmann::json& params);
Model MakeRock(const nlohmann::json& params);

// The level's terrain model, and its scenery template (sky, terrain, trees and rocks) at `templateFile`.
Model MakeTerrain(const nlohmann::json& params, const std::string& modelName,
                  const std::filesystem::path& templateFile);

}  // namespace modelgen
