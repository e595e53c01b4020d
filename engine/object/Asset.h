#pragma once
// A data asset: a named shared object that belongs to no scene (level lists, runtime sets, audio clips,
// mixers...). The content's asset store owns the shipped ones for the whole run; scene fields refer to
// assets through Ref<T>.
#include <string>

#include "engine/object/Object.h"

namespace engine {

class Asset : public Object {
public:
    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    std::string ToString() const override { return m_name; }

    // Runs once the content has set the asset's fields. An asset that finds them inconsistent throws an
    // Error whose message names the field; the content then refuses the asset with that message.
    virtual void OnAfterLoad() {}

private:
    std::string m_name;
};

}  // namespace engine
