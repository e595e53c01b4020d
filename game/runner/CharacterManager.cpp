#include "game/runner/CharacterManager.h"

#include "engine/reflect/TypeRegistry.h"

namespace _Vantor {

namespace {

const auto registration = engine::reflect::Register<CharacterManager>("_Vantor::CharacterManager")
                              .Field("characters", &CharacterManager::characters);

}  // namespace

}  // namespace _Vantor
