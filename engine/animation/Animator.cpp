/*
 * Runs a small state machine over named parameters. Code sets parameters through the setters, and
 * LateFrameStep adds the frame's time and then tests the transitions against them. A transition
 * that holds, or a direct Play, ends in Enter, which changes the state and restarts its clock.
 * Parameters and states are found by name in plain vectors, so the first of any duplicates counts.
 */
#include "engine/animation/Animator.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/loop/Time.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {
const auto& kindNames = reflect::RegisterEnum<AnimatorParameterKind>(
    "AnimatorParameterKind", {{"Trigger", AnimatorParameterKind::Trigger},
                              {"Bool", AnimatorParameterKind::Bool},
                              {"Int", AnimatorParameterKind::Int},
                              {"Float", AnimatorParameterKind::Float}});
const auto& conditionNames = reflect::RegisterEnum<TransitionCondition>(
    "TransitionCondition", {{"Trigger", TransitionCondition::Trigger},
                            {"IsTrue", TransitionCondition::IsTrue},
                            {"IsFalse", TransitionCondition::IsFalse},
                            {"Equals", TransitionCondition::Equals},
                            {"NotEqual", TransitionCondition::NotEqual},
                            {"Greater", TransitionCondition::Greater},
                            {"Less", TransitionCondition::Less}});
const auto parameter = reflect::Register<AnimatorParameter>("AnimatorParameter")
                           .Field("name", &AnimatorParameter::name)
                           .Field("kind", &AnimatorParameter::kind)
                           .Field("flag", &AnimatorParameter::flag)
                           .Field("integer", &AnimatorParameter::integer)
                           .Field("number", &AnimatorParameter::number);
const auto transition = reflect::Register<AnimatorTransition>("AnimatorTransition")
                            .Field("from", &AnimatorTransition::from)
                            .Field("to", &AnimatorTransition::to)
                            .Field("parameter", &AnimatorTransition::parameter)
                            .Field("condition", &AnimatorTransition::condition)
                            .Field("threshold", &AnimatorTransition::threshold);
const auto animator = reflect::Register<Animator>("Animator")
                          .Field("parameters", &Animator::parameters)
                          .Field("states", &Animator::states)
                          .Field("defaultState", &Animator::defaultState)
                          .Field("transitions", &Animator::transitions)
                          .Operation("SetTrigger", &Animator::SetTrigger)
                          .Operation("ResetTrigger", &Animator::ResetTrigger)
                          .Operation("Play", &Animator::Play);

// Used for the warning in Writable; a value without a registered name prints as a question mark.
const char* KindName(AnimatorParameterKind kind) {
    const std::string* name = kindNames.NameOf(static_cast<std::int64_t>(kind));
    return name ? name->c_str() : "?";
}
}  // namespace

// Only reports the mistake: StartState still returns the unknown name, and transitions are matched
// against it.
void Animator::CreationStep() {
    if (!defaultState.empty() && std::find(states.begin(), states.end(), defaultState) == states.end())
        log::Error("Animator on '{}': its default state '{}' is not one of its states", sceneObject().name(),
                   defaultState);
}

const std::string& Animator::StartState() const {
    // Returned by reference when there are no states, so it must outlive the call.
    static const std::string none;
    return !defaultState.empty() ? defaultState : states.empty() ? none : states.front();
}

const std::string& Animator::currentState() const {
    // `m_state` stays empty until the first Enter, so a change to the default state shows through
    // until then.
    return m_state.empty() ? StartState() : m_state;
}

