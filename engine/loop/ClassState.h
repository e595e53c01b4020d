#pragma once
// Class-wide state of game classes (instance slots, counts, class events) lives for one run: each class
// registers how to put its values back at their start values, and every engine resets all of them when
// its run begins and when it ends, so a restart is the same as a fresh start of the program.
//
//     const engine::ClassState classState("_Vantor::GameManager", [] { GameManager::_gameCount = 0; });
//
// Register from a namespace-scope constant of the class's .cpp (or, for a class template, from a
// function-local static of a step that every instance runs).
#include <functional>
#include <string>
#include <vector>

namespace engine {

class ClassState {
public:
    // [Limit: `owner` unique] a second registration under one name replaces the first
    ClassState(std::string owner, std::function<void()> reset);
    ClassState(const ClassState&) = delete;
    ClassState& operator=(const ClassState&) = delete;

    // Puts every registered class's values back at their start values.
    static void ResetAll();
    // The names registered so far, in registration order.
    static std::vector<std::string> Owners();
};

}  // namespace engine
