#pragma once
// Sides: who may hurt whom. An alignment provider says whether its side may harm another; SimpleAlignment
// is the data asset the designer lists opponents in; scenes refer to one through a
// SerializableIAlignmentProvider.
#include <vector>

#include "engine/object/Asset.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/SerializableInterface.h"

namespace Core::Health {

class IAlignmentProvider : public Core::Utilities::ISerializableInterface {
public:
    // May this side hurt `other`? (`other` may be nullptr: no side.)
    virtual bool CanHarm(const IAlignmentProvider* other) const = 0;
};

class SimpleAlignment : public engine::Asset, public IAlignmentProvider {
public:
    std::vector<engine::Ref<SimpleAlignment>> opponents;

    // Anything without a side can be harmed; a side of another kind cannot; else only listed opponents.
    bool CanHarm(const IAlignmentProvider* other) const override;

private:
    static const engine::reflect::Register<SimpleAlignment> s_registration;
};

struct SerializableIAlignmentProvider : Core::Utilities::SerializableInterfaceOf<IAlignmentProvider> {};

}  // namespace Core::Health
