/*
 * Keeps the open forms in a list whose last entry counts as the top one, opens form templates
 * under the scene's tagged canvas and answers the back key. Forms list themselves when enabled and
 * unlist themselves when destroyed, while CloseForm here unlists them before their out-animation.
 * Hiding, showing again and masking all work on the last entry, so the list order matters. An
 * entry can outlive its form as an empty handle, so readers test each one and ResetMask removes
 * the dead ones.
 */
#include "framework/forms/UIManager.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/Template.h"
#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "framework/assets/AssetBoundleManager.h"
#include "framework/forms/BackKeyButton.h"
#include "framework/forms/CloseFormButton.h"
#include "framework/forms/NodeHelper.h"
#include "framework/forms/UIMaskManager.h"

namespace TOOLS {

ENGINE_DEFINE_COMPONENT(UIManager)

void UIManager::AddForm(const Engine::Handle<BaseUIForm>& form) {
    // Forms call this each time they are enabled, so one that was hidden and shown again keeps its
    // place instead of being listed twice.
    if (!form || std::find(uiForms.begin(), uiForms.end(), form) != uiForms.end()) {
        return;
    }
    uiForms.push_back(form);
}

void UIManager::RemoveForm(const Engine::Handle<BaseUIForm>& form) {
    const auto it = std::find(uiForms.begin(), uiForms.end(), form);
    if (form && it != uiForms.end()) {
        uiForms.erase(it);
    }
}

std::vector<Engine::Handle<BaseUIForm>> UIManager::forms() const {
    std::vector<Engine::Handle<BaseUIForm>> out;
    for (const auto& f : uiForms) {
        if (f) {
            out.push_back(f);
        }
    }
    return out;
}

// Looks the template up under the lower-case name, so "ShopForm" asks for "shopform". The unsigned
// char parameter matters because tolower is undefined for negative char values.
std::shared_ptr<Engine::Template> UIManager::CachedTemplate(const std::string& formName) {
    std::string lower = formName;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return AssetBoundleManager::GetInstance()->LoadAsset<Engine::Template>(lower);
}

// Returns none after a logged error when the template or canvas is missing; both are checked
// before instantiating, so nothing is left behind. By name, the instance takes the requested name
// and a neutral local transform; by template, it takes the template's name if there is one, and
// only its scale is reset.
Engine::Handle<Engine::GameObject> UIManager::Open(
    const std::shared_ptr<Engine::Template>& goPrefab, const std::string& instanceName,
    bool byName) {
    if (!goPrefab) {
        Engine::Log::Error(byName ? "PopForm: no cached form template is named \"" + instanceName +
                                        "\""
                                  : std::string("PopForm: the form template is none"));
        return {};
    }
    const Engine::Handle<Engine::GameObject> canvas = Engine::GameObject::FindWithTag(kCanvasTag);
    if (!canvas) {
        Engine::Log::Error("PopForm: the scene has no UI canvas tagged " + std::string(kCanvasTag) +
                           "; the form " + goPrefab->name() + " was not opened");
        return {};
    }
    const Engine::Handle<Engine::GameObject> instance = Engine::GameObject::Instantiate(goPrefab);
    if (!instance) {
        return {};
    }
    if (byName) {
        instance->SetName(instanceName);
        NodeHelper::AddChildNodeToParentNode(canvas->transform(), instance->transform());
    } else {
        if (!goPrefab->name().empty()) {
            instance->SetName(goPrefab->name());
        }
        instance->transform().SetParent(&canvas->transform(), true);
        instance->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    return instance;
}

void UIManager::Reject(const Engine::Handle<Engine::GameObject>& instance, const char* wanted) {
    Engine::Log::Error("PopForm: the root of the template " + instance->name() + " has no " +
                       wanted + "; the form was not opened");
    // The form may already have been enabled, and so have listed itself and hidden the form below;
    // both effects are undone before the instance is destroyed.
    for (const Engine::Handle<BaseUIForm>& form : instance->GetComponents<BaseUIForm>()) {
        // Read before RemoveForm, which would make it false every time. A form that never got
        // listed must not cause another one to be shown.
        const bool listed = std::find(uiForms.begin(), uiForms.end(), form) != uiForms.end();
        RemoveForm(form);
        if (listed && form->uiType.showMode == UIFormShowMode::ReverseChange) {
            ReverseChangeLastForm(true);
        }
    }
    Engine::GameObject::DestroyImmediate(instance);
}

void UIManager::Place(const Engine::Handle<Engine::GameObject>& instance,
                      UIFormLucencyType lucency) {
    UIMaskManager::GetInstance()->SetMaskWindow(instance, lucency);
}

// Searches from the oldest entry, so of two forms with the same name the one listed first closes.
// The form leaves the list at once, so HasPopForm and the back key ignore it while it animates
// out.
void UIManager::CloseForm(const std::string& formName) {
    for (auto it = uiForms.begin(); it != uiForms.end(); ++it) {
        if (*it && (*it)->gameObject().name() == formName) {
            // Copied before the erase, which invalidates the iterator.
            const Engine::Handle<BaseUIForm> form = *it;
            uiForms.erase(it);
            form->Close();
            return;
        }
    }
}

void UIManager::CloseForm(const Engine::Handle<BaseUIForm>& form) {
    const auto it = std::find(uiForms.begin(), uiForms.end(), form);
    if (!form || it == uiForms.end()) {
        return;
    }
    uiForms.erase(it);
    form->Close();
}

// Reaches only the last entry, so callers hide before AddForm and show after RemoveForm. If that
// entry is dead, nothing happens; the one beneath it is not tried.
void UIManager::ReverseChangeLastForm(bool avtive) {
    if (uiForms.empty() || !uiForms.back()) {
        return;
    }
    uiForms.back()->gameObject().SetActive(avtive);
}

void UIManager::ResetMask() {
    // Dead entries go first, so that back() below is a live form.
    std::erase_if(uiForms, [](const Engine::Handle<BaseUIForm>& f) { return !f; });
    if (!uiForms.empty()) {
        const Engine::Handle<BaseUIForm> top = uiForms.back();
        // A single Pentrate form cancels the mask. With two forms and a Pentrate one on top, the
        // mask manager is called with Pentrate instead.
        if (uiForms.size() > 1 || top->uiType.lucencyType != UIFormLucencyType::Pentrate) {
            UIMaskManager::GetInstance()->SetMaskWindow(
                Engine::Handle<Engine::GameObject>(&top->gameObject()), top->uiType.lucencyType);
            return;
        }
    }
    UIMaskManager::GetInstance()->CancelMaskWindow();
}

bool UIManager::HasPopForm() const {
    return std::any_of(uiForms.begin(), uiForms.end(), [](const Engine::Handle<BaseUIForm>& f) {
        return f && f->uiType.formType == UIFormType::PopUP;
    });
}

// Matches the object's name whatever the form's type, unlike the overload above.
bool UIManager::HasPopForm(const std::string& formName) const {
    return std::any_of(uiForms.begin(), uiForms.end(), [&](const Engine::Handle<BaseUIForm>& f) {
        return f && f->gameObject().name() == formName;
    });
}

void UIManager::Update() {
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Back)) {
        PressBack();
    }
}

