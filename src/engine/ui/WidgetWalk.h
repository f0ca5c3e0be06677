#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// One widget as a walk of its canvas sees it this frame: where it is on the screen, how
/// opaque, whether the pointer may hit it and what clips it.
struct WidgetNode {
    GameObject* object = nullptr;
    RectTransform* rectTransform = nullptr;
    /// The first enabled graphic of the object, if any.
    Graphic* graphic = nullptr;
    /// The object's rectangle in its own space (canvas units, the pivot at the origin).
    Rect rect;
    /// Own space to canvas units.
    Affine2 toCanvas;
    /// Product of the group alphas at and above the object.
    float alpha = 1;
    bool blocksRaycasts = true;
    /// When set, drawing and hits are limited to `clip` (screen pixels, origin lower-left).
    bool clipped = false;
    Rect clip;

    /// Canvas-to-screen mapping of the walk.
    float scale = 1;
    Vector2 offset;
    float screenWidth = 0, screenHeight = 0;

    /// Appends a command covering `local` (a rectangle in the object's space) in draw-list
    /// pixels, rotation, mirroring and clip set; null (nothing added) when it would not show.
    DrawCommand* Emit(const Rect& local, DrawList& list) const;
    /// The screen box (pixels, origin lower-left) around `local`.
    Rect ScreenBox(const Rect& local) const;
    /// Whether the screen point lies inside the object's rectangle and its clip.
    bool Contains(Vector2 screenPoint) const;
    /// The draw-list font size for a size given in canvas units.
    float PixelSize(float canvasUnits) const;
};

namespace detail {

template <class Visit>
void WalkWidget(GameObject& object, const WidgetNode& parent, bool isRoot, Visit& visit) {
    if (!object.activeInHierarchy() || object.isDestroyed()) return;
    WidgetNode node;
    node.object = &object;
    node.scale = parent.scale;
    node.offset = parent.offset;
    node.screenWidth = parent.screenWidth;
    node.screenHeight = parent.screenHeight;
    node.clipped = parent.clipped;
    node.clip = parent.clip;
    const CanvasGroup* group = nullptr;
    for (const auto& c : object.components()) {
        Component* comp = c.get();
        if (!node.rectTransform)
            if (auto* rt = GameObject::As<RectTransform>(comp)) {
                node.rectTransform = rt;
                continue;
            }
        if (!comp->enabled()) continue;
        if (!node.graphic)
            if (auto* g = GameObject::As<Graphic>(comp)) {
                node.graphic = g;
                continue;
            }
        if (!group) group = GameObject::As<CanvasGroup>(comp);
    }
    const Transform& t = object.transform();
    if (isRoot) {
        node.toCanvas = Affine2::Translation({Canvas::kReferenceWidth / 2, Canvas::kReferenceHeight / 2});
        node.rect = Canvas::ReferenceRect();
    } else {
        const Vector3 local = t.localPosition();
        const Vector3 scale = t.localScale();
        node.toCanvas = parent.toCanvas * Affine2::TRS(local.xy(), t.localRotation(), scale.xy());
        if (node.rectTransform) {
            node.rect = node.rectTransform->rect();
        } else {
            node.rect = parent.rect;
            node.rect.x -= local.x;
            node.rect.y -= local.y;
        }
    }
    node.alpha = parent.alpha * (group ? group->alpha() : 1.0f);
    node.blocksRaycasts = parent.blocksRaycasts && (!group || group->blocksRaycasts());
    if (!visit(static_cast<const WidgetNode&>(node))) return;
    if (node.rectTransform && node.rectTransform->clipsChildren()) {
        const Rect box = node.ScreenBox(node.rect);
        node.clip = node.clipped ? node.clip.Intersect(box) : box;
        node.clipped = true;
    }
    for (size_t i = 0; i < object.childCount(); ++i) WalkWidget(*object.GetChild(i), node, false, visit);
}

WidgetNode RootNode();

}  // namespace detail

/// Visits the canvas and its active widgets in hierarchy order (parents before children).
/// `visit(const WidgetNode&)` returns whether to go on into the node's children.
template <class Visit>
void WalkCanvas(Canvas& canvas, Visit&& visit) {
    detail::WalkWidget(*canvas.gameObject(), detail::RootNode(), true, visit);
}

}  // namespace engine
