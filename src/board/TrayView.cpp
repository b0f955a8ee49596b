/*
 * Turns a tray packing into positions on screen and keeps them consistent when the tray's scale or
 * place changes. OffsetsOf makes the packer's input, and Lay and Report read the result back by
 * piece index, so they need the same list in the same order. Lay ends by recording each piece's
 * home; Rescale later maps those homes together with the tray's children, so nothing has to be
 * packed again. LaySilhouette reads the piece's current position and therefore belongs after Lay.
 */
#include "board/TrayView.h"

#include <fmt/format.h>

#include "board/GameDefine.h"
#include "board/Shape.h"
#include "board/Triangle.h"
#include "engine/assets/Template.h"
#include "engine/core/Bounds.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"

namespace Game {

std::vector<TrayPacker::Offsets> TrayView::OffsetsOf(
    const std::vector<Engine::Handle<Shape>>& shapes) {
    std::vector<TrayPacker::Offsets> offsets;
    for (const Engine::Handle<Shape>& shape : shapes) {
        // A piece without triangles gets an entry too, so entry i stays the entry of shapes[i].
        offsets.push_back(TrayPacker::GetBoxesOffsets(Triangle::CellsOf(shape->GetShapeBoxes())));
    }
    return offsets;
}

void TrayView::Lay(const std::vector<Engine::Handle<Shape>>& shapes, const TrayLayout& layout,
                   const Engine::Handle<Engine::GameObject>& tray, float scale,
                   Engine::Vector3 centre) {
    // Works in the grid's unscaled units, so the tray must still be at scale 1 here; its real
    // scale is set after the loop.
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const std::vector<Engine::Handle<Triangle>>& boxes = shapes[i]->GetShapeBoxes();
        if (boxes.empty()) {
            continue;
        }
        const GridCoord anchor = layout.anchors[i];
        const Engine::Vector3 p(Triangle::GetTrianglePosition(anchor.row, anchor.col));
        const Engine::Vector3 first = boxes.front()->transform().position();
        const Engine::Vector3 own = shapes[i]->transform().position();
        // With the root at the world origin, own is zero and the piece moves by p - first: a first
        // triangle at (0.5, 1) and an anchor place at (2, 3) give (1.5, 2).
        shapes[i]->transform().SetLocalPosition(p - first - own);
    }
    tray->transform().SetLocalScale({scale, scale, scale});
    // Measured after scaling, because the scale moves the middle. The pieces take the shift and
    // the tray stays where it is; pieces skipped above are shifted and recorded too.
    const Engine::Vector3 d =
        GameDefine::GetCenter(tray) - Engine::Vector3(centre.x, centre.y, 0.0f);
    for (const Engine::Handle<Shape>& shape : shapes) {
        shape->transform().SetPosition(shape->transform().position() - d);
        shape->ResetAndRecordPosition();
    }
}

Engine::Vector2 TrayView::DrawnSize(const Engine::Handle<Engine::GameObject>& tray) {
    bool any = false;
    Engine::Bounds box;
    for (const Engine::Handle<Engine::Renderer>& r :
         tray->GetComponentsInChildren<Engine::Renderer>()) {
        if (!r) {
            continue;
        }
        if (any) {
            box.Encapsulate(r->bounds());
        } else {
            // The first bounds replace the default box, which would otherwise become part of the
            // union.
            box = r->bounds();
            any = true;
        }
    }
    const Engine::Vector3 size = box.size();
    return {size.x, size.y};
}

void TrayView::Rescale(const std::vector<Engine::Handle<Shape>>& shapes,
                       const Engine::Handle<Engine::GameObject>& tray, float ratio,
                       Engine::Vector3 from, Engine::Vector3 to, float boardScale) {
    // The tray hangs from the world's origin; scaling it scales its pieces' places about it.
    const Engine::Vector3 shift(to.x - from.x * ratio, to.y - from.y * ratio, 0.0f);
    Engine::Transform& t = tray->transform();
    const float k = t.localScale().x * ratio;
    t.SetLocalScale({k, k, k});
    // Scaling the tray has already multiplied the children's world positions by the ratio, so just
    // the shift is added.
    for (int i = 0; i < t.childCount(); ++i) {
        Engine::Transform& child = *t.GetChildRaw(i);
        child.SetPosition(child.position() + shift);
    }
    for (const Engine::Handle<Shape>& shape : shapes) {
        if (!shape) {
            continue;
        }
        // Homes are stored world positions that do not follow the transforms, so they need the
        // whole map.
        shape->MoveHome(ratio, shift);
        if (shape->Placed() && k != 0.0f) {
            // Cancels the tray's scale: a board scale of 1 under a tray at 0.5 gives 2, and 0.5 *
            // 2 draws the piece at 1 again. A tray scale of zero is excluded above, as it would
            // divide by zero.
            const float s = boardScale / k;
            shape->transform().SetLocalScale({s, s, s});
            const std::vector<Engine::Handle<Triangle>>& cells = shape->GetShapeBoxes();
            const std::vector<Engine::Handle<Triangle>> onto = shape->GetPlaceBoxes();
            // The root has moved with the tray and its new scale spread the triangles about it, so
            // they are put back on their board cells last.
            for (std::size_t i = 0; i < cells.size() && i < onto.size(); ++i) {
                cells[i]->transform().SetPosition(onto[i]->transform().position());
            }
        }
    }
}

