#include "engine/loop/Engine.h"

#include <stdexcept>

#include "engine/base/Random.h"
#include "engine/loop/ClassState.h"
#include "engine/loop/Sequence.h"
#include "engine/object/Lifecycle.h"

namespace engine {

Engine::Engine(EngineOptions options) : m_options(std::move(options)) {
    BecomeCurrent();
    // A run starts with none of the class-wide state of an earlier run. (An engine made while another
    // runs, as tests do to read another device's files, leaves the running one's state alone.)
    if (!previous()) ClassState::ResetAll();
    Random::Global().Seed(m_options.seed);
    m_app = std::make_unique<AppServices>(m_options.dataFolder, m_options.deviceId);
    // In an unusable data folder the settings live in memory only (AppServices has said why).
    m_settings = std::make_unique<SettingsStore>(
        m_app->dataFolderProblem().empty() ? m_app->dataFolder() / "settings.json" : std::filesystem::path{});
    m_scenes = std::make_unique<SceneManager>(*this);
    AddOwnSteps();
}

void Engine::AddOwnSteps() {
    const auto own = [this](FramePhase phase, std::function<void()> step) {
        m_ownSteps.push_back(AddFrameHook(phase, std::move(step)));
    };
    own(FramePhase::Input, [this] { m_input.SampleFrame(); });
    own(FramePhase::FixedStep, [this] { m_lists[PhysicsSteps].Walk(Lifecycle::PhysicsStep); });
    own(FramePhase::FirstActivation, [this] { RunFirstActivations(); });
    own(FramePhase::PerFrame, [this] { m_lists[FrameSteps].Walk(Lifecycle::FrameStep); });
    own(FramePhase::SequencesAndDelayedCalls, [this] {
        m_sequences.RunDue();
        m_delayedCalls.RunDue();
    });
    own(FramePhase::LatePerFrame, [this] { m_lists[LateFrameSteps].Walk(Lifecycle::LateFrameStep); });
    own(FramePhase::EndOfFrame, [this] {
        m_sequences.RunEndOfFrame();
        FlushDestructions();
        m_scenes->CompletePending();
        FreeGraveyard();
    });
}

Engine::~Engine() {
    m_scenes->UnloadAll();
    m_settings->Flush();
    m_graveyard.clear();
    m_scenes.reset();
    while (!m_subsystems.empty())
        m_subsystems.pop_back();
    while (!m_services.empty())
        m_services.pop_back();
    m_ownSteps.clear();
    // Class events must not keep handlers of this run's objects for the next one.
    if (!previous()) ClassState::ResetAll();
    StopBeingCurrent();
}

// Engine is the only kind of running world.
Engine& Engine::Current() {
    Engine* current = TryCurrent();
    if (!current) throw std::logic_error("no engine is running");
    return *current;
}

Engine* Engine::TryCurrent() {
    return static_cast<Engine*>(RunningWorld::TryCurrent());
}

Scene& Engine::activeScene() {
    return m_scenes->active();
}

void Engine::RunFrame(float unscaledDelta) {
    m_inFrame = true;
    m_time.BeginFrame(unscaledDelta);
    for (FramePhase phase : kFramePhaseOrder) {
        if (phase == FramePhase::Simulation) continue;  // runs with FixedStep, once per fixed step
        if (phase == FramePhase::FixedStep)
            RunFixedSteps();
        else
            m_phases->Run(phase);
    }
    m_inFrame = false;
}

void Engine::RunFixedSteps() {
    while (m_time.BeginFixedStep()) {
        m_phases->Run(FramePhase::FixedStep);
        m_phases->Run(FramePhase::Simulation);
        m_time.EndFixedStep();
    }
}

void Engine::QueueFirstActivation(Component& component) {
    m_startQueue.emplace_back(component);
}

void Engine::RunFirstActivations() {
    // First activations may copy templates whose components queue theirs; those run in this pass too. The
    // queue and the list being run take turns with their storage, so neither is given up from frame to
    // frame (a nested call finds the spare list taken and makes its own).
    std::vector<Ref<Component>> due = std::move(m_spareStartQueue);
    for (int pass = 0; pass < 64 && !m_startQueue.empty(); ++pass) {
        due.clear();
        due.swap(m_startQueue);
        for (const Ref<Component>& ref : due)
            if (Component* c = ref.get()) Lifecycle::Start(*c);
    }
    due.clear();
    m_spareStartQueue = std::move(due);
}

void Engine::Destroy(SceneObject& object) {
    if (!Lifecycle::QueueDestruction(object)) return;
    m_destroyObjects.emplace_back(object);
}

void Engine::Destroy(Component& component) {
    if (!Lifecycle::QueueDestruction(component)) return;
    m_destroyComponents.emplace_back(component);
}

void Engine::DestroyNow(SceneObject& object) {
    Lifecycle::DestroyNow(object);
}
void Engine::DestroyNow(Component& component) {
    Lifecycle::DestroyNow(component);
}

void Engine::FlushDestructions() {
    while (!m_destroyObjects.empty() || !m_destroyComponents.empty()) {
        auto objects = std::move(m_destroyObjects);
        auto components = std::move(m_destroyComponents);
        m_destroyObjects.clear();
        m_destroyComponents.clear();
        for (const auto& ref : components)
            if (Component* c = ref.get()) Lifecycle::DestroyNow(*c);
        for (const auto& ref : objects)
            if (SceneObject* o = ref.get()) Lifecycle::DestroyNow(*o);
    }
}

void Engine::Bury(std::unique_ptr<Object> object) {
    m_graveyard.push_back(std::move(object));
}

void Engine::FreeGraveyard() {
    // Freeing may run destructors that bury more; keep going until empty.
    while (!m_graveyard.empty()) {
        auto dead = std::move(m_graveyard);
        m_graveyard.clear();
        dead.clear();
    }
}

// Input sits below the engine that owns it, so the answer that needs the running engine lives here.
glm::vec2 Input::CurrentScreenSize() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->input().screenSize() : Input::kDefaultScreenSize;
}

// A component's sequences and delayed calls are kept by the running engine, which the object model sits
// below, so their bodies live here.
SequenceHandle Component::StartSequence(Sequence sequence) {
    if (m_destroyed || !m_object->activeInHierarchy() || !Lifecycle::Running(*m_object)) {
        Lifecycle::ReportFailure(*this, "StartSequence",
                                 "a sequence cannot start on an inactive or destroyed object");
        return {};
    }
    return Engine::Current().sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(const SequenceHandle& handle) {
    if (Engine* engine = Engine::TryCurrent()) engine->sequences().Stop(handle);
}

void Component::StopAllSequences() {
    if (Engine* engine = Engine::TryCurrent()) engine->sequences().StopAll(*this);
}

void Component::CallLater(std::string_view callName, float delay, std::function<void()> action,
                          float repeatRate) {
    Engine::Current().delayedCalls().Schedule(*this, callName, delay, std::move(action), repeatRate);
}

void Component::CancelCall(std::string_view callName) {
    if (Engine* engine = Engine::TryCurrent()) engine->delayedCalls().Cancel(*this, callName);
}

void Component::CancelAllCalls() {
    if (Engine* engine = Engine::TryCurrent()) engine->delayedCalls().CancelAll(*this);
}

bool Component::IsCallPending(std::string_view callName) const {
    Engine* engine = Engine::TryCurrent();
    return engine && engine->delayedCalls().Pending(*this, callName);
}

}  // namespace engine
