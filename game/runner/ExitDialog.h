#pragma once
// The back button's question outside a run: "QUIT VORTHANIX?" with a yes that quits and a no that closes
// it. During a run, paused or not, the back button belongs to the pause.
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"

namespace _Vantor {

class ExitDialog : public engine::Component {
public:
    engine::Ref<engine::SceneObject> dialog;

    void Open();
    void Close();
    void ConfirmExit();

protected:
    void FrameStep() override;
};

}  // namespace _Vantor
