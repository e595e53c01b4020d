// Aiming maths, checked against closed forms: where a shot launched with the computed vector really is
// after the computed flight time, and the textbook angles of level ground.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "game/defence/weapons/Ballistics.h"

namespace {

using ActionGameFramework::Helpers::Ballistics;
using ActionGameFramework::Projectiles::BallisticArcHeight;

// The tests feed the solver's angle, launch vector and flight time into an independent formula for
// the arc and check that the shell ends on the target, so an error in one of the three shows up as
// a miss. Parameterised cases cover level, higher and lower targets, and the separate tests cover
// closed forms, plumb shots, targets out of reach and moving targets. Gravity is passed as a
// positive size throughout, and ArcPoint applies it downwards, so both sides must use this same
// constant.
constexpr float kG = 9.81f;

// Where a shell launched at `velocity` from `start` is after `time` seconds of gravity.
glm::vec3 ArcPoint(const glm::vec3& start, const glm::vec3& velocity, float time) {
    return start + velocity * time + glm::vec3(0, -0.5f * kG * time * time, 0);
}

// Angle above the horizontal, from the height against the length of the ground part: (3, 5, 4) has
// a ground length of 5 and gives 45 degrees. It is negative for a vector that points down and 90
// for one straight up.
float ElevationDegrees(const glm::vec3& v) {
    return glm::degrees(std::atan2(v.y, glm::length(glm::vec3(v.x, 0, v.z))));
}

// One shot to solve. The name becomes part of the generated test's name, so it must be unique and
// hold only letters, digits and underscores.
struct ArcCase {
    std::string name;
    glm::vec3 start, target;
    float speed;
    BallisticArcHeight arc;
};

class BallisticArcs : public ::testing::TestWithParam<ArcCase> {};

TEST_P(BallisticArcs, TheShellLaunchedAtTheComputedVectorIsOnTheTargetAfterTheComputedTime) {
    const ArcCase& c = GetParam();
    const float angle = Ballistics::CalculateBallisticFireAngle(c.start, c.target, c.speed, c.arc, kG);
    // NaN is the solver's answer for a target out of reach, and going on with it would make every
    // later comparison meaningless.
    ASSERT_FALSE(std::isnan(angle));
    const glm::vec3 velocity =
        Ballistics::CalculateBallisticFireVectorFromVelocity(c.start, c.target, c.speed, c.arc, kG);
    // Length and elevation leave the compass heading unchecked; the landing point below covers
    // that.
    EXPECT_NEAR(glm::length(velocity), c.speed, 1e-3f);
    EXPECT_NEAR(ElevationDegrees(velocity), angle, 1e-2f);
    const float time = Ballistics::CalculateBallisticFlightTime(c.start, c.target, c.speed, angle, kG);
    const glm::vec3 landed = ArcPoint(c.start, velocity, time);
    EXPECT_NEAR(glm::length(landed - c.target), 0, 2e-3f) << "time " << time;
}

// Runs the solver the other way round: for a fixed angle only one speed reaches the target, so
// starting from the angle found for a given speed must lead back to that speed.
TEST_P(BallisticArcs, TheSpeedComputedForTheArcsAngleReachesTheTargetToo) {
    const ArcCase& c = GetParam();
    const float angle = Ballistics::CalculateBallisticFireAngle(c.start, c.target, c.speed, c.arc, kG);
    const glm::vec3 velocity =
        Ballistics::CalculateBallisticFireVectorFromAngle(c.start, c.target, angle, kG);
    EXPECT_NEAR(glm::length(velocity), c.speed, 2e-3f);
    const float time =
        Ballistics::CalculateBallisticFlightTime(c.start, c.target, glm::length(velocity), angle, kG);
    EXPECT_NEAR(glm::length(ArcPoint(c.start, velocity, time) - c.target), 0, 2e-3f);
}

// Each height of target appears with a high and a low arc, and the Prefer values take a turn
// beside the Use values. All six targets are within reach at their speed, which the NaN check
// relies on.
INSTANTIATE_TEST_SUITE_P(
    Ballistics, BallisticArcs,
    ::testing::Values(ArcCase{"LevelHigh", {0, 0, 0}, {5, 0, 0}, 10, BallisticArcHeight::UseHigh},
                      ArcCase{"LevelLow", {0, 0, 0}, {5, 0, 0}, 10, BallisticArcHeight::UseLow},
                      ArcCase{"AboveHigh", {1, 0.5f, 2}, {-6, 3.5f, 9}, 15, BallisticArcHeight::UseHigh},
                      ArcCase{"AboveLow", {1, 0.5f, 2}, {-6, 3.5f, 9}, 15, BallisticArcHeight::PreferLow},
                      ArcCase{"BelowHigh", {0, 4, 0}, {3, -2, -8}, 12, BallisticArcHeight::PreferHigh},
                      ArcCase{"BelowLow", {0, 4, 0}, {3, -2, -8}, 12, BallisticArcHeight::UseLow}),
    [](const auto& info) { return info.param.name; });

TEST(Ballistics, LevelGroundGivesTheTextbookAnglesAndTimes) {
    // sin 2a = g d / v^2 and t = 2 v sin a / g.
    const float twice = glm::degrees(std::asin(kG * 5 / 100.0f));
    const glm::vec3 from(0), to(5, 0, 0);
    const float high = Ballistics::CalculateBallisticFireAngle(from, to, 10, BallisticArcHeight::UseHigh, kG);
    const float low = Ballistics::CalculateBallisticFireAngle(from, to, 10, BallisticArcHeight::UseLow, kG);
    EXPECT_NEAR(low, twice / 2, 1e-3f);
    EXPECT_NEAR(high, 90 - twice / 2, 1e-3f);
    EXPECT_GT(high, 45);
    EXPECT_LT(low, 45);
    // The low shot takes about 0.52 s and the high one about 1.97 s, so mixing up the two arcs
    // could not pass.
    EXPECT_NEAR(Ballistics::CalculateBallisticFlightTime(from, to, 10, low, kG),
                2 * 10 * std::sin(glm::radians(low)) / kG, 1e-4f);
    EXPECT_NEAR(Ballistics::CalculateBallisticFlightTime(from, to, 10, high, kG),
                2 * 10 * std::sin(glm::radians(high)) / kG, 1e-4f);
    // At 45 degrees the speed that reaches d on level ground is sqrt(g d).
    EXPECT_NEAR(glm::length(Ballistics::CalculateBallisticFireVectorFromAngle(from, to, 45, kG)),
                std::sqrt(kG * 5), 1e-4f);
}

TEST(Ballistics, TargetsStraightAboveOrBelowGiveAPlumbAngle) {
    // The targets share this point's x and z, so the horizontal distance is zero and the usual
    // tangent formula, which divides by it, cannot be used.
    const glm::vec3 from(2, 1, 2);
    using enum BallisticArcHeight;
    EXPECT_EQ(Ballistics::CalculateBallisticFireAngle(from, {2, 6, 2}, 20, UseHigh, kG), 90);
    EXPECT_EQ(Ballistics::CalculateBallisticFireAngle(from, {2, 6, 2}, 20, UseLow, kG), 90);
    // For a target below, the high arc goes straight up and falls back past the start, while the
    // low arc fires straight down.
    EXPECT_EQ(Ballistics::CalculateBallisticFireAngle(from, {2, -6, 2}, 20, PreferHigh, kG), 90);
    EXPECT_EQ(Ballistics::CalculateBallisticFireAngle(from, {2, -6, 2}, 20, UseLow, kG), -90);
    // Straight up at speed 20: on the way up along the world's up axis.
    const glm::vec3 up =
        Ballistics::CalculateBallisticFireVectorFromVelocity(from, {2, 6, 2}, 20, UseHigh, kG);
    EXPECT_NEAR(up.y, 20, 1e-4f);
    EXPECT_NEAR(glm::length(glm::vec3(up.x, 0, up.z)), 0, 1e-4f);
}

TEST(Ballistics, ATargetOutOfReachHasNoAngleAZeroVectorAndAZeroAimPoint) {
    const glm::vec3 from(0), far(30, 0, 0);  // the longest throw at speed 10 is v^2 / g, about 10.2
    // The Prefer values have no other arc to fall back on here, so all four must report failure in
    // the same way.
    for (BallisticArcHeight arc : {BallisticArcHeight::UseHigh, BallisticArcHeight::UseLow,
                                   BallisticArcHeight::PreferHigh, BallisticArcHeight::PreferLow}) {
        EXPECT_TRUE(std::isnan(Ballistics::CalculateBallisticFireAngle(from, far, 10, arc, kG)));
        EXPECT_EQ(Ballistics::CalculateBallisticFireVectorFromVelocity(from, far, 10, arc, kG), glm::vec3(0));
        EXPECT_EQ(
            Ballistics::CalculateBallisticLeadingTargetPointWithSpeed(from, far, {1, 0, 0}, 10, arc, kG, 4),
            glm::vec3(0));
    }
    // An angle pointing below a level target can never reach it.
    EXPECT_EQ(Ballistics::CalculateBallisticFireVectorFromAngle(from, {5, 0, 0}, -10, kG), glm::vec3(0));
    // The fixed-angle version fails like the fixed-speed one, with a zero point, which a caller
    // has to tell apart from a real place to aim at.
    EXPECT_EQ(Ballistics::CalculateBallisticLeadingTargetPointWithAngle(from, {5, 0, 0}, {1, 0, 0}, -10,
                                                                        BallisticArcHeight::UseHigh, kG, 4),
              glm::vec3(0));
}

TEST(Ballistics, LeadingAShellNeedsTwoStepsAndLandsWhereTheTargetWillBe) {
    const glm::vec3 from(0, 2, 0), target(8, 0, 3), velocity(-1.5f, 0, 2);
    // With a count of 1 the result is the target's present position, with no lead at all.
    EXPECT_EQ(Ballistics::CalculateBallisticLeadingTargetPointWithSpeed(from, target, velocity, 12,
                                                                        BallisticArcHeight::UseLow, kG, 1),
              target);
    const glm::vec3 aim = Ballistics::CalculateBallisticLeadingTargetPointWithSpeed(
        from, target, velocity, 12, BallisticArcHeight::UseLow, kG, 4);
    // The angle and time are solved again for the led point, because the flight to it differs from
    // the flight to where the target stands now.
    const float angle =
        Ballistics::CalculateBallisticFireAngle(from, aim, 12, BallisticArcHeight::UseLow, kG);
    const float time = Ballistics::CalculateBallisticFlightTime(from, aim, 12, angle, kG);
    // After four refinements the aim point is where the target is when the shell gets there.
    EXPECT_NEAR(glm::length(aim - (target + velocity * time)), 0, 0.01f);

    const glm::vec3 aimByAngle = Ballistics::CalculateBallisticLeadingTargetPointWithAngle(
        from, target, velocity, 40, BallisticArcHeight::UseHigh, kG, 4);
    // At a fixed angle of 40 degrees the speed depends on the aim point, so it is recovered from
    // the launch vector before the flight time can be computed.
    const float speed =
        glm::length(Ballistics::CalculateBallisticFireVectorFromAngle(from, aimByAngle, 40, kG));
    const float timeByAngle = Ballistics::CalculateBallisticFlightTime(from, aimByAngle, speed, 40, kG);
    EXPECT_NEAR(glm::length(aimByAngle - (target + velocity * timeByAngle)), 0, 0.01f);
}

TEST(Ballistics, StraightShotsTimesVectorsAndLeads) {
    const glm::vec3 from(0), to(0, 0, 12);
    EXPECT_NEAR(Ballistics::CalculateLinearFlightTime(from, to, 4, 0), 3, 1e-5f);
    // With acceleration: d = v t + a t^2 / 2.
    const float t = Ballistics::CalculateLinearFlightTime(from, to, 4, 2);
    // With speed 4 and acceleration 2 the distance is 4 t + t^2, which reaches 12 at t = 2.
    EXPECT_NEAR(4 * t + t * t, 12, 1e-4f);
    // A speed of 0 still yields a tiny vector along the shot: (3, 4, 0) has direction (0.6, 0.8,
    // 0), here at length 0.001, so the heading is not lost.
    EXPECT_NEAR(glm::length(Ballistics::CalculateLinearFireVector(from, {3, 4, 0}, 0) -
                            glm::vec3(0.0006f, 0.0008f, 0)),
                0, 1e-7f);
    // Points this close together give no usable direction, so the result is zero whatever the
    // speed; the next check shows the same for normalizing a vector of length 1e-5.
    EXPECT_EQ(Ballistics::CalculateLinearFireVector(from, {0, 0, 1e-6f}, 10), glm::vec3(0));
    EXPECT_EQ(Ballistics::Normalized({0, 1e-5f, 0}), glm::vec3(0));

    // A target walking across at 3 units/s, a shot of speed 10: the aim point lies on its path, ahead of it.
    const glm::vec3 walker(0, 0, 10), walk(3, 0, 0);
    // Here a count of 0 means no lead, and the walker's own position comes back.
    EXPECT_EQ(Ballistics::CalculateLinearLeadingTargetPoint(from, walker, walk, 10, 0, 0), walker);
    const glm::vec3 lead = Ballistics::CalculateLinearLeadingTargetPoint(from, walker, walk, 10, 0, 2);
    EXPECT_FLOAT_EQ(lead.z, 10);
    EXPECT_GT(lead.x, 0);
    const float arrival = Ballistics::CalculateLinearFlightTime(from, lead, 10, 0);
    // The exact meeting point solves (10 t)^2 = 10^2 + (3 t)^2, so t is about 1.048 and x about
    // 3.14. Two refinements only approach it, hence the wider tolerance.
    EXPECT_NEAR(lead.x, 3 * arrival, 0.05f);
}

}  // namespace
