// The level's props: the checkpoint ring, the star, the coin, and the tree and rock that scenery repeats.
#include "tools/modelgen/Makers.h"
#include "tools/modelgen/MeshBuilder.h"

namespace modelgen {

namespace {

// A turn about the up axis in `seconds`, in quarter turns so that every key is less than half a turn on.
void AddSpin(Model& model, float seconds) {
    engine::render::ModelClip spin{"Spin", 0, {}};
    // With the star's default of 2.4 seconds q is 0.6, so the keys fall at 0, 0.6, 1.2, 1.8 and
    // 2.4.
    const float q = seconds / 4;
    // The last key, 360 degrees, is the same pose as the first, so the clip can repeat without a
    // jump.
    RotationKeys(spin, 0, {0, q, 2 * q, 3 * q, 4 * q},
                 {{0, 0, 0}, {0, 90, 0}, {0, 180, 0}, {0, 270, 0}, {0, 360, 0}});
    model.clips.push_back(std::move(spin));
}

}  // namespace

Model MakeRing(const nlohmann::json& params) {
    Model model;
    // By default the tube's middle runs at 0.75 and the tube is 0.08 in radius, so the ring spans
    // 0.83 outside and leaves a hole of 0.67.
    MeshBuilder(AddPart(model, "Ring", -1, {0, 0, 0}, "Glow", ColorParam(params, "color", "#40E0FF"), true))
        .Torus(params.value("radius", 0.75f), params.value("thickness", 0.08f), params.value("segments", 16),
               params.value("tubeSides", 4), engine::Color::White());
    return model;
}

Model MakeStar(const nlohmann::json& params) {
    Model model;
    MeshBuilder(AddPart(model, "Star", -1, {0, 0, 0}, "Gold", ColorParam(params, "color", "#FFD030")))
        .Star(params.value("points", 5), params.value("outer", 0.62f), params.value("inner", 0.27f),
              params.value("depth", 0.18f), params.value("rim", 0.06f), engine::Color::White(),
              ColorParam(params, "side", "#C89628"));
    AddSpin(model, params.value("spinSeconds", 2.4f));
    return model;
}

Model MakeCoin(const nlohmann::json& params) {
    Model model;
    MeshBuilder(AddPart(model, "Coin", -1, {0, 0, 0}, "Gold", ColorParam(params, "color", "#FFC830")))
        .Coin(params.value("radius", 0.5f), params.value("thickness", 0.1f), params.value("sides", 14),
              engine::Color::White(), ColorParam(params, "rim", "#D8A020"));
    AddSpin(model, params.value("spinSeconds", 1.6f));
    return model;
}

Model MakeTree(const nlohmann::json& params) {
    Model model;
    const int sides = params.value("sides", 6);
    // The trunk stands on the ground and needs no bottom cap. It reaches 1.4, past the lowest
    // tier's base at 1.0, so no gap shows.
    MeshBuilder(AddPart(model, "Trunk", -1, {0, 0, 0}, "Bark", ColorParam(params, "bark", "#6B4A2B")))
        .Frustum({0, 0, 0}, 0.22f, 0.15f, 1.4f, 5, engine::Color::White(), false);
    // MakeTerrain's scatter tints trees by the name "Leaves" and rocks by "Stone", so renaming
    // either part's material here means changing it there too.
    MeshBuilder crown(
        AddPart(model, "Crown", 0, {0, 0, 0}, "Leaves", ColorParam(params, "leaves", "#FFFFFF")));
    const int tiers = params.value("tiers", 3);
    for (int t = 0; t < tiers; ++t) {
        // From 0 for the lowest tier to 1 for the top one. The max keeps a single tier from
        // dividing by zero; its share is 0.
        const float share = static_cast<float>(t) / static_cast<float>(std::max(tiers - 1, 1));
        // Lower tiers a little darker, as the light reaches them less.
        const float shade = 0.82f + 0.18f * share;
        // Three tiers start at 1, 2 and 3 and end in points at 2.9, 3.7 and 4.5, so each cone
        // hides the tip of the one below. Their undersides can be seen, hence the cap.
        crown.Frustum({0, 1.0f + 1.0f * static_cast<float>(t), 0}, 1.5f - 0.7f * share, 0,
                      1.9f - 0.4f * share, sides, {shade, shade, shade, 1}, true);
    }
    return model;
}

Model MakeRock(const nlohmann::json& params) {
    Model model;
    // Before the dents the lowest point is 0.35 - 0.55 = -0.2, so the rock sits a little in the
    // ground.
    MeshBuilder(AddPart(model, "Rock", -1, {0, 0, 0}, "Stone", ColorParam(params, "color", "#FFFFFF")))
        .Ellipsoid({0, 0.35f, 0}, {1.0f, 0.55f, 0.8f}, 6, 4, engine::Color::White(),
                   params.value("roughness", 0.3f), params.value("seed", 7u));
    return model;
}

}  // namespace modelgen