void TrayView::Report(const std::string& level, const std::vector<Engine::Handle<Shape>>& shapes,
                      const TrayLayout& layout) {
    for (const TrayNote& note : layout.notes) {
        switch (note.kind) {
            case TrayNote::Kind::PassAttempts:
#ifdef FACETS_DEV_BUILD
                Engine::Log::Info("本轮填充次数:" + std::to_string(note.value));
#endif
                break;
            case TrayNote::Kind::Grown:
#ifdef FACETS_DEV_BUILD
                Engine::Log::Info("形状未填充满，扩充行数至" + std::to_string(note.value));
#endif
                break;
            case TrayNote::Kind::DoesNotFit:
                // For this kind and NoRoom the note's value is an index into shapes; for the two
                // kinds above it is a count.
                Engine::Log::Error(fmt::format(
                    "{}: piece {} does not fit in the tray (its cells break the grid's "
                    "orientation rule or span too many rows); it is left at the tray's origin",
                    level, shapes[note.value]->GetShapeID()));
                break;
            case TrayNote::Kind::NoRoom:
                Engine::Log::Error(fmt::format(
                    "{}: piece {} finds no room in the tray; it is left at the tray's origin",
                    level, shapes[note.value]->GetShapeID()));
                break;
        }
    }
}

void TrayView::LaySilhouette(const Engine::Handle<Shape>& shape,
                             const Engine::Handle<Engine::GameObject>& tray,
                             const std::shared_ptr<Engine::Template>& trianglePrefab0,
                             const std::shared_ptr<Engine::Template>& trianglePrefab1) {
    const Engine::Handle<Engine::GameObject> bg =
        Engine::GameObject::Create(shape->gameObject().name() + "_bg");
    bg->transform().SetParent(&tray->transform(), true);
    // Set after parenting so that the silhouette takes the tray's scale, whatever local scale the
    // parenting left.
    bg->transform().SetLocalScale(Engine::Vector3::One());
    const int defaultLayer = Engine::LayerMask::NameToLayer(GameDefine::DEFALUT_LAYER);
    std::vector<Engine::Handle<Engine::GameObject>> cells;
    for (const Engine::Handle<Triangle>& t : shape->GetShapeBoxes()) {
        const Engine::Handle<Engine::GameObject> go =
            Engine::GameObject::Instantiate(t->Fliped ? trianglePrefab1 : trianglePrefab0);
        if (!go) {
            continue;
        }
        go->transform().SetParent(&bg->transform(), true);
        if (const Engine::Handle<Triangle> cell = go->GetComponent<Triangle>()) {
            // Set 0 supplies just the shape of the cell, since its colour is replaced by black
            // below.
            cell->InitTriangle(0, t->rowAndCol.row, t->rowAndCol.col, t->Fliped);
        }
        go->SetLayer(defaultLayer);
        go->transform().SetLocalScale(Engine::Vector3::One());
        if (const auto renderer = go->GetComponent<Engine::SpriteRenderer>()) {
            renderer->SetColor(Engine::Color::Black());
        }
        cells.push_back(go);
    }
    // The cells are centred while bg is still where it was created, at the world origin, so their
    // middle becomes bg's own origin. Moving bg to the piece first would make the subtraction take
    // that position away again.
    const Engine::Vector3 m = GameDefine::GetCenter(bg);
    for (const Engine::Handle<Engine::GameObject>& go : cells) {
        go->transform().SetPosition(go->transform().position() - m);
    }
    bg->transform().SetPosition(shape->transform().position());
}

}  // namespace Game
