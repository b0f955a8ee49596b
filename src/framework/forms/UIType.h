#pragma once

#include "engine/core/RecordBuilder.h"
#include "framework/forms/UIFormLucencyType.h"
#include "framework/forms/UIFormShowMode.h"
#include "framework/forms/UIFormType.h"

namespace TOOLS {

// How a form shows itself; set per form template by the designer.
struct UIType {
    UIFormType formType = UIFormType::Normal;
    UIFormShowMode showMode = UIFormShowMode::Normal;
    UIFormLucencyType lucencyType = UIFormLucencyType::Lucency;

    static void Reflect(Engine::RecordBuilder<UIType>& r) {
        r.Field("formType", &UIType::formType)
            .Field("showMode", &UIType::showMode)
            .Field("lucencyType", &UIType::lucencyType);
    }
};

}  // namespace TOOLS
