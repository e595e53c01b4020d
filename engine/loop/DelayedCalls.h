#pragma once
// Delayed calls by name: actions that run after a delay of scaled game time, optionally repeating, owned
// by a component and cancelled by name or with their owner.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Time;

class DelayedCalls {
public:
    explicit DelayedCalls(const Time& time) : m_time(time) {}

    void Schedule(Component& owner, std::string_view name, float delay, std::function<void()> action,
                  float repeatRate);
    void Cancel(const Component& owner, std::string_view name);
    void CancelAll(const Component& owner);
    bool Pending(const Component& owner, std::string_view name) const;

    // The frame's phase for delayed calls: runs those that came due, each at most once a frame.
    void RunDue();

private:
    struct Call {
        Component* owner;
        std::weak_ptr<char> ownerLife;
        std::string name;
        double due;
        float repeatRate;
        std::function<void()> action;
        bool cancelled = false;
    };
    void Sweep();

    const Time& m_time;
    std::vector<std::unique_ptr<Call>> m_calls;
    bool m_walking = false;
};

}  // namespace engine
