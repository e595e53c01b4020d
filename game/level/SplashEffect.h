#pragma once
// A short effect that ends itself (a splash on the water): each time its object becomes active it plays the
// particle effect on it and spreads the object across (x and z) from its scene scale to `growth` times it
// over `seconds` of game time; then it clears the particles and makes its object inactive again, ready for
// the next time.
#include <glm/vec3.hpp>

#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"

class SplashEffect : public engine::Component {
public:
    // Seconds of game time the effect shows. [Limit: > 0]
    float seconds = 0.9f;
    // Width at the end over the width the scene gave the object.
    float growth = 2.5f;

protected:
    void CreationStep() override;
    void EnableStep() override;
    void FrameStep() override;

private:
    glm::vec3 m_restScale{1.0f};
    float m_shown = 0.0f;

    static const engine::reflect::Register<SplashEffect> s_registration;
};
