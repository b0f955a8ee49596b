#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/ui/LanguageFont.h"
#include "engine/ui/fwd.h"

namespace Engine {

// Shows its key's text in the current language on the Text of its object, with {0}, {1}…
// filled from its arguments, in the font set for that language (by default the CJK font for
// "Chinese" and the Latin font for the others). It follows every change of language while it
// is enabled, and catches up when it is enabled again.
class LocalizedText : public Component {
    ENGINE_COMPONENT(LocalizedText, Component, "Engine.LocalizedText")

public:
    const std::string& key() const { return key_; }
    void SetKey(std::string key);
    const std::vector<std::string>& arguments() const { return arguments_; }
    void SetArguments(std::vector<std::string> arguments);
    std::vector<LanguageFont> fonts;

    // Writes the current language's text and font into the Text now.
    void Refresh();
    std::shared_ptr<Font> FontFor(const std::string& language) const;

    static void Reflect(TypeBuilder<LocalizedText>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string key_;
    std::vector<std::string> arguments_;
    Handle<Text> text_;
};

}  // namespace Engine
