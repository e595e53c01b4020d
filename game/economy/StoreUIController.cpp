/*
 * Builds the shop list once, on first activation, by copying a template entry for each coin pack
 * of the purchase broker. Each copy is filled through children found by name, placed under the
 * list object and given a click handler that starts the purchase. Children missing from the
 * template are skipped, so a partly equipped entry still appears. Packs added to the broker later
 * are not picked up, as nothing here rebuilds the list.
 */
#include "game/economy/StoreUIController.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/base/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/TemplateCopy.h"
#include "engine/object/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/SoundManager.h"
#include "game/economy/InAppPurchaser.h"

namespace _Vantor {

namespace {
engine::Text* TextAt(engine::SceneObject* object) {
    return object ? object->GetComponent<engine::Text>() : nullptr;
}
}  // namespace

// Coins leave the switch and share the final return, so a wallet value without a case of its own
// also gets the coin picture. The result refers to a member and lives no longer than this
// controller.
const std::string& StoreUIController::PictureOf(economy::Wallet wallet) const {
    switch (wallet) {
        case economy::Wallet::Gems:
            return gemsPicture;
        case economy::Wallet::Spins:
            return spinsPicture;
        case economy::Wallet::Coins:
            break;
    }
    return coinsPicture;
}

void StoreUIController::FirstActivation() {
    engine::Component::FirstActivation();
    const InAppPurchaser* purchaser = InAppPurchaser::Instance();
    const engine::SceneObject* entry = entryTemplate.get();
    // Both are needed to build even one entry. When both are missing, the message names only the
    // purchase broker.
    if (!purchaser || !entry) {
        engine::log::Error("[UI] The shop list '{}' has no {}", sceneObject().path(),
                           purchaser ? "entry template" : "purchase broker");
        return;
    }
    for (const InAppPurchaser::CoinPack& pack : purchaser->coinPacks) {
        engine::SceneObject& copy = engine::CopyFromTemplate(*entry, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        // Named after its product, so that scripts and logs can tell the entries apart.
        copy.SetName(pack.productName);
        // May be null. The price text and the click handler both hang on this child, so without it
        // the entry shows its amount but cannot be bought.
        engine::SceneObject* button = copy.FindChild("Button");
        if (engine::Text* value = TextAt(copy.FindChild("CoinValue")))
            value->text = std::to_string(pack.coinValue);
        if (engine::Text* price = TextAt(button ? button->FindChild("PriceString") : nullptr))
            price->text = pack.priceString;
        // The picture follows the wallet that PaidWallet gives for the product name, not a field
        // of the pack.
        if (engine::SceneObject* icon = copy.FindChild("CurrencyIcon"))
            if (engine::Image* image = icon->GetComponent<engine::Image>())
                image->picture = PictureOf(InAppPurchaser::PaidWallet(pack.productName));
        if (engine::SceneObject* list = productList.get()) copy.SetParent(list, true);
        // Set after the parenting, so the entry ends at a local scale of 1 whatever the move to
        // the list did to it.
        copy.transform().SetLocalScale(glm::vec3(1.0f));
        if (engine::Button* click = button ? button->GetComponent<engine::Button>() : nullptr) {
            // The product name is captured by value because the handler outlives the loop's pack
            // reference. The sound manager and the broker are looked up at click time, so neither
            // has to stay the same object or even exist between clicks.
            click->onClick.AddHandler(click, [product = pack.productName] {
                if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySound(sounds->button);
                if (InAppPurchaser* broker = InAppPurchaser::Instance()) broker->Purchase(product);
            });
        }
    }
}

const engine::reflect::Register<StoreUIController> StoreUIController::s_registration =
    engine::reflect::Register<StoreUIController>("_Vantor::StoreUIController")
        .Field("entryTemplate", &StoreUIController::entryTemplate)
        .Field("productList", &StoreUIController::productList)
        .Field("coinsPicture", &StoreUIController::coinsPicture)
        .Field("gemsPicture", &StoreUIController::gemsPicture)
        .Field("spinsPicture", &StoreUIController::spinsPicture);

}  // namespace _Vantor
