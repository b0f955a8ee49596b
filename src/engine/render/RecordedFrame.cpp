/*
 * Records a frame's commands as plain data, compares two such frames and plays one back onto a
 * canvas. Restart comes first, since it sets the size that later areas are clamped to; each pass
 * call then sets pass_, through which DrawTriangles works out the pixels a draw may touch. Same is
 * the one test of equality beneath SharedLead, SameAs and Damage. Replay and ReplayWithin both
 * issue commands through Play, the latter limited to an area such as the one Damage finds.
 */
#include "engine/render/RecordedFrame.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Transform.h"

namespace Engine {

// Vertices compare by their bytes: that needs them to be floats only, without padding.
static_assert(sizeof(DrawVertex) == 8 * sizeof(float));
static_assert(std::is_trivially_copyable_v<DrawVertex>);

namespace {
// Pixels around a draw's vertices that the rasteriser may still touch: it snaps corners near
// whole pixels onto them and cuts rectangles to whole pixels.
constexpr int kMargin = 2;
// Damaged areas grow at most this often before the whole tail is drawn instead.
constexpr int kMaxGrowths = 64;
}  // namespace

void RecordedFrame::Restart(int width, int height) {
    width_ = width;
    height_ = height;
    camera_ = nullptr;
    // Draws recorded before any pass begins are placed as overlay draws.
    pass_ = PixelMapping::ForOverlay(height);
    commands_.clear();
    vertices_.clear();
    indices_.clear();
}

void RecordedFrame::BeginCameraPass(const Camera& camera) {
    camera_ = &camera;
    const Vector3 eye = camera.transform().position();
    Command command{Kind::CameraPass};
    command.camera = &camera;
    // The placement is copied by value so that a later comparison never has to follow the camera
    // pointer of an earlier frame; only playback uses that pointer.
    command.eyeX = eye.x;
    command.eyeY = eye.y;
    command.size = camera.orthographicSize;
    commands_.push_back(command);
    pass_ = PixelMapping::ForCamera(camera, width_, height_);
}

void RecordedFrame::BeginOverlayPass() {
    camera_ = nullptr;
    commands_.push_back(Command{Kind::OverlayPass});
    pass_ = PixelMapping::ForOverlay(height_);
}

void RecordedFrame::Clear(Color color) {
    Command command{Kind::Clear};
    command.color = color;
    command.area = {0, 0, width_, height_};
    commands_.push_back(command);
}

void RecordedFrame::DrawTriangles(const Texture2D* texture, const DrawVertex* vertices,
                                  int vertexCount, const int* indices, int indexCount) {
    // Negative counts would make invalid ranges and are dropped. A draw with zero vertices is
    // still recorded, with an empty area, so it counts in comparisons but ReplayWithin skips it.
    if (vertexCount < 0 || indexCount < 0) {
        return;
    }
    Command command{Kind::Triangles};
    command.texture = texture;
    // The id and version are taken now, so comparing frames does not touch the texture itself.
    // Without a texture both stay 0.
    if (texture) {
        command.textureId = texture->id();
        command.textureVersion = texture->version();
    }
    // Offsets, unlike pointers, stay right when the shared vectors grow.
    command.vertexBegin = static_cast<std::uint32_t>(vertices_.size());
    command.vertexCount = static_cast<std::uint32_t>(vertexCount);
    command.indexBegin = static_cast<std::uint32_t>(indices_.size());
    command.indexCount = static_cast<std::uint32_t>(indexCount);
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    indices_.insert(indices_.end(), indices, indices + indexCount);
    if (vertexCount > 0) {
        float x0 = vertices[0].position.x;
        float x1 = x0;
        float y0 = vertices[0].position.y;
        float y1 = y0;
        bool placed = true;
        for (int i = 0; i < vertexCount; ++i) {
            const Vector2 p = vertices[i].position;
            // std::min and std::max as called below silently pass over a NaN in p, so it has to be
            // noticed separately here.
            placed = placed && !std::isnan(p.x) && !std::isnan(p.y);
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        // Pixel rows grow downwards while y grows up in both passes: the scale turns them over.
        const float px0 = pass_.X(x0);
        const float px1 = pass_.X(x1);
        const float py0 = pass_.Y(y0);
        const float py1 = pass_.Y(y1);
        auto clampTo = [](float v, int limit) {
            // The limits are tested as floats before the cast, because converting a float outside
            // the range of int is undefined. NaN is ruled out before this is called.
            return v <= 0.0f ? 0 : v >= static_cast<float>(limit) ? limit : static_cast<int>(v);
        };
        // The sum is NaN if any term is, and also when infinities of opposite sign meet; both
        // cases fall back to the whole canvas.
        if (!placed || std::isnan(px0 + px1 + py0 + py1)) {
            // A draw whose place cannot be told may touch any pixel.
            command.area = {0, 0, width_, height_};
        } else {
            // Pixel positions from 10.4 to 20.2 give 8 up to but not including 23. A draw far off
            // one side has both edges clamped to the same value, which leaves the area empty.
            command.area = {clampTo(std::floor(std::min(px0, px1)) - kMargin, width_),
                            clampTo(std::floor(std::min(py0, py1)) - kMargin, height_),
                            clampTo(std::ceil(std::max(px0, px1)) + kMargin, width_),
                            clampTo(std::ceil(std::max(py0, py1)) + kMargin, height_)};
        }
    }
    commands_.push_back(command);
}

bool RecordedFrame::Same(const Command& a, const RecordedFrame& other, const Command& b) const {
    if (a.kind != b.kind) {
        return false;
    }
    switch (a.kind) {
        case Kind::CameraPass:
            // The camera's address is not compared, so another camera with the same placement
            // counts as the same pass. A NaN in any of these compares unequal and makes the pass
            // count as changed.
            return a.eyeX == b.eyeX && a.eyeY == b.eyeY && a.size == b.size;
        case Kind::OverlayPass:
            return true;
        case Kind::Clear:
            return a.color == b.color;
        case Kind::Triangles:
            // The counts are tested before the contents, so both ranges are known to be equally
            // long when they are read. Where the ranges begin does not matter, since indices are
            // relative to their own draw's vertices. Comparing bytes treats 0.0 and -0.0 as
            // different, which costs at most a needless redraw.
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

bool RecordedFrame::Damage(const RecordedFrame& earlier, int begin, PixelArea& area) const {
    // Commands are paired by position below, so the counts must match. The area is meaningful only
    // when the result is true; a later failure can leave it partly built.
    if (width_ != earlier.width_ || height_ != earlier.height_ ||
        commands_.size() != earlier.commands_.size()) {
        return false;
    }
    area = {};
    for (std::size_t i = static_cast<std::size_t>(std::max(begin, 0)); i < commands_.size(); ++i) {
        const Command& now = commands_[i];
        const Command& then = earlier.commands_[i];
        if (Same(now, earlier, then)) {
            continue;
        }
        // A moved pass places everything after it elsewhere; a clear covers everything.
        if (now.kind != Kind::Triangles || then.kind != Kind::Triangles) {
            return false;
        }
        // Both places count: the old one must be repainted without the draw and the new one with
        // it. A draw moved from columns 8..23 to 30..45 damages 8..45.
        area = area.United(now.area).United(then.area);
    }
    // The draws that touch the area are drawn again whole: the area must hold all of them.
    for (int round = 0; round < kMaxGrowths; ++round) {
        bool grown = false;
        for (std::size_t i = static_cast<std::size_t>(std::max(begin, 0)); i < commands_.size();
             ++i) {
            const PixelArea& touched = commands_[i].area;
            if (area.Intersects(touched) && !area.Contains(touched)) {
                area = area.United(touched);
                grown = true;
            }
        }
        // Only a full round without growth shows that no draw crosses the edge of the area.
        if (!grown) {
            return true;
        }
    }
    return false;
}

void RecordedFrame::ReplayWithin(RenderCanvas& canvas, int begin, const PixelArea& area) const {
    begin = std::clamp(begin, 0, size());
    // An empty range draws nothing but still starts the pass in effect at begin.
    Replay(canvas, begin, begin);
    for (std::size_t i = static_cast<std::size_t>(begin); i < commands_.size(); ++i) {
        const Command& command = commands_[i];
        // Passes are played even when nothing in them touches the area, because later draws depend
        // on them. A clear covers the whole canvas, so it is played for any area that overlaps the
        // canvas.
        const bool draws = command.kind == Kind::Triangles || command.kind == Kind::Clear;
        if (!draws || area.Intersects(command.area)) {
            Play(canvas, command);
        }
    }
}

// Hands one command to the canvas. The camera and texture pointers are passed on as recorded, so
// what they point to must still exist.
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
    // Clamping end against the already clamped begin turns a reversed range into an empty one.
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
