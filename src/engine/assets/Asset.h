#pragma once

#include <string>

namespace Engine {

// Content loaded from the built-in resources or from an asset bundle: text, sprites, templates,
// clips, fonts. Assets are shared (std::shared_ptr) and immutable once loaded; unloading a bundle
// with its loaded objects marks them destroyed, and users then treat them as missing.
class Asset {
public:
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;
    virtual ~Asset() = default;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // The kind name that designer references and loaders use: "text", "sprite", "template"…
    virtual const char* kind() const = 0;

    bool destroyed() const { return destroyed_; }
    void MarkDestroyed() { destroyed_ = true; }

protected:
    Asset() = default;

private:
    std::string name_;
    bool destroyed_ = false;
};

}  // namespace Engine
