/*
 * Takes a delayed picture of a board through a render target and shows it as a sprite. Start
 * schedules MakeSprite, which starts a coroutine that spreads the work over frames, because the
 * enlarged board has to be drawn before its pixels can be read.
 */
#include "board/SpriteMaker.h"

#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/scene/Transform.h"

namespace Game {

ENGINE_DEFINE_COMPONENT(SpriteMaker)

void SpriteMaker::Reflect(Engine::TypeBuilder<SpriteMaker>& t) {
    t.Field("board", &SpriteMaker::board)
        .Field("rt", &SpriteMaker::rt)
        .Operation("MakeSprite", &SpriteMaker::MakeSprite);
}

void SpriteMaker::Start() {
    spriteRenderer = GetComponent<Engine::SpriteRenderer>();
    // The name matches the operation registered in Reflect; rename both together.
    Invoke("MakeSprite", 1.0f);
}

void SpriteMaker::MakeSprite() {
    StartCoroutine(CaptureCamera());
}

Engine::Routine SpriteMaker::CaptureCamera() {
    // Leaves before the board's scale is touched, so nothing has to be restored.
    if (!board || !rt) {
        Engine::Log::Error("SpriteMaker on '" + name() +
                           "': the board or the render target is "
                           "not set; no snapshot is taken");
        co_return;
    }
    // Kept across both waits to undo the enlargement; a scale of (1, 1, 1) becomes (1.1, 1.1, 1)
    // meanwhile.
    const Engine::Vector3 scale = board->transform().localScale();
    board->transform().SetLocalScale(scale + Engine::Vector3(0.1f, 0.1f, 0.0f));
    co_await Engine::WaitForEndOfFrame{};

    const int width = rt->width();
    const int height = rt->height();
    auto texture = std::make_shared<Engine::Texture2D>(width, height);
    // ReadPixels names no source and reads the active target, so rt is active just for the read.
    Engine::RenderTexture::SetActive(rt);
    texture->ReadPixels(Engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)),
                        0, 0);
    texture->Apply();
    Engine::RenderTexture::SetActive(nullptr);
    std::shared_ptr<Engine::Sprite> sprite = Engine::Sprite::Create(
        texture, Engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)),
        {0.5f, 0.5f});
    co_await Engine::WaitForNextFrame{};

    if (spriteRenderer) {
        spriteRenderer->SetSprite(sprite);
    }
    // Checked again because the board may have gone during the waits.
    if (board) {
        board->transform().SetLocalScale(scale);
    }
}

}  // namespace Game
