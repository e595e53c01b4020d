#include "engine/loop/Engine.h"

#include <stdexcept>

#include "engine/base/Random.h"
#include "engine/object/Lifecycle.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
// More fixed steps than this in one frame are dropped rather than run late (a long frame must not make
// the next one longer still).
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

Engine::Engine(EngineOptions options) : m_options(std::move(options)), m_previous(g_current) {
    g_current = this;
    Random::Global().Seed(m_options.seed);
    m_app = std::make_unique<AppServices>(m_options.dataFolder, m_options.deviceId, m_options.headless);
    // In an unusable data folder the settings live in memory only (AppServices has said why).
    m_settings = std::make_unique<SettingsStore>(
        m_app->dataFolderProblem().empty() ? m_app->dataFolder() / "settings.json" : std::filesystem::path{});
    m_scenes = std::make_unique<SceneManager>(*this);
    beforeFrameHooks.push_back([this] { m_input.SampleFrame(); });
}

Engine::~Engine() {
    m_scenes->UnloadAll();
    m_settings->Flush();
    m_graveyard.clear();
    m_scenes.reset();
    while (!m_subsystems.empty())
        m_subsystems.pop_back();
    g_current = m_previous;
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

Engine* Engine::TryCurrent() {
    return g_current;
}

void Engine::RunFrame(float unscaledDelta) {
    m_inFrame = true;
    m_time.BeginFrame(unscaledDelta);
    for (auto& hook : beforeFrameHooks)
        hook();
    RunFixedSteps();
    RunFirstActivations();
    m_lists[StepList::Frame].Walk(
        [](Component& c) { Lifecycle::Guard(c, "per-frame step", [&] { c.FrameStep(); }); });
    m_sequences.RunDue();
    m_delayedCalls.RunDue();
    m_lists[StepList::LateFrame].Walk(
        [](Component& c) { Lifecycle::Guard(c, "late per-frame step", [&] { c.LateFrameStep(); }); });
    for (auto& hook : drawHooks)
        hook();
    m_sequences.RunEndOfFrame();
    FlushDestructions();
    m_scenes->CompletePending();
    FreeGraveyard();
    m_inFrame = false;
}

void Engine::RunFixedSteps() {
    if (m_time.timeScale() <= 0) return;
    const double step = m_time.fixedDeltaTime();
    m_time.m_fixedAccumulator += m_time.m_deltaTime;
    int steps = 0;
    while (m_time.m_fixedAccumulator + 1e-7 >= step) {
        m_time.m_fixedAccumulator -= step;
        if (++steps > kMaxFixedStepsPerFrame) {
            m_time.m_fixedAccumulator = 0;
            break;
        }
        m_time.m_fixedTime += step;
        m_time.m_inFixedStep = true;
        m_lists[StepList::Physics].Walk(
            [](Component& c) { Lifecycle::Guard(c, "physics step", [&] { c.PhysicsStep(); }); });
        // By index: a hook may make a subsystem that adds its own hook.
        for (std::size_t i = 0; i < simulationHooks.size(); ++i)
            simulationHooks[i](static_cast<float>(step));
        m_time.m_inFixedStep = false;
    }
}

void Engine::QueueFirstActivation(Component& component) {
    m_startQueue.emplace_back(component);
}

void Engine::RunFirstActivations() {
    // First activations may copy templates whose components queue theirs; those run in this pass too.
    for (int pass = 0; pass < 64 && !m_startQueue.empty(); ++pass) {
        std::vector<Ref<Component>> due = std::move(m_startQueue);
        m_startQueue.clear();
        for (const Ref<Component>& ref : due)
            if (Component* c = ref.get()) Lifecycle::Start(*c);
    }
}

void Engine::Destroy(SceneObject& object) {
    if (object.m_destroyQueued || object.destroyed()) return;
    object.m_destroyQueued = true;
    m_destroyObjects.emplace_back(object);
}

void Engine::Destroy(Component& component) {
    if (component.m_destroyQueued || component.m_destroyed) return;
    component.m_destroyQueued = true;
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

}  // namespace engine
