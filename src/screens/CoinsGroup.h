#pragma once

#include <any>
#include <memory>
#include <string>

#include "engine/assets/fwd.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/ui/fwd.h"

namespace TOOLS {
class CallbackUpdater;
class MessageNode;
}  // namespace TOOLS

namespace Game {

// The coin display, and the operation through which the screens add or spend coins (a win's
// coins come with the rest of the win, GameManager::RecordWin). The display hears "AddCoin"
// through the MessageNode of its own object and redraws the balance (with a sound when coins
// came in) one frame later, through the CallbackUpdater of its own object.
class CoinsGroup : public Engine::Component {
    ENGINE_COMPONENT(CoinsGroup, Engine::Component, "Game.CoinsGroup")

public:
    Engine::Handle<Engine::Text> coinText;
    // Read by nothing: the shop opens through a form button.
    std::shared_ptr<Engine::Template> shopFormPrefab;
    std::string getCoinsAudioName;

    // Adds (or, negative, spends) coins, tells the coin displays whether coins came in and,
    // with save, writes the record. There is no lower bound: callers that spend test the
    // balance first. The balance stays within the 32-bit range.
    static void AddCoins(int coinNum, bool save = true);
    // Tells the coin displays that the balance changed; added: coins came in.
    static void RaiseCoinMessage(bool added);
    void UpdateCoins();

    static void Reflect(Engine::TypeBuilder<CoinsGroup>& t);

protected:
    void Start() override;

private:
    void OnAddCoin(std::any data);

    Engine::Handle<TOOLS::MessageNode> msgNode;
    Engine::Handle<TOOLS::CallbackUpdater> callbackUpdater;
};

}  // namespace Game
