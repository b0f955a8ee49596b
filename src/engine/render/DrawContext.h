#pragma once

#include "engine/core/Color.h"
#include "engine/render/DrawVertex.h"
#include "engine/render/fwd.h"
#include "engine/scene/Transform.h"

namespace Engine {

// Where renderers draw during a pass: the triangles of one camera (positions in world units) or
// of the overlay on top of every camera (positions in screen pixels, origin bottom-left).
class DrawContext {
public:
    virtual ~DrawContext() = default;

    // Triangles given by index triples into vertices; without a texture they are filled with
    // the vertex colours.
    virtual void DrawTriangles(const Texture2D* texture, const DrawVertex* vertices,
                               int vertexCount, const int* indices, int indexCount) = 0;
    // The camera of this pass; none in the overlay pass.
    virtual const Camera* camera() const = 0;

    // The sprite's rectangle placed by toWorld (pivot at the origin), tinted by color.
    void DrawSprite(const Sprite& sprite, const Transform::Affine& toWorld, Color color);
};

}  // namespace Engine
