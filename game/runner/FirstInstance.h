#pragma once
// The class-wide instance of a runner component: the first one created takes it, later ones leave it alone,
// and it reads empty once its holder is destroyed (then the next one created takes it).
#include "engine/object/Ref.h"

namespace _Vantor {

template <typename T>
class FirstInstance {
public:
    void Claim(T& candidate) {
        if (!m_holder) m_holder = &candidate;
    }
    T* get() const { return m_holder.get(); }
    void reset() { m_holder.reset(); }

private:
    engine::Ref<T> m_holder;
};

}  // namespace _Vantor