const AnimatorParameter* Animator::Find(std::string_view name) const {
    for (const AnimatorParameter& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

// The setters all go through here, so setting an unknown name declares it, while a name of another
// kind is left untouched. The pointer goes into `parameters` and is good only until that vector
// grows, which is why callers write through it at once.
AnimatorParameter* Animator::Writable(std::string_view name, AnimatorParameterKind kind) {
    // Casting const away is sound because this method itself is not const, so the vector is
    // writable.
    if (auto* found = const_cast<AnimatorParameter*>(Find(name))) {
        if (found->kind == kind) return found;
        log::Warning("Animator on '{}': parameter '{}' is a {}, not a {}", sceneObject().name(), name,
                     KindName(found->kind), KindName(kind));
        return nullptr;
    }
    // The value fields keep their defaults here; the calling setter fills in the one that belongs
    // to the kind.
    parameters.push_back({std::string(name), kind});
    return &parameters.back();
}

void Animator::SetTrigger(const std::string& name) {
    if (auto* p = Writable(name, AnimatorParameterKind::Trigger)) p->flag = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (auto* p = Writable(name, AnimatorParameterKind::Trigger)) p->flag = false;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (auto* p = Writable(name, AnimatorParameterKind::Bool)) p->flag = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (auto* p = Writable(name, AnimatorParameterKind::Int)) p->integer = value;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (auto* p = Writable(name, AnimatorParameterKind::Float)) p->number = value;
}

// The getters neither add a parameter nor log. One of another kind reads as if it were missing, so
// GetBool on a trigger is false even while the trigger is set.
bool Animator::GetTrigger(std::string_view name) const {
    const AnimatorParameter* p = Find(name);
    return p && p->kind == AnimatorParameterKind::Trigger && p->flag;
}
bool Animator::GetBool(std::string_view name) const {
    const AnimatorParameter* p = Find(name);
    return p && p->kind == AnimatorParameterKind::Bool && p->flag;
}
int Animator::GetInteger(std::string_view name) const {
    const AnimatorParameter* p = Find(name);
    return p && p->kind == AnimatorParameterKind::Int ? p->integer : 0;
}
float Animator::GetFloat(std::string_view name) const {
    const AnimatorParameter* p = Find(name);
    return p && p->kind == AnimatorParameterKind::Float ? p->number : 0.0f;
}

// Skips the transitions and their conditions, and leaves triggers as they are.
void Animator::Play(const std::string& state) {
    const auto it = std::find(states.begin(), states.end(), state);
    if (it == states.end()) {
        log::Error("Animator on '{}': no state '{}'", sceneObject().name(), state);
        return;
    }
    Enter(*it);
}

// Entering the state already held also restarts its time.
void Animator::Enter(const std::string& state) {
    m_state = state;
    m_stateTime = 0;
}

bool Animator::Holds(const AnimatorTransition& t) const {
    const AnimatorParameter* p = Find(t.parameter);
    // A missing parameter fails every condition, IsFalse included, although GetBool would read it
    // as false.
    if (!p) return false;
    // Integers are compared as floats, so an Int of 3 is greater than a threshold of 2.5. Above
    // 2^24 neighbouring integers can become equal.
    const float value = p->kind == AnimatorParameterKind::Int ? static_cast<float>(p->integer) : p->number;
    switch (t.condition) {
        case TransitionCondition::Trigger:
            return p->kind == AnimatorParameterKind::Trigger && p->flag;
        case TransitionCondition::IsTrue:
            return p->kind == AnimatorParameterKind::Bool && p->flag;
        case TransitionCondition::IsFalse:
            return p->kind == AnimatorParameterKind::Bool && !p->flag;
        case TransitionCondition::Equals:
            // Exact comparison: a Float reached by repeated addition may miss its threshold by a
            // rounding error.
            return value == t.threshold;
        case TransitionCondition::NotEqual:
            return value != t.threshold;
        case TransitionCondition::Greater:
            return value > t.threshold;
        case TransitionCondition::Less:
            return value < t.threshold;
    }
    // Reached only if the condition holds a value outside the enum.
    return false;
}

// The order of `transitions` is their priority: the first that can be taken wins, and the rest
// wait for the next call. A chain of three states therefore needs at least two calls to run
// through.
void Animator::CheckTransitions() {
    // A reference, usually to `m_state` itself, so it reads the new state once Enter has run.
    const std::string& state = currentState();
    for (const AnimatorTransition& t : transitions) {
        // A transition that names its own target here may re-enter it, which restarts the state's
        // time.
        if (!t.from.empty() && t.from != state) continue;
        if (t.to == state && t.from.empty()) continue;  // "from any" never re-enters the state it leads to
        if (!Holds(t)) continue;
        // Cleared so that one SetTrigger causes one transition; left set, it would fire again at
        // the next check. Triggers of transitions passed over above are not touched and stay
        // pending.
        if (t.condition == TransitionCondition::Trigger)
            if (auto* p = const_cast<AnimatorParameter*>(Find(t.parameter))) p->flag = false;
        if (std::find(states.begin(), states.end(), t.to) == states.end()) {
            log::Error("Animator on '{}': a transition leads to the unknown state '{}'", sceneObject().name(),
                       t.to);
            // Later transitions still get their chance in this call.
            continue;
        }
        Enter(t.to);
        // Going on would test the remaining transitions against the state just entered.
        return;
    }
}

// Time is added before the check, so a state entered by a transition ends this frame at 0 and
// first gains time in the next. One entered through Play earlier in the frame already receives
// this frame's time.
void Animator::LateFrameStep() {
    m_stateTime += Time::Now().deltaTime();
    CheckTransitions();
}

}  // namespace engine
