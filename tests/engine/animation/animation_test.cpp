// Animation state: animator parameters and the transitions they drive, and clips played by name with their
// normalised time.
#include <gtest/gtest.h>

#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/Animator.h"
#include "engine/object/Scene.h"
#include "tests/support/EngineFixture.h"

namespace {
using engine::AnimatorParameterKind;
using engine::TransitionCondition;

class AnimatorTest : public testing_support::EngineTest {
protected:
    // Bound by its initializer once the fixture base has built the engine, so scene() can be used
    // here. The object's name matters: 'Shop' comes back in the log line about an unknown state.
    engine::Animator& animator = scene().CreateObject("Shop").AddComponent<engine::Animator>();
};

TEST_F(AnimatorTest, ParametersByNameAndKind) {
    animator.SetInteger("AniIndex", 4);
    animator.SetFloat("Speed", 1.5f);
    animator.SetBool("Open", true);
    animator.SetTrigger("ShowMenu");
    EXPECT_EQ(animator.GetInteger("AniIndex"), 4);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 1.5f);
    EXPECT_TRUE(animator.GetBool("Open"));
    EXPECT_TRUE(animator.GetTrigger("ShowMenu"));
    animator.ResetTrigger("ShowMenu");
    EXPECT_FALSE(animator.GetTrigger("ShowMenu"));
    EXPECT_EQ(animator.GetInteger("Missing"), 0);

    animator.SetBool("AniIndex", true);  // another kind: refused, said, nothing changes
    EXPECT_TRUE(logs.Contains("parameter 'AniIndex' is a Int, not a Bool"));
    EXPECT_EQ(animator.GetInteger("AniIndex"), 4);
    // Reading an Int parameter as a Bool gives false, just as the refused write left the Int at 4.
    EXPECT_FALSE(animator.GetBool("AniIndex"));
}

TEST_F(AnimatorTest, TriggersMoveBetweenStatesAndAreUsedUp) {
    animator.states = {"Hidden", "Shown"};
    animator.transitions = {{"Hidden", "Shown", "ShowMenu", TransitionCondition::Trigger, 0},
                            {"Shown", "Hidden", "HideMenu", TransitionCondition::Trigger, 0}};
    // No defaultState is set, so the first frame puts the animator in the first state listed.
    RunFrames(1);
    EXPECT_EQ(animator.currentState(), "Hidden");

    animator.SetTrigger("HideMenu");  // no transition from Hidden uses it: it stays set
    animator.SetTrigger("ShowMenu");
    // One frame takes one transition. Were it to go on while conditions hold, the waiting HideMenu
    // would carry the animator straight back to Hidden.
    RunFrames(1);
    EXPECT_EQ(animator.currentState(), "Shown");
    EXPECT_FALSE(animator.GetTrigger("ShowMenu"));
    EXPECT_TRUE(animator.GetTrigger("HideMenu"));
    // Nothing is set in between: the HideMenu left over from before now fits the transition out of
    // Shown, and is used up by it.
    RunFrames(1);
    EXPECT_EQ(animator.currentState(), "Hidden");
    EXPECT_FALSE(animator.GetTrigger("HideMenu"));
}

TEST_F(AnimatorTest, ConditionsOnNumbersAndBoolsFromAnyState) {
    animator.states = {"Idle", "Jump", "Fly", "Grounded"};
    animator.defaultState = "Idle";
    // An empty source state means any state. The limits keep the two apart: 4 equals 4 but is not
    // above 4.5, while 5 is above 4.5 and not equal to 4.
    animator.transitions = {{"", "Jump", "AniIndex", TransitionCondition::Equals, 4},
                            {"", "Fly", "AniIndex", TransitionCondition::Greater, 4.5f},
                            {"Fly", "Grounded", "Flying", TransitionCondition::IsFalse, 0}};
    RunFrames(1);
    animator.SetInteger("AniIndex", 4);
    RunFrames(3);  // "from any" does not keep re-entering Jump
    EXPECT_EQ(animator.currentState(), "Jump");
    // Entering Jump again would start its time anew, so two frames' worth also shows that the
    // state was left alone.
    EXPECT_NEAR(animator.stateTime(), 2 * kFrame, 1e-4);  // entered at the end of the first of them

    // Set before Fly is entered, so that the IsFalse way on to Grounded stays shut until the flag
    // is cleared below.
    animator.SetBool("Flying", true);
    animator.SetInteger("AniIndex", 5);
    RunFrames(1);
    EXPECT_EQ(animator.currentState(), "Fly");
    animator.SetBool("Flying", false);
    // AniIndex is still 5, so the any-state condition for Fly holds as well. As that one does not
    // re-enter the current state, the way from Fly to Grounded gets its turn.
    RunFrames(1);
    EXPECT_EQ(animator.currentState(), "Grounded");
}

