#pragma once
// A page of the main menu: something the navigator can hide and show. Pages are scene components.
#include "engine/object/Component.h"

namespace Core::UI {

class IMainMenuPage : public engine::Component {
public:
    virtual void Hide() = 0;
    virtual void Show() = 0;
};

}  // namespace Core::UI
