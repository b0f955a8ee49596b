#include "framework/forms/UIMaskManager.h"

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "framework/assets/AssetBoundleManager.h"
#include "framework/forms/NodeHelper.h"

namespace TOOLS {

ENGINE_DEFINE_COMPONENT(UIMaskManager)

namespace {
constexpr const char* kMaskTemplate = "_uimaskpanel";
}  // namespace

void UIMaskManager::AddMask() {
    if (!mask) {
        const auto panel =
            AssetBoundleManager::GetInstance()->LoadAsset<Engine::Template>(kMaskTemplate);
        if (!panel) {
            Engine::Log::Error(std::string("The mask panel template ") + kMaskTemplate +
                               " is not cached");
            return;
        }
        const Engine::Handle<Engine::GameObject> instance = Engine::GameObject::Instantiate(panel);
        mask = instance ? instance->GetComponent<Engine::Image>() : nullptr;
        if (!mask) {
            Engine::Log::Error(std::string("The mask panel template ") + kMaskTemplate +
                               " has no image on its root");
            if (instance) {
                Engine::GameObject::DestroyImmediate(instance);
            }
            return;
        }
        // A new panel is in no canvas yet, whatever became of the last one.
        maskInCanvas = false;
    }
    if (maskInCanvas) {
        return;
    }
    const Engine::Handle<Engine::GameObject> canvas = Engine::GameObject::FindWithTag(kCanvasTag);
    if (!canvas) {
        Engine::Log::Error("未找到标签为_UICanvas的UI画布!");
        return;
    }
    maskInCanvas = true;
    NodeHelper::AddChildNodeToParentNode(canvas->transform(), mask->transform());
}

void UIMaskManager::SetMaskWindow(const Engine::Handle<Engine::GameObject>& goDisplayUIForm,
                                  UIFormLucencyType lucencyType) {
    AddMask();
    if (!mask) {
        return;
    }
    Engine::Color color;
    switch (lucencyType) {
        case UIFormLucencyType::Lucency:
            color = Engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
            break;
        case UIFormLucencyType::TransLucency:
            color = Engine::Color(220 / 255.0f, 220 / 255.0f, 220 / 255.0f, 50 / 255.0f);
            break;
        case UIFormLucencyType::ImPenetrable:
            color = Engine::Color(50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 200 / 255.0f);
            break;
        case UIFormLucencyType::Pentrate:
            color = Engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
            break;
    }
    mask->SetColor(color);
    if (lucencyType != UIFormLucencyType::Pentrate) {
        mask->gameObject().SetActive(true);
        mask->transform().SetAsLastSibling();
    }
    if (goDisplayUIForm) {
        goDisplayUIForm->transform().SetAsLastSibling();
    }
}

void UIMaskManager::CancelMaskWindow() {
    if (mask) {
        mask->gameObject().SetActive(false);
    }
}

void UIMaskManager::ResetMaskNull() {
    maskInCanvas = false;
    mask = nullptr;
}

}  // namespace TOOLS
