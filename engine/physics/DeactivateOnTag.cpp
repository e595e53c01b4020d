/*
 * Reacts to a tagged visitor in the trigger by invoking onTaken and then deactivating its own
 * object. The tag is looked for on the collider's object first, then on its body's object; a
 * static collider has no body to ask.
 */
#include "engine/physics/DeactivateOnTag.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

const reflect::Register<DeactivateOnTag> DeactivateOnTag::s_registration =
    reflect::Register<DeactivateOnTag>("engine::DeactivateOnTag")
        .Field("tag", &DeactivateOnTag::tag)
        .Field("onTaken", &DeactivateOnTag::onTaken);

void DeactivateOnTag::TriggerEnterStep(Collider& other) {
    const Rigidbody* body = other.attachedRigidbody();
    if (!other.sceneObject().CompareTag(tag) && !(body && body->sceneObject().CompareTag(tag))) return;
    onTaken.Invoke();
    sceneObject().SetActive(false);
}

}  // namespace engine
