#pragma once
// The engine is the context of one run of the game: it owns the scenes, the frame loop, the subsystems
// (physics, navigation, pointer events), the platform services the front-end installed, and it resets the
// class-wide state of game classes when the run begins and ends. One engine is current at a time (the
// newest one constructed); components reach it through Engine::Current().
//
// A frame runs the phases of FramePhases.h in their order; the engine's own work (input sampling, the
// component steps, sequences, destructions, scene-load completion) is the first hook of its phase.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/app/AppServices.h"
#include "engine/input/Input.h"
#include "engine/loop/DelayedCalls.h"
#include "engine/loop/FramePhases.h"
#include "engine/loop/SequenceScheduler.h"
#include "engine/loop/StepList.h"
#include "engine/loop/Time.h"
#include "engine/object/Ref.h"
#include "engine/object/RunningWorld.h"
#include "engine/scene/SceneManager.h"
#include "engine/settings/SettingsStore.h"

namespace engine {

class Component;
class SceneObject;

struct EngineOptions {
    // Where the settings store, the save file and other local state live (created when missing).
    // Empty: the user's data folder.
    std::filesystem::path dataFolder;
    // Empty: the machine's identifier.
    std::string deviceId;
    std::uint64_t seed = 0x5eed;
};

class Engine final : public RunningWorld {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The current engine. [Limit: one must exist] else std::logic_error
    static Engine& Current();
    static Engine* TryCurrent();

    Time& time() { return m_time; }
    SceneManager& scenes() { return *m_scenes; }
    SettingsStore& settings() { return *m_settings; }
    AppServices& app() { return *m_app; }
    // The player's input, sampled by the first before-frame hook.
    Input& input() { return m_input; }
    SequenceScheduler& sequences() { return m_sequences; }
    DelayedCalls& delayedCalls() { return m_delayedCalls; }

    // Runs one frame that lasted `unscaledDelta` seconds of real time.
    void RunFrame(float unscaledDelta);
    bool inFrame() const override { return m_inFrame; }

    // Destruction at the end of the current frame (or of the next one when called outside a frame).
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    // Destruction at once: disable and destruction steps run before this returns.
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);

    // Registers `hook` to run in `phase` of every frame, after the hooks added before it, until the
    // handle goes.
    [[nodiscard]] FrameHookHandle AddFrameHook(FramePhase phase, std::function<void()> hook) {
        return m_phases->Add(phase, std::move(hook));
    }

    // The subsystem T of this run, made on first use as T(Engine&): the physics world, the navigation
    // world, pointer events. A subsystem plugs into the frame with AddFrameHook (physics: Simulation,
    // navigation: Navigation, pointer events: Input). Subsystems end after the scenes, newest first, so
    // components can still reach theirs in their disable steps.
    template <typename T>
    T& subsystem() {
        if (T* found = findSubsystem<T>()) return *found;
        auto made = std::make_shared<T>(*this);
        T& ref = *made;
        m_subsystems.emplace_back(typeid(T), std::move(made));
        return ref;
    }
    // The subsystem T when it was made, else nullptr.
    template <typename T>
    T* findSubsystem() {
        for (auto& [type, instance] : m_subsystems)
            if (type == typeid(T)) return static_cast<T*>(instance.get());
        return nullptr;
    }

    // The platform service of interface T (ads, store, review, notifications, ...) that the front-end
    // installed for this run, else nullptr. Services end after the scenes and the subsystems.
    template <typename T>
    T* findService() {
        for (auto& [type, instance] : m_services)
            if (type == typeid(T)) return static_cast<T*>(instance.get());
        return nullptr;
    }
    // Installs `service` as this run's T, replacing any earlier one (nullptr: removes it).
    template <typename T>
    T* InstallService(std::unique_ptr<T> service) {
        T* installed = service.get();
        for (auto it = m_services.begin(); it != m_services.end(); ++it)
            if (it->first == typeid(T)) {
                m_services.erase(it);
                break;
            }
        if (service) m_services.emplace_back(typeid(T), std::shared_ptr<T>(std::move(service)));
        return installed;
    }

private:
    // The object model's view of the run (RunningWorld.h).
    Scene& activeScene() override;
    void JoinSteps(StepKind kind, Component& component) override { m_lists[kind].Add(component); }
    void LeaveSteps(StepKind kind, Component& component) override { m_lists[kind].Remove(component); }
    void QueueFirstActivation(Component& component) override;
    void Bury(std::unique_ptr<Object> object) override;

    void AddOwnSteps();
    void RunFixedSteps();
    void RunFirstActivations();
    void FlushDestructions();
    void FreeGraveyard();

    EngineOptions m_options;
    Time m_time;
    StepList m_lists[3] = {StepList(FrameSteps), StepList(LateFrameSteps), StepList(PhysicsSteps)};
    std::vector<Ref<Component>> m_startQueue;
    std::vector<Ref<Component>> m_spareStartQueue;  // storage of the last list run
    std::vector<Ref<SceneObject>> m_destroyObjects;
    std::vector<Ref<Component>> m_destroyComponents;
    std::vector<std::unique_ptr<Object>> m_graveyard;
    SequenceScheduler m_sequences{m_time};
    DelayedCalls m_delayedCalls{m_time};
    Input m_input;
    std::unique_ptr<AppServices> m_app;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<SceneManager> m_scenes;
    std::shared_ptr<FramePhases> m_phases = std::make_shared<FramePhases>();
    std::vector<FrameHookHandle> m_ownSteps;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> m_services;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> m_subsystems;
    bool m_inFrame = false;
};

// Shorthands for the current engine.
inline void Destroy(SceneObject& object) {
    Engine::Current().Destroy(object);
}
inline void Destroy(Component& component) {
    Engine::Current().Destroy(component);
}
inline void DestroyNow(SceneObject& object) {
    Engine::Current().DestroyNow(object);
}
inline void DestroyNow(Component& component) {
    Engine::Current().DestroyNow(component);
}

}  // namespace engine
