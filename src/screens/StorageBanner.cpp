/*
 * Polls the game manager for storage notices and shows them one at a time on a strip. Create puts
 * the component on an object that outlives scene changes; Update takes a notice only when no strip
 * is up, and Show builds the strip on first need and reuses it afterwards. Hide only deactivates
 * the strip, so it serves both the timeout and a tap.
 */
#include "screens/StorageBanner.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"
#include "progress/GameManager.h"

namespace Game {

ENGINE_DEFINE_COMPONENT(StorageBanner)

void StorageBanner::Reflect(Engine::TypeBuilder<StorageBanner>& t) {
    t.Operation("Hide", &StorageBanner::Hide);
}

Engine::Handle<StorageBanner> StorageBanner::Create() {
    // An existing banner is looked up by its object's name, so calling this again returns the same
    // one instead of adding a second that would compete for the notices.
    if (const Engine::Handle<Engine::GameObject> there = Engine::GameObject::Find(kObjectName)) {
        if (const Engine::Handle<StorageBanner> banner = there->GetComponent<StorageBanner>()) {
            return banner;
        }
    }
    const Engine::Handle<Engine::GameObject> go = Engine::GameObject::Create(kObjectName);
    Engine::GameObject::DontDestroyOnLoad(go);
    return go->AddComponent<StorageBanner>();
}

const char* StorageBanner::KeyOf(StorageNotice notice) {
    switch (notice) {
        case StorageNotice::NotLoaded:
            return "storage.notloaded";
        case StorageNotice::StorageFull:
            return "storage.full";
        case StorageNotice::ReadOnly:
            return "storage.readonly";
        case StorageNotice::SaveFailed:
            return "storage.failed";
    }
    // Reached only by a value outside the cases above, which then gets the general failure text.
    return "storage.failed";
}

Engine::Handle<Engine::GameObject> StorageBanner::shown() const {
    return view_ && view_->activeSelf() ? view_ : Engine::Handle<Engine::GameObject>();
}

void StorageBanner::Hide() {
    if (view_) {
        view_->SetActive(false);
    }
}

void StorageBanner::Update() {
    if (shown()) {
        // While a strip is up, no notice is taken, so the next one stays with the game manager.
        // Once the time is over, the strip is hidden and the next notice can follow in the same
        // frame.
        if (Engine::Time::time() < hideAt_) {
            return;
        }
        Hide();
    }
    if (const std::optional<StorageNotice> notice =
            GameManager::GetInstance()->TakeStorageNotice()) {
        Show(*notice);
    }
}

void StorageBanner::Show(StorageNotice notice) {
    if (!view_) {
        const std::shared_ptr<Engine::Template> source =
            Engine::Resources::Load<Engine::Template>(kTemplate);
        if (!source) {
            // With view_ still empty, each later notice tries the template again, but the error is
            // logged only the first time.
            if (!missingReported_) {
                missingReported_ = true;
                Engine::Log::Error(std::string("The storage banner's template ") + kTemplate +
                                   " is missing from the built-in resources; storage problems "
                                   "are only logged");
            }
            return;
        }
        view_ = Engine::GameObject::Instantiate(source);
        if (!view_) {
            return;
        }
        Engine::GameObject::DontDestroyOnLoad(view_);
        if (const Engine::Handle<Engine::Transform> strip = view_->transform().Find("Strip")) {
            if (const auto button = strip->gameObject().GetComponent<Engine::Button>()) {
                const Engine::Handle<StorageBanner> self(this);
                button->onClick.AddListener([self] {
                    if (self) {
                        self->Hide();
                    }
                });
            }
        }
    }
    if (const Engine::Handle<Engine::Transform> message =
            view_->transform().Find("Strip/Message")) {
        if (const auto text = message->gameObject().GetComponent<Engine::LocalizedText>()) {
            text->SetKey(KeyOf(notice));
        }
    }
    view_->SetActive(true);
    // A notice shown at time 10 gets hideAt_ = 16, so Update leaves it up at 15.9 and hides it at
    // 16.
    hideAt_ = Engine::Time::time() + kShowSeconds;
}

}  // namespace Game
