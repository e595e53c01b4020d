#pragma once
// Shop buttons and offers: IAPButton buys one product once the store is up; Promotions shows a random
// offer in the message window (remove ads, ten spins, or the shop) when it starts, at most once every
// `intervalHours` (the last showing is kept under "PromotionsLastShown"; none on the day of install).
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/economy/InAppPurchaser.h"

namespace TowerDefense::UI::HUD {
class TowerDefenseMainMenu;
}

class IAPButton : public engine::Component {
public:
    // Made interactive once the store is initialised.
    engine::Ref<engine::Button> rewardButton;

    void Purchase(std::string productName);
    // Asks the store to restore earlier purchases.
    void RestorePurchase();

protected:
    void EnableStep() override;
    void DisableStep() override;

private:
    void CheckStore();
    static const engine::reflect::Register<IAPButton> s_registration;
};

struct Promo {
    std::string promoTitleString;
    std::string promoBodyString;
    // Picture name.
    std::string promoSprite;
};

class Promotions : public engine::Component {
public:
    std::vector<Promo> promos;
    engine::Ref<TowerDefense::UI::HUD::TowerDefenseMainMenu> mainMenu;
    engine::Ref<_Vantor::InAppPurchaser> purchaser;
    // [Limit: >= 0]
    std::int32_t intervalHours = 24;
    static constexpr const char* LAST_SHOWN_KEY = "PromotionsLastShown";

    void ShowPromo(int promoNumber);

protected:
    void FirstActivation() override;

private:
    void Buy(const std::string& product);
    static const engine::reflect::Register<Promotions> s_registration;
};
