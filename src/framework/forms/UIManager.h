#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/fwd.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "framework/forms/BaseUIForm.h"
#include "framework/forms/UIMaskManager.h"
#include "framework/managers/SingletonGroupMB.h"

namespace TOOLS {

// The stack of open forms (the last one is the top form), opening forms from templates under
// the scene's UI canvas, closing them, the back key, and scene loads. It survives scene loads; its
// list is emptied by every LoadScene.
class UIManager : public SingletonGroupMB<UIManager> {
    ENGINE_COMPONENT(UIManager, SingletonGroupMB<UIManager>, "TOOLS.UIManager")

public:
    static constexpr const char* kCanvasTag = UIMaskManager::kCanvasTag;

    // Appends the form unless it is none or listed.
    void AddForm(const Engine::Handle<BaseUIForm>& form);
    void RemoveForm(const Engine::Handle<BaseUIForm>& form);
    void ClearUIForms() { uiForms.clear(); }

    // Opens a form from a template: an instance under the UI canvas, its mask placed. None,
    // after an error line, when the scene has no UI canvas or the template's root has no T.
    Engine::Handle<BaseUIForm> PopForm(const std::shared_ptr<Engine::Template>& goPrefab) {
        return PopForm<BaseUIForm>(goPrefab);
    }
    template <class T>
    Engine::Handle<T> PopForm(const std::shared_ptr<Engine::Template>& goPrefab);
    // Opens a form from the cached template of that name (looked up in lower case); the
    // instance is named formName.
    Engine::Handle<BaseUIForm> PopForm(const std::string& formName) {
        return PopForm<BaseUIForm>(formName);
    }
    template <class T>
    Engine::Handle<T> PopForm(const std::string& formName);

    // Closes the first listed form of that name, or the form if it is listed; a form that is
    // not listed (already closing) is left alone.
    void CloseForm(const std::string& formName);
    void CloseForm(const Engine::Handle<BaseUIForm>& form);
    // Shows or hides the top form's object.
    void ReverseChangeLastForm(bool avtive);
    // Re-places the shared mask for the current top form, or hides it.
    void ResetMask();
    bool HasPopForm() const;
    bool HasPopForm(const std::string& formName) const;
    // Forgets the open forms and the scene's mask panel and loads the scene.
    void LoadScene(const std::string& sceneName);

    // The open forms in opening order.
    std::vector<Engine::Handle<BaseUIForm>> forms() const;

    // What the back key does: the top-most open popup is closed through its close button (a
    // click on the button of a CloseFormButton for that form), when it has one that can be
    // pressed; with no popup open, the active BackKeyButton of the scene is pressed, if there
    // is one. False when nothing was pressed.
    bool PressBack();

protected:
    // Hears the back key.
    void Update() override;

private:
    // The instance under the canvas (at the template's place, or zeroed for by-name opens),
    // named; none after an error line when there is no canvas or no template.
    Engine::Handle<Engine::GameObject> Open(const std::shared_ptr<Engine::Template>& goPrefab,
                                            const std::string& instanceName, bool byName);
    // An instance whose root lacks the wanted form: undone and destroyed.
    // The form of type T on a new instance, placed with its mask; a template without one is
    // undone.
    template <class T>
    Engine::Handle<T> Adopt(const Engine::Handle<Engine::GameObject>& instance);
    void Reject(const Engine::Handle<Engine::GameObject>& instance, const char* wanted);
    void Place(const Engine::Handle<Engine::GameObject>& instance, UIFormLucencyType lucency);
    static std::shared_ptr<Engine::Template> CachedTemplate(const std::string& formName);

    std::vector<Engine::Handle<BaseUIForm>> uiForms;
};

template <class T>
Engine::Handle<T> UIManager::PopForm(const std::shared_ptr<Engine::Template>& goPrefab) {
    return Adopt<T>(Open(goPrefab, "", false));
}

template <class T>
Engine::Handle<T> UIManager::PopForm(const std::string& formName) {
    return Adopt<T>(Open(CachedTemplate(formName), formName, true));
}

template <class T>
Engine::Handle<T> UIManager::Adopt(const Engine::Handle<Engine::GameObject>& instance) {
    if (!instance) {
        return {};
    }
    const Engine::Handle<T> form = instance->GetComponent<T>();
    if (!form) {
        Reject(instance, T::kTypeName);
        return {};
    }
    Place(instance, form->uiType.lucencyType);
    return form;
}

}  // namespace TOOLS
