#pragma once
// The animation state of an object: named parameters (triggers, bools, integers, floats) and the state it
// is in. Transitions given by the content move it from state to state when their condition holds; they are
// checked after the per-frame steps of every frame, and a trigger stays set until a transition uses it or
// code resets it. What the states look like is the front-end's business.
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Component.h"

namespace engine {

enum class AnimatorParameterKind { Trigger, Bool, Int, Float };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterKind kind = AnimatorParameterKind::Float;
    bool flag = false;  // Trigger and Bool
    int integer = 0;
    float number = 0.0f;
};

enum class TransitionCondition { Trigger, IsTrue, IsFalse, Equals, NotEqual, Greater, Less };

struct AnimatorTransition {
    // Empty: from any state.
    std::string from;
    std::string to;
    std::string parameter;
    TransitionCondition condition = TransitionCondition::Trigger;
    // Compared with Int and Float parameters.
    float threshold = 0.0f;
};

class Animator : public Component {
public:
    // Parameters declared by the content with their first values; code may add more by setting them.
    std::vector<AnimatorParameter> parameters;
    std::vector<std::string> states;
    // Empty: the first state.
    std::string defaultState;
    std::vector<AnimatorTransition> transitions;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    // Unknown parameters read false or 0.
    bool GetTrigger(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;

    // The state entered last, or the default state before any.
    const std::string& currentState() const;
    // Seconds of game time spent in the current state.
    float stateTime() const { return m_stateTime; }
    // Goes to `state` at once; an unknown state is logged and changes nothing.
    void Play(const std::string& state);
    // Applies the first transition whose condition holds (one per call).
    void CheckTransitions();

protected:
    void CreationStep() override;
    void LateFrameStep() override;

private:
    // The parameter called `name`, made with `kind` when missing; nullptr (and a warning) when it exists
    // with another kind.
    AnimatorParameter* Writable(std::string_view name, AnimatorParameterKind kind);
    const AnimatorParameter* Find(std::string_view name) const;
    bool Holds(const AnimatorTransition& transition) const;
    void Enter(const std::string& state);
    const std::string& StartState() const;

    std::string m_state;
    float m_stateTime = 0.0f;
};

}  // namespace engine
