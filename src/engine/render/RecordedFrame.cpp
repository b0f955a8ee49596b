#include "engine/render/RecordedFrame.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Transform.h"

namespace Engine {

// Vertices compare by their bytes: that needs them to be floats only, without padding.
static_assert(sizeof(DrawVertex) == 8 * sizeof(float));
static_assert(std::is_trivially_copyable_v<DrawVertex>);

void RecordedFrame::Restart(int width, int height) {
    width_ = width;
    height_ = height;
    camera_ = nullptr;
    commands_.clear();
    vertices_.clear();
    indices_.clear();
}

void RecordedFrame::BeginCameraPass(const Camera& camera) {
    camera_ = &camera;
    const Vector3 eye = camera.transform().position();
    Command command{Kind::CameraPass};
    command.camera = &camera;
    command.eyeX = eye.x;
    command.eyeY = eye.y;
    command.size = camera.orthographicSize;
    commands_.push_back(command);
}

void RecordedFrame::BeginOverlayPass() {
    camera_ = nullptr;
    commands_.push_back(Command{Kind::OverlayPass});
}

void RecordedFrame::Clear(Color color) {
    Command command{Kind::Clear};
    command.color = color;
    commands_.push_back(command);
}

void RecordedFrame::DrawTriangles(const Texture2D* texture, const DrawVertex* vertices,
                                  int vertexCount, const int* indices, int indexCount) {
    if (vertexCount < 0 || indexCount < 0) {
        return;
    }
    Command command{Kind::Triangles};
    command.texture = texture;
    if (texture) {
        command.textureId = texture->id();
        command.textureVersion = texture->version();
    }
    command.vertexBegin = static_cast<std::uint32_t>(vertices_.size());
    command.vertexCount = static_cast<std::uint32_t>(vertexCount);
    command.indexBegin = static_cast<std::uint32_t>(indices_.size());
    command.indexCount = static_cast<std::uint32_t>(indexCount);
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    indices_.insert(indices_.end(), indices, indices + indexCount);
    commands_.push_back(command);
}

bool RecordedFrame::Same(const Command& a, const RecordedFrame& other, const Command& b) const {
    if (a.kind != b.kind) {
        return false;
    }
    switch (a.kind) {
        case Kind::CameraPass:
            return a.eyeX == b.eyeX && a.eyeY == b.eyeY && a.size == b.size;
        case Kind::OverlayPass:
            return true;
        case Kind::Clear:
            return a.color == b.color;
        case Kind::Triangles:
            return a.textureId == b.textureId && a.textureVersion == b.textureVersion &&
                   a.vertexCount == b.vertexCount && a.indexCount == b.indexCount &&
                   std::memcmp(vertices_.data() + a.vertexBegin,
                               other.vertices_.data() + b.vertexBegin,
                               a.vertexCount * sizeof(DrawVertex)) == 0 &&
                   std::equal(indices_.begin() + a.indexBegin,
                              indices_.begin() + a.indexBegin + a.indexCount,
                              other.indices_.begin() + b.indexBegin);
    }
    return false;
}

int RecordedFrame::SharedLead(const RecordedFrame& other) const {
    const std::size_t n = std::min(commands_.size(), other.commands_.size());
    std::size_t i = 0;
    while (i < n && Same(commands_[i], other, other.commands_[i])) {
        ++i;
    }
    return static_cast<int>(i);
}

bool RecordedFrame::SameAs(const RecordedFrame& other) const {
    return width_ == other.width_ && height_ == other.height_ &&
           commands_.size() == other.commands_.size() && SharedLead(other) == size();
}

void RecordedFrame::Play(RenderCanvas& canvas, const Command& command) const {
    switch (command.kind) {
        case Kind::CameraPass:
            canvas.BeginCameraPass(*command.camera);
            break;
        case Kind::OverlayPass:
            canvas.BeginOverlayPass();
            break;
        case Kind::Clear:
            canvas.Clear(command.color);
            break;
        case Kind::Triangles:
            canvas.DrawTriangles(command.texture, vertices_.data() + command.vertexBegin,
                                 static_cast<int>(command.vertexCount),
                                 indices_.data() + command.indexBegin,
                                 static_cast<int>(command.indexCount));
            break;
    }
}

void RecordedFrame::Replay(RenderCanvas& canvas, int begin, int end) const {
    begin = std::clamp(begin, 0, size());
    end = std::clamp(end, begin, size());
    // The pass in effect at begin: the last one started before it.
    for (int i = begin - 1; i >= 0; --i) {
        const Kind kind = commands_[static_cast<std::size_t>(i)].kind;
        if (kind == Kind::CameraPass || kind == Kind::OverlayPass) {
            Play(canvas, commands_[static_cast<std::size_t>(i)]);
            break;
        }
    }
    for (int i = begin; i < end; ++i) {
        Play(canvas, commands_[static_cast<std::size_t>(i)]);
    }
}

}  // namespace Engine