TEST_F(AnimatorTest, PlayJumpsToAKnownStateOnly) {
    animator.states = {"Idle", "NewScore"};
    // Play takes effect at once; no frame has run yet.
    animator.Play("NewScore");
    EXPECT_EQ(animator.currentState(), "NewScore");
    animator.Play("Nowhere");
    EXPECT_EQ(animator.currentState(), "NewScore");
    EXPECT_TRUE(logs.Contains("Animator on 'Shop': no state 'Nowhere'"));
}

class AnimationPlayerTest : public testing_support::EngineTest {
protected:
    // Each clip is a name, a length in seconds and whether it loops. The body runs after player is
    // bound and before any frame, so the clips are there when the component is first activated.
    AnimationPlayerTest() {
        player.clips = {{"Show", 0.5f, false}, {"Spin", 1.0f, true}, {"Blink", 0.0f, false}};
        player.clip = "Show";
    }
    engine::AnimationPlayer& player = scene().CreateObject("Panel").AddComponent<engine::AnimationPlayer>();
};

TEST_F(AnimationPlayerTest, ClipRunsToItsEndAndStops) {
    RunFrames(1);  // plays its clip at first activation
    EXPECT_TRUE(player.IsPlaying("Show"));
    // A quarter second of the half-second clip is 0.5; the tolerance leaves room for whole frames.
    RunSeconds(0.25);
    EXPECT_NEAR(player.NormalizedTime("Show"), 0.5f, 0.05f);
    // 0.75 seconds in all, past the end at 0.5. The time then holds at 1 and the finished clip
    // stays the current one.
    RunSeconds(0.5);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FLOAT_EQ(player.NormalizedTime("Show"), 1.0f);
    EXPECT_EQ(player.currentClip(), "Show");
    EXPECT_FLOAT_EQ(player.NormalizedTime("Spin"), 0.0f);
}

TEST_F(AnimationPlayerTest, LoopingClipWrapsAndPlayStartsAnother) {
    // Has to be cleared before the first frame, which is when the clip would start by itself.
    player.playAutomatically = false;
    RunFrames(1);
    EXPECT_FALSE(player.isPlaying());
    player.Play("Spin");
    // 1.25 seconds of a one-second loop is one full round and a quarter of the next.
    RunSeconds(1.25);
    EXPECT_TRUE(player.IsPlaying("Spin"));
    EXPECT_NEAR(player.NormalizedTime("Spin"), 0.25f, 0.05f);

    player.Play("Show");
    EXPECT_FALSE(player.IsPlaying("Spin"));
    EXPECT_FLOAT_EQ(player.NormalizedTime("Show"), 0.0f);
}

TEST_F(AnimationPlayerTest, JumpingToTheEndEndsTheClip) {
    RunFrames(1);
    // Reaching the end this way stops the clip at once, without a frame in between.
    player.SetNormalizedTime("Show", 1.0f);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FLOAT_EQ(player.NormalizedTime("Show"), 1.0f);
    player.SetNormalizedTime("Show", 7.0f);  // clamped
    EXPECT_FLOAT_EQ(player.NormalizedTime("Show"), 1.0f);

    player.Play("Blink");  // no length: at its end at once
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FLOAT_EQ(player.NormalizedTime("Blink"), 1.0f);
}

TEST_F(AnimationPlayerTest, UnknownClipIsReportedAndChangesNothing) {
    RunFrames(1);
    player.Play("Nope");
    EXPECT_TRUE(player.IsPlaying("Show"));
    EXPECT_TRUE(logs.Contains("AnimationPlayer on 'Panel': no clip 'Nope'"));
}

TEST_F(AnimationPlayerTest, GameTimeOrRealTime) {
    RunFrames(1);
    const float before = player.NormalizedTime("Show");
    engine().time().SetTimeScale(0);
    // The frames go on for 0.3 seconds, but with a time scale of 0 no game time passes for the
    // clip.
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(player.NormalizedTime("Show"), before);
    player.unscaledTime = true;
    // On real time, 0.3 seconds adds 0.6 of the half-second clip, which takes it past the middle
    // from wherever it stood.
    RunSeconds(0.3);
    EXPECT_GT(player.NormalizedTime("Show"), 0.5f);
}

}  // namespace
