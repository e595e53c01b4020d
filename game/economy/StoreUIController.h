#pragma once
// The shop list: one entry per pack of the purchase broker, in its order, each showing the amount and
// the price and buying the pack when its button is clicked. Each entry is named after its product, and
// its optional "CurrencyIcon" image shows the picture of the currency the pack pays.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/economy/ProfileWallets.h"

namespace _Vantor {

class StoreUIController : public engine::Component {
public:
    // One entry, with children "CoinValue" (text), "Button" (button) and "Button/PriceString" (text).
    engine::Ref<engine::SceneObject> entryTemplate;
    // Lays the entries out.
    engine::Ref<engine::SceneObject> productList;
    // Picture names of the currencies.
    std::string coinsPicture;
    std::string gemsPicture;
    std::string spinsPicture;

protected:
    void FirstActivation() override;

private:
    const std::string& PictureOf(economy::Wallet wallet) const;

    static const engine::reflect::Register<StoreUIController> s_registration;
};

}  // namespace _Vantor
