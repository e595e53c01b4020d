// The dragon: body, neck, head with jaw, eyes and horns, a tail in two pieces and two wings of two pieces
// each (arm and hand, with their membranes), so that clips can flap the wings and fold them away.
#include "tools/modelgen/Makers.h"
#include "tools/modelgen/MeshBuilder.h"

namespace modelgen {

namespace {

const char* const kScales = "Scales";  // tinted by the roster entry's colour

// Builds one wing as two nodes, the hand a child of the arm. Points are written for the +x side
// and mirrored by `side`; mirroring reverses the winding, which does no harm because Spike orients
// its own faces and TwoSided emits both.
void AddWing(Model& model, int body, float side, engine::Color arm, engine::Color membrane) {
    const auto flip = [side](glm::vec3 p) { return glm::vec3(p.x * side, p.y, p.z); };
    const std::string name = side > 0 ? "L" : "R";
    // AddPart appends its node, so the list's size beforehand is the index the arm will get.
    const int inner = static_cast<int>(model.nodes.size());
    {
        MeshBuilder wing(AddPart(model, "Wing" + name, body, flip({0.26f, 0.16f, 0.12f}), kScales));
        const glm::vec3 elbow = flip({0.85f, 0.08f, 0.05f});
        wing.Spike({0, 0, 0}, elbow, 0.05f, 5, arm);
        wing.TwoSided({0, 0, 0}, elbow, flip({0.75f, 0.0f, -0.55f}), membrane);
        wing.TwoSided({0, 0, 0}, flip({0.75f, 0.0f, -0.55f}), flip({0.02f, 0.0f, -0.42f}), membrane);
    }
    // The hand's origin is the elbow, the far end of the arm's spike, so turning this node bends
    // the wing at that joint.
    MeshBuilder tip(AddPart(model, "WingTip" + name, inner, flip({0.85f, 0.08f, 0.05f}), kScales));
    const glm::vec3 finger = flip({0.85f, -0.05f, -0.28f});
    tip.Spike({0, 0, 0}, finger, 0.035f, 4, arm);
    tip.TwoSided({0, 0, 0}, finger, flip({0.5f, -0.02f, -0.6f}), membrane);
    // The last corner meets the arm's membrane at rest: the elbow (0.85, 0.08, 0.05) plus (-0.1,
    // -0.08, -0.6) is (0.75, 0, -0.55), the arm's own trailing corner. Move one and the other must
    // follow.
    tip.TwoSided({0, 0, 0}, flip({0.5f, -0.02f, -0.6f}), flip({-0.1f, -0.08f, -0.6f}), membrane);
}

// Finds its nodes by name, so it runs after the tail and both wings exist, and the names must
// match those given to AddPart. In both clips the last key equals the first, so a loop has no
// jump.
void AddClips(Model& model, float flapSeconds, float flapDegrees) {
    const int body = model.FindNode("Body"), tail = model.FindNode("Tail"),
              tailTip = model.FindNode("TailTip");
    const int wingL = model.FindNode("WingL"), wingR = model.FindNode("WingR");
    const int tipL = model.FindNode("WingTipL"), tipR = model.FindNode("WingTipR");
    // Five keys a quarter beat apart: a beat of 0.8 s puts them at 0, 0.2, 0.4, 0.6 and 0.8.
    const float q = flapSeconds / 4;
    const std::vector<float> flapTimes{0, q, 2 * q, 3 * q, 4 * q};
    // The wings rise further than they sink: 38 degrees up gives 32.3 down.
    const float up = flapDegrees, down = -flapDegrees * 0.85f;
    engine::render::ModelClip flap{"Flap", 0, {}};
    // Down-stroke and up-stroke; the hands lag the arms, so the wing bends as it beats.
    RotationKeys(flap, wingL, flapTimes, {{0, 0, up}, {0, 0, 0}, {0, 0, down}, {0, 0, 0}, {0, 0, up}});
    // A positive turn about z lifts a wing on +x but lowers one on -x, so the right side takes the
    // left's angles negated.
    RotationKeys(flap, wingR, flapTimes, {{0, 0, -up}, {0, 0, 0}, {0, 0, -down}, {0, 0, 0}, {0, 0, -up}});
    RotationKeys(flap, tipL, flapTimes, {{0, 0, -10}, {0, 0, 20}, {0, 0, 12}, {0, 0, -22}, {0, 0, -10}});
    RotationKeys(flap, tipR, flapTimes, {{0, 0, 10}, {0, 0, -20}, {0, 0, -12}, {0, 0, 22}, {0, 0, 10}});
    // The body moves against the wings, lowest when they are up and highest when they are down. It
    // is the root, so the whole dragon bobs with it.
    TranslationKeys(flap, body, flapTimes,
                    {{0, -0.05f, 0}, {0, 0, 0}, {0, 0.06f, 0}, {0, 0, 0}, {0, -0.05f, 0}});
    RotationKeys(flap, tail, flapTimes, {{0, 0, 0}, {0, 6, 0}, {0, 0, 0}, {0, -6, 0}, {0, 0, 0}});
    // The tip swings a quarter beat behind the tail, which peaks at the second key and the tip at
    // the third, so the motion runs down the tail like a wave.
    RotationKeys(flap, tailTip, flapTimes, {{0, -8, 0}, {0, 0, 0}, {0, 8, 0}, {0, 0, 0}, {0, -8, 0}});
    model.clips.push_back(std::move(flap));

    // Folded on the ground: arms swept back and up, hands folded along them; the body breathes.
    engine::render::ModelClip fold{"Fold", 0, {}};
    const std::vector<float> still{0, 1.0f, 2.0f};
    // A yaw of 70 degrees turns the left arm from +x mostly towards -z, the tail end; the 3
    // degrees of extra roll at the middle key are the wings' share of the breathing.
    RotationKeys(fold, wingL, still, {{0, 70, 35}, {0, 70, 38}, {0, 70, 35}});
    RotationKeys(fold, wingR, still, {{0, -70, -35}, {0, -70, -38}, {0, -70, -35}});
    // A further 165 degrees lays the hand almost back along the arm. It holds still, yet needs a
    // value for each of the three times.
    RotationKeys(fold, tipL, still, {{0, 165, 0}, {0, 165, 0}, {0, 165, 0}});
    RotationKeys(fold, tipR, still, {{0, -165, 0}, {0, -165, 0}, {0, -165, 0}});
    TranslationKeys(fold, body, still, {{0, 0, 0}, {0, 0.02f, 0}, {0, 0, 0}});
    RotationKeys(fold, tail, still, {{0, 10, 0}, {0, 14, 0}, {0, 10, 0}});
    model.clips.push_back(std::move(fold));
}

}  // namespace

// Parents are added before their children, since a child needs its parent's index. Scale parts
// carry their colours in the vertices under a white material; horns, spines and eyes do the
// reverse.
Model MakeDragon(const nlohmann::json& params) {
    Model model;
    const engine::Color scales = ColorParam(params, "scales", "#F2F2F2");
    const engine::Color belly = ColorParam(params, "belly", "#FFFFFF");
    const engine::Color membrane = ColorParam(params, "membrane", "#8C8C8C");
    const engine::Color horn = ColorParam(params, "horn", "#E8DCC0");
    const engine::Color eyes = ColorParam(params, "eyes", "#FFD23C");

    // The body has to be the first part: the spines, neck, tail and wings name it as parent 0.
    MeshBuilder body(AddPart(model, "Body", -1, {0, 0, 0}, kScales));
    body.Ellipsoid({0, 0, 0}, {0.34f, 0.3f, 0.62f}, 8, 6, scales);
    body.Ellipsoid({0, -0.1f, 0.05f}, {0.26f, 0.2f, 0.5f}, 6, 4, belly);
    {
        MeshBuilder spines(AddPart(model, "Spines", 0, {0, 0.24f, 0}, "Horn", horn));
        for (float z : {0.3f, 0.0f, -0.3f})
            spines.Spike({0, 0, z}, {0, 0.14f, -0.1f}, 0.05f, 4, engine::Color::White());
    }
    const int neck = static_cast<int>(model.nodes.size());
    MeshBuilder(AddPart(model, "Neck", 0, {0, 0.1f, 0.48f}, kScales))
        .Ellipsoid({0, 0, 0.22f}, {0.15f, 0.15f, 0.3f}, 6, 4, scales);
    // Tilting by -40 degrees about x raises the neck's +z direction. The head hangs on the neck
    // and turns by +40, which cancels the tilt and leaves the skull level.
    model.nodes.back().rotation = glm::quat(glm::radians(glm::vec3(-40, 0, 0)));
    const int head = static_cast<int>(model.nodes.size());
    {
        MeshBuilder skull(AddPart(model, "Head", neck, {0, 0, 0.45f}, kScales));
        skull.Ellipsoid({0, 0.02f, 0.1f}, {0.17f, 0.13f, 0.22f}, 7, 4, scales);
        skull.Ellipsoid({0, 0.0f, 0.3f}, {0.11f, 0.08f, 0.15f}, 6, 3, scales);
        model.nodes.back().rotation = glm::quat(glm::radians(glm::vec3(40, 0, 0)));
    }
    MeshBuilder(AddPart(model, "Jaw", head, {0, -0.07f, 0.06f}, kScales))
        .Ellipsoid({0, -0.02f, 0.18f}, {0.1f, 0.04f, 0.21f}, 6, 3, belly);
    {
        MeshBuilder glow(AddPart(model, "Eyes", head, {0, 0.07f, 0.2f}, "Eyes", eyes, true));
        for (float side : {-1.0f, 1.0f})
            glow.Ellipsoid({side * 0.11f, 0, 0}, {0.035f, 0.035f, 0.045f}, 4, 3, engine::Color::White());
    }
    for (float side : {1.0f, -1.0f}) {
        MeshBuilder(
            AddPart(model, side > 0 ? "HornL" : "HornR", head, {side * 0.08f, 0.1f, -0.04f}, "Horn", horn))
            .Spike({0, 0, 0}, {side * 0.08f, 0.14f, -0.32f}, 0.045f, 5, engine::Color::White());
    }
    const int tail = static_cast<int>(model.nodes.size());
    MeshBuilder(AddPart(model, "Tail", 0, {0, 0.02f, -0.5f}, kScales))
        .Ellipsoid({0, 0, -0.36f}, {0.16f, 0.14f, 0.42f}, 6, 4, scales);
    {
        // The tail's ellipsoid ends at z = -0.36 - 0.42 = -0.78, so starting the tip at -0.72
        // sinks its base into the tail and hides the joint.
        MeshBuilder end(AddPart(model, "TailTip", tail, {0, 0, -0.72f}, kScales));
        end.Spike({0, 0, 0}, {0, 0.04f, -0.75f}, 0.1f, 5, scales);
        end.TwoSided({0, 0.04f, -0.6f}, {0.16f, 0.04f, -0.78f}, {0, 0.04f, -0.98f}, membrane);
        end.TwoSided({0, 0.04f, -0.6f}, {0, 0.04f, -0.98f}, {-0.16f, 0.04f, -0.78f}, membrane);
    }
    AddWing(model, 0, 1.0f, scales, membrane);
    AddWing(model, 0, -1.0f, scales, membrane);
    AddClips(model, params.value("flapSeconds", 0.8f), params.value("flapDegrees", 38.0f));
    return model;
}

}  // namespace modelgen
