/*
 * Makes the animation types known to the engine in one call: two component types through their
 * static types, and two asset formats by file ending, each with a parser from source to asset.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Figure.h"
#include "engine/assets/AssetFormats.h"

namespace Engine {

void RegisterAnimTypes() {
    Animator::StaticType();
    Figure::StaticType();
    AssetFormats::Register(
        AnimationClip::kAssetKind, {".anim.json"}, [](const AssetSource& s, std::string& e) {
            // A failed parse gives a null asset, with the reason left in e.
            return std::shared_ptr<Asset>(AnimationClip::Parse(s.name, s.bytes, e));
        });
    AssetFormats::Register(
        AnimatorController::kAssetKind, {".controller.json"},
        [](const AssetSource& s, std::string& e) {
            return std::shared_ptr<Asset>(AnimatorController::Parse(s.name, s.bytes, e));
        });
}

}  // namespace Engine
