#pragma once
// Plays one clip of its list, drawn at random by weight, on the sound player of its scene object.
#include "engine/audio/SoundPlayer.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/defence/agents/WeightedAudioList.h"

namespace ActionGameFramework::Audio {

class RandomAudioSource : public engine::Component {
public:
    WeightedAudioList clips;
    bool playOnEnabled = false;

    virtual void PlayRandomClip();
    virtual void PlayRandomClip(engine::SoundPlayer* source);

protected:
    void EnableStep() override;

private:
    void FindSource();

    engine::Ref<engine::SoundPlayer> m_Source;
    static const engine::reflect::Register<RandomAudioSource> s_registration;
};

}  // namespace ActionGameFramework::Audio
