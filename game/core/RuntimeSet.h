#pragma once
// RuntimeSet<T>: a shared data asset that components add themselves to while they are enabled, so that a
// monitor can count them without searching the scene. Members are kept in order of addition, each once.
#include <algorithm>
#include <vector>

#include "engine/object/Asset.h"

template <typename T>
class RuntimeSet : public engine::Asset {
public:
    // Members remove themselves when disabled, which the engine does before any destruction, so these
    // pointers never outlive their components.
    std::vector<T*> Items;

    void Add(T* member) {
        if (member && std::find(Items.begin(), Items.end(), member) == Items.end()) Items.push_back(member);
    }
    void Remove(T* member) {
        auto it = std::find(Items.begin(), Items.end(), member);
        if (it != Items.end()) Items.erase(it);
    }
};
