/*
 * Takes a popup from its listing to its destruction. OnEnable enters it in UIManager's list, Close
 * plays the out-animations and delays DestroyForm by the longest, and DestroyForm unlists it and
 * has the manager restore what lies below. The manager acts on the last list entry, so the order
 * of these calls decides which form is hidden, shown or masked.
 */
#include "framework/forms/BaseUIForm.h"

#include <algorithm>

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/assets/AssetBoundleManager.h"
#include "framework/forms/InOutAnimation.h"
#include "framework/forms/NodeHelper.h"
#include "framework/forms/UIManager.h"

namespace TOOLS {

ENGINE_DEFINE_COMPONENT(BaseUIForm)

void BaseUIForm::Reflect(Engine::TypeBuilder<BaseUIForm>& t) {
    t.Field("uiType", &BaseUIForm::uiType)
        .Operation("ResetInsetAndSize", &BaseUIForm::ResetInsetAndSize)
        .Operation("Close", &BaseUIForm::Close)
        .Operation("DestroyForm", &BaseUIForm::DestroyForm)
        .Operation("AddMask", &BaseUIForm::AddMask)
        .Operation("CancelMask", &BaseUIForm::CancelMask);
}

void BaseUIForm::Start() {
    ResetInsetAndSize();
}

void BaseUIForm::OnEnable() {
    const Engine::Handle<UIManager> manager = UIManager::GetInstance();
    // Must come before AddForm: it hides the last listed form, which after adding would be this
    // one.
    if (uiType.showMode == UIFormShowMode::ReverseChange) {
        manager->ReverseChangeLastForm(false);
    }
    manager->AddForm(Engine::Handle<BaseUIForm>(this));
}

void BaseUIForm::ResetInsetAndSize() {
    const Engine::Handle<Engine::RectTransform> rt = GetComponent<Engine::RectTransform>();
    if (!rt) {
        return;
    }
    rt->SetInsetAndSizeFromParentEdge(Engine::RectTransform::Edge::Left, 0.0f, 0.0f);
    rt->SetInsetAndSizeFromParentEdge(Engine::RectTransform::Edge::Top, 0.0f, 0.0f);
    // The anchors are stretched last, over an inset and size of zero, so that no margin remains
    // between the form and its parent.
    rt->SetAnchorMin({0.0f, 0.0f});
    rt->SetAnchorMax({1.0f, 1.0f});
    Engine::Vector3 local = transform().localPosition();
    local.z = 0.0f;
    transform().SetLocalPosition(local);
}

void BaseUIForm::Close() {
    float longest = 0.0f;
    // Out clips of 0.3 s and 0.5 s give a wait of 0.5 s. An animation without an out clip still
    // reports 0.02 s, so such a form also takes the masked, delayed path.
    for (const Engine::Handle<InOutAnimation>& animation :
         gameObject().GetComponentsInChildren<InOutAnimation>()) {
        longest = std::max(longest, animation->Play(true));
    }
    if (longest > 0.0f) {
        AddMask();
        // The string is the name under which Reflect registers the method; keep the two the same.
        Invoke("DestroyForm", longest);
    } else {
        DestroyForm();
    }
}

void BaseUIForm::DestroyForm() {
    // A form closed twice (a close button pressed again while it animates out) goes once.
    if (destroyed_) {
        return;
    }
    // Set before the close action runs, so an action that calls DestroyForm again returns at once.
    destroyed_ = true;
    if (closeAction) {
        closeAction();
    }
    const Engine::Handle<UIManager> manager = UIManager::GetInstance();
    // Unlisting comes first so that the form below becomes the last entry, the one shown again and
    // given the mask next. It changes nothing when UIManager::CloseForm has already unlisted the
    // form.
    manager->RemoveForm(Engine::Handle<BaseUIForm>(this));
    if (uiType.showMode == UIFormShowMode::ReverseChange) {
        manager->ReverseChangeLastForm(true);
    }
    manager->ResetMask();
    Engine::GameObject::Destroy(Engine::Handle<Engine::GameObject>(&gameObject()));
}

void BaseUIForm::AddMask() {
    // A mask made earlier is reused and raised above any siblings added since.
    if (mask) {
        mask->transform().SetAsLastSibling();
        mask->gameObject().SetActive(true);
        return;
    }
    const auto panel =
        AssetBoundleManager::GetInstance()->LoadAsset<Engine::Template>("_uimaskpanel");
    // Without the template only the mask is lost; Close still schedules the destruction.
    if (!panel) {
        Engine::Log::Error("The mask panel template _uimaskpanel is not cached");
        return;
    }
    const Engine::Handle<Engine::GameObject> instance = Engine::GameObject::Instantiate(panel);
    if (!instance) {
        return;
    }
    NodeHelper::AddChildNodeToParentNode(transform(), instance->transform());
    // The panel's template is kept hidden for the shared mask; over a closing form it shows.
    instance->SetActive(true);
    mask = instance->GetComponent<Engine::Image>();
}

void BaseUIForm::CancelMask() {
    if (mask) {
        mask->gameObject().SetActive(false);
    }
}

}  // namespace TOOLS
