/*
 * Appends quads to a canvas's list with their corners already in world space, returning each new
 * item so the caller can set the text fields, left at their defaults here.
 */
#include "engine/ui/UiDrawList.h"

namespace engine {

UiDrawItem& UiDrawList::AddQuad(UiDrawKind kind, const Graphic* graphic, const Matrix4x4& toWorld, const Rect& local,
                                const Rect& uv, const Color& color, const Texture* texture) {
    // This reference points into the vector, so the next AddQuad may leave it dangling.
    UiDrawItem& item = mItems.emplace_back();
    item.kind = kind;
    item.graphic = graphic;
    // With w at 1, the matrix's translation applies too.
    const Vector4 corners[4] = {{local.xMin(), local.yMin(), 0, 1},
                                {local.xMin(), local.yMax(), 0, 1},
                                {local.xMax(), local.yMax(), 0, 1},
                                {local.xMax(), local.yMin(), 0, 1}};
    for (int i = 0; i < 4; ++i) item.corners[static_cast<std::size_t>(i)] = Vector3(toWorld * corners[i]);
    item.uv = uv;
    item.color = color;
    item.texture = texture;
    return item;
}

}  // namespace engine
