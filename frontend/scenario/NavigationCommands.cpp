/*
 * Checks and runs the script commands that send agents to a point or test path, position and
 * health. CheckNavigationCommand has to come first: it parses words into the command's x, y, z and
 * number, which RunNavigationCommand then uses without parsing again. Both switch on the kind and
 * do nothing for kinds that are not theirs. Running looks the object up in the live scenes by its
 * path, and a check that does not hold ends in Fail.
 */
#include "frontend/scenario/NavigationCommands.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/loop/Engine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "frontend/scenario/CommandFailure.h"
#include "frontend/scenario/ObjectPath.h"
#include "frontend/scenario/Script.h"
#include "game/defence/agents/DamageableBehaviour.h"

namespace frontend::scenario {

namespace {

// stod stops at the first character it cannot use and reports how many it took, so "12abc" gives 2
// of 5 and is refused. The words "inf" and "nan" do parse, which is why the value must also be
// finite.
double Number(const std::string& word) {
    std::size_t used = 0;
    double value = 0;
    try {
        value = std::stod(word, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != word.size() || !std::isfinite(value))
        throw std::invalid_argument(fmt::format("'{}' is not a number", word));
    return value;
}

void ReadPoint(Command& c, std::size_t first) {
    c.x = Number(c.args[first]);
    c.y = Number(c.args[first + 1]);
    c.z = Number(c.args[first + 2]);
}

glm::vec3 Point(const Command& c) {
    return {static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.z)};
}

engine::NavMeshAgent& AgentAt(engine::Engine& engine, const std::string& path) {
    auto* agent = ResolvePath(engine.scenes(), path).GetComponent<engine::NavMeshAgent>();
    if (!agent) Fail(fmt::format("{} has no navigation agent", path));
    return *agent;
}

}  // namespace

void CheckNavigationCommand(Command& c) {
    switch (c.kind) {
        case CommandKind::Navigate:
            ReadPoint(c, 1);
            return;
        case CommandKind::ExpectPath:
            // Refused while checking, since a misspelt status would otherwise look like a path
            // that turned out differently.
            if (c.args[1] != "complete" && c.args[1] != "partial" && c.args[1] != "invalid")
                throw std::invalid_argument(
                    fmt::format("'{}' is not complete, partial or invalid", c.args[1]));
            return;
        case CommandKind::ExpectNear:
            ReadPoint(c, 1);
            c.number = Number(c.args[4]);
            if (c.number < 0) throw std::invalid_argument(fmt::format("'{}' is not 0 or more", c.args[4]));
            return;
        case CommandKind::ExpectHealth:
            c.number = Number(c.args[1]);
            return;
        default:
            return;
    }
}

void RunNavigationCommand(const Command& c, engine::Engine& engine) {
    const std::string& path = c.args[0];
    switch (c.kind) {
        case CommandKind::Navigate:
            if (!AgentAt(engine, path).SetDestination(Point(c)))
                Fail(fmt::format(
                    "navigate {}: the agent cannot head for {} {} {} (off the mesh, or no mesh near "
                    "the point)",
                    path, c.args[1], c.args[2], c.args[3]));
            return;
        case CommandKind::ExpectPath: {
            const engine::NavMeshAgent& agent = AgentAt(engine, path);
            // A path still being planned has no final status to compare, so it fails with its own
            // message. The script must let planning finish between navigate and this check.
            if (agent.pathPending())
                Fail(fmt::format("expect path {}: the path is still being planned", path));
            const std::string found = engine::ToString(agent.pathStatus());
            if (found != c.args[1])
                Fail(fmt::format("expect path {}: expected {}, found {}", path, c.args[1], found));
            return;
        }
        case CommandKind::ExpectNear: {
            const glm::vec3 at = ResolvePath(engine.scenes(), path).transform().position();
            const float distance = glm::distance(at, Point(c));
            // The slack absorbs single precision rounding: with a radius of 0.5, a distance of
            // 0.50005 holds and 0.5002 does not. It also makes a radius of 0 usable.
            if (distance > c.number + 1e-4)
                Fail(fmt::format(
                    "expect near {}: expected within {} of {} {} {}, found it at {} {} {} ({:.3f} away)",
                    path, c.args[4], c.args[1], c.args[2], c.args[3], at.x, at.y, at.z, distance));
            return;
        }
        case CommandKind::ExpectHealth: {
            auto* owner =
                ResolvePath(engine.scenes(), path).GetComponent<Core::Health::DamageableBehaviour>();
            if (!owner) Fail(fmt::format("expect health {}: it has no health", path));
            const float health = owner->configuration.currentHealth;
            // The comparison is exact, so the script's value is narrowed to float first: 0.1 as a
            // double differs from 0.1 as a float and would not match a stored 0.1f.
            if (health != static_cast<float>(c.number))
                Fail(fmt::format("expect health {}: expected {}, found {}", path, c.args[1], health));
            return;
        }
        default:
            return;
    }
}

}  // namespace frontend::scenario
