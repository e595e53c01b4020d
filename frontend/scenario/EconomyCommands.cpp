/*
 * Lets a script decide what the advertising, store, wheel, review and wallet services do next.
 * CheckEconomyCommand tests the words of a command without touching a service, and
 * RunEconomyCommand then acts on them. The second relies on the first: it dereferences parsed
 * truths, numbers and wallet names without testing them again, so a command must be checked before
 * it is run. Wrong words are reported as std::invalid_argument, and a service that cannot do what
 * was asked as std::runtime_error.
 */
#include "frontend/scenario/EconomyCommands.h"

#include <fmt/format.h>

#include <optional>
#include <stdexcept>

#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "frontend/scenario/Script.h"
#include "frontend/scenario/TextValues.h"
#include "game/data/GameManager.h"
#include "game/economy/ProfileWallets.h"
#include "platform/ads/InAppReview.h"
#include "platform/ads/LocalAds.h"
#include "platform/purchases/OfflineStore.h"
#include "platform/wheel/PickerWheel.h"

namespace frontend::scenario {

namespace {

// The command's name as written.
std::string Name(const Command& c) {
    // CheckEconomyCommand and RunEconomyCommand both branch on this text, so a new command kind
    // needs a case here as well as a branch in each of them.
    switch (c.kind) {
        case CommandKind::Ad:
            return "ad";
        case CommandKind::Store:
            return "store";
        case CommandKind::Wheel:
            return "wheel";
        case CommandKind::Review:
            return "review";
        case CommandKind::Profile:
            return "profile";
        default:
            return "";
    }
}

[[noreturn]] void Bad(const std::string& message) {
    throw std::invalid_argument(message);
}

// `n` counts the words after the command's name, the action included: `ad ready true` has 2 and
// `ad complete` has 1. Called before c.args[1] is read, it also guards that access.
void WantArgs(const Command& c, std::size_t n, const char* usage) {
    if (c.args.size() != n) Bad(fmt::format("'{}' takes {}", Name(c), usage));
}

// Looked up at each use and not kept, and an error when the installed service is another one,
// because a script can steer just the local service.
platform::LocalAds& Ads() {
    platform::LocalAds* ads = platform::LocalAdsInUse();
    if (!ads) throw std::runtime_error("another advertising service than the local one is installed");
    return *ads;
}

platform::OfflineStore& Store() {
    platform::OfflineStore* store = platform::OfflineStoreInUse();
    if (!store) throw std::runtime_error("another store than the offline one is installed");
    return *store;
}

// The wheels are gathered from the whole active scene first, so that a scene without one is an
// error and not a command that silently does nothing. They all get the same index, and the first
// wheel that refuses it ends the command with its path and its number of pieces.
void LandWheels(engine::Engine& engine, int index) {
    std::vector<platform::PickerWheel*> wheels;
    for (const auto& root : engine.scenes().active().roots())
        for (platform::PickerWheel* wheel : root->GetComponentsInChildren<platform::PickerWheel>(true))
            wheels.push_back(wheel);
    if (wheels.empty()) throw std::runtime_error("the active scene has no picker wheel");
    for (platform::PickerWheel* wheel : wheels)
        if (!wheel->LandNextOn(index))
            throw std::runtime_error(fmt::format("the wheel '{}' has no piece {} (it has {})",
                                                 wheel->sceneObject().path(), index,
                                                 wheel->wheelPieces.size()));
}

// An empty result means an unknown name. CheckEconomyCommand turns that into an error, which is
// why RunEconomyCommand can dereference the result directly.
std::optional<economy::Wallet> WalletNamed(const std::string& name) {
    if (name == "coins") return economy::Wallet::Coins;
    if (name == "gems") return economy::Wallet::Gems;
    if (name == "spins") return economy::Wallet::Spins;
    return std::nullopt;
}

}  // namespace

void CheckEconomyCommand(const Command& c) {
    const std::string name = Name(c);
    // A command without words gives an empty action, which matches no known one and so ends in the
    // usage message instead of an access outside the list.
    const std::string what = c.args.empty() ? "" : c.args[0];
    if (name == "ad") {
        if (what == "ready") {
            WantArgs(c, 2, "ready true|false");
            if (!ParseTruth(c.args[1])) Bad(fmt::format("'{}' is not true or false", c.args[1]));
        } else if (what == "complete" || what == "fail") {
            WantArgs(c, 1, "complete or fail alone");
        } else {
            Bad(fmt::format("'ad {}': use ad ready true|false, ad complete or ad fail", what));
        }
    } else if (name == "store") {
        if (what == "ready") {
            WantArgs(c, 2, "ready true|false");
            if (!ParseTruth(c.args[1])) Bad(fmt::format("'{}' is not true or false", c.args[1]));
        } else if (what == "complete") {
            WantArgs(c, 2, "complete PRODUCT");
        } else {
            Bad(fmt::format("'store {}': use store ready true|false or store complete PRODUCT", what));
        }
    } else if (name == "wheel") {
        if (what != "land") Bad(fmt::format("'wheel {}': use wheel land INDEX", what));
        WantArgs(c, 2, "land INDEX");
        const auto index = ParseInteger(c.args[1]);
        // The upper bound keeps the later cast to int in RunEconomyCommand from changing the
        // number.
        if (!index || *index < 0 || *index > INT32_MAX)
            Bad(fmt::format("'{}' is not a piece index", c.args[1]));
    } else if (name == "review") {
        if (what != "fail" || c.args.size() != 1) Bad("'review' takes fail (review fail)");
    } else if (name == "profile") {
        if (!WalletNamed(what)) Bad(fmt::format("'{}' is not coins, gems or spins", what));
        const auto amount = ParseInteger(c.args[1]);
        if (!amount || *amount < 0 || *amount > INT32_MAX)
            Bad(fmt::format("'{}' is not an amount from 0 to {}", c.args[1], INT32_MAX));
    }
}

void RunEconomyCommand(const Command& c, engine::Engine& engine) {
    const std::string name = Name(c);
    const std::string& what = c.args[0];
    if (name == "ad") {
        if (what == "ready") {
            Ads().SetRewardedReady(*ParseTruth(c.args[1]));
        } else if (!(what == "complete" ? Ads().Complete() : Ads().Fail())) {
            throw std::runtime_error(fmt::format("ad {}: no rewarded video is playing", what));
        }
    } else if (name == "store") {
        if (what == "ready") {
            Store().SetAvailable(*ParseTruth(c.args[1]));
        } else if (!Store().Complete(c.args[1])) {
            throw std::runtime_error(
                fmt::format("store complete {}: no purchase of it is pending", c.args[1]));
        }
    } else if (name == "wheel") {
        LandWheels(engine, static_cast<int>(*ParseInteger(c.args[1])));
    } else if (name == "review") {
        platform::ReviewService().FailNextRequest();
    } else if (name == "profile") {
        if (!TowerDefense::Game::GameManager::instance())
            throw std::runtime_error("profile: there is no profile manager");
        // The wallet is changed by a difference, so the amount asked for becomes its balance: with
        // 120 coins and `profile coins 50` the call adds -70, and with 120 asked for it adds 0.
        const std::int64_t amount = *ParseInteger(c.args[1]);
        economy::AddToWallet(*WalletNamed(what), amount - economy::WalletBalance(*WalletNamed(what)),
                             "the script");
    }
}

}  // namespace frontend::scenario