// Returns whether a button accepted the click. The newest popup is asked first, and ordinary forms
// are passed over; marked scene buttons are tried only when no popup is listed.
bool UIManager::PressBack() {
    for (auto it = uiForms.rbegin(); it != uiForms.rend(); ++it) {
        const Engine::Handle<BaseUIForm> form = *it;
        if (!form || form->uiType.formType != UIFormType::PopUP) {
            continue;
        }
        // The popup on top takes the key, whether or not it has a close button.
        for (const Engine::Handle<CloseFormButton>& closer :
             form->gameObject().GetComponentsInChildren<CloseFormButton>()) {
            // A close button inside this popup may belong to another form; only those that close
            // this one count.
            if (closer->form != form) {
                continue;
            }
            if (const Engine::Handle<Engine::Button> button =
                    closer->GetComponent<Engine::Button>();
                button && button->Click()) {
                return true;
            }
        }
        return false;
    }
    bool pressed = false;
    Engine::Runtime::Current().world().VisitHierarchy([&pressed](Engine::GameObject& object) {
        if (!object.activeInHierarchy()) {
            return true;
        }
        const Engine::Handle<BackKeyButton> marker = object.GetComponent<BackKeyButton>();
        const Engine::Handle<Engine::Button> button = object.GetComponent<Engine::Button>();
        // Overwritten for each active object, so the walk has to stop at the first accepted click;
        // otherwise the next object would reset the result. Returning false stops it.
        pressed = marker && marker->isActiveAndEnabled() && button && button->Click();
        return !pressed;
    });
    return pressed;
}

// Drops the mask handle and clears the form list before the load, so that the manager does not
// carry them from the old scene into the next.
void UIManager::LoadScene(const std::string& sceneName) {
    const Engine::Handle<UIMaskManager> masks = UIMaskManager::GetInstance();
    masks->maskInCanvas = false;
    masks->mask = nullptr;
    ClearUIForms();
    Engine::Runtime::Current().scenes().LoadScene(sceneName);
}

}  // namespace TOOLS
