#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeasurer.h"

namespace engine {

namespace {

struct UiState {
    std::vector<Canvas*> canvases;  // enabled, in enable order
    std::vector<Canvas*> sorted;    // draw order
    std::vector<Canvas*> previous;  // the draw order before the current one was worked out
    std::uint32_t stamp = 1;        // bumped by every ordering; a graphic's depth is of one stamp
};

UiState& S() {
    static UiState s;
    return s;
}

// Camera canvases before overlays; then lower sorting order; camera canvases farther away
// first; ties keep their order.
bool DrawsBefore(const Canvas* a, const Canvas* b) {
    const bool ao = a->drawingCamera() == nullptr, bo = b->drawingCamera() == nullptr;
    if (ao != bo) return !ao;
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
    if (!ao) {
        const float da = a->rootCanvas()->planeDistance(), db = b->rootCanvas()->planeDistance();
        if (da != db) return da > db;
    }
    return false;
}

}  // namespace

// The walk over the canvases' trees (a friend of Canvas and Graphic).
class UiWalker {
public:
    static void Walk(const GameObject* go, Canvas* target, CanvasGroup::State state, std::vector<Canvas*>& sorted) {
        if (!go->activeInHierarchy()) return;
        // One pass over the components (the first is always the transform): the canvas, the
        // groups (which apply to this object's graphics whatever their order) and the graphics.
        constexpr std::size_t kLocal = 8;
        Graphic* local[kLocal];
        std::size_t graphics = 0;
        bool more = false;
        const auto& components = go->components();
        for (std::size_t i = 1; i < components.size(); ++i) {
            Component* c = components[i].get();
            if (!c->IsAlive()) continue;
            if (auto* g = dynamic_cast<Graphic*>(c)) {
                if (!g->enabled() || !g->rectTransform()) continue;
                if (graphics < kLocal)
                    local[graphics++] = g;
                else
                    more = true;
            } else if (auto* group = dynamic_cast<const CanvasGroup*>(c)) {
                if (group->enabled()) state = group->Apply(state);
            } else if (auto* own = dynamic_cast<Canvas*>(c); own && own != target) {
                if (!own->enabled()) return;  // a disabled canvas hides its subtree
                if (own->overrideSorting()) {
                    target = own;
                    Begin(own, sorted);
                }
            }
        }
        for (std::size_t i = 0; i < graphics; ++i) Add(target, local[i], state);
        if (more) {
            // Objects with this many graphics are odd but allowed: the rest in component order.
            std::size_t seen = 0;
            for (std::size_t i = 1; i < components.size(); ++i) {
                auto* g = dynamic_cast<Graphic*>(components[i].get());
                if (!g || !g->IsAlive() || !g->enabled() || !g->rectTransform()) continue;
                if (++seen > kLocal) Add(target, g, state);
            }
        }
        for (int i = 0; i < go->childCount(); ++i) Walk(go->child(i), target, state, sorted);
    }

    static void Add(Canvas* target, Graphic* g, const CanvasGroup::State& state) {
        SetDepth(g, static_cast<int>(target->mEntries.size()));
        target->mEntries.push_back({g, state});
    }

    static void Begin(Canvas* c, std::vector<Canvas*>& sorted) {
        c->mEntries.clear();
        sorted.push_back(c);
    }

    static void Order() {
        UiState& s = S();
        ++s.stamp;
        // The entries of the last order may name graphics destroyed since: they are only
        // dropped here, never read.
        s.previous.swap(s.sorted);
        s.sorted.clear();
        for (Canvas* c : s.canvases) {
            if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
            c->UpdateRootPlacement();
            Begin(c, s.sorted);
            Walk(c->gameObject(), c, CanvasGroup::State{}, s.sorted);
        }
        // Insertion sort: stable, and no allocation for the handful of canvases there are.
        for (std::size_t i = 1; i < s.sorted.size(); ++i) {
            Canvas* c = s.sorted[i];
            std::size_t j = i;
            while (j > 0 && DrawsBefore(c, s.sorted[j - 1])) {
                s.sorted[j] = s.sorted[j - 1];
                --j;
            }
            s.sorted[j] = c;
        }
        for (std::size_t i = 0; i < s.sorted.size(); ++i) s.sorted[i]->mRenderOrder = static_cast<int>(i);
        // Canvases that no longer draw on their own let go of their lists.
        for (Canvas* c : s.previous)
            if (std::find(s.sorted.begin(), s.sorted.end(), c) == s.sorted.end()) Forget(c);
        s.previous.clear();
    }

    // Each placement is keyed on what it was made from: nothing is done when nothing changed.
    static void PlaceRoots() {
        for (Canvas* c : S().canvases)
            if (c->isActiveAndEnabled() && c->isRootCanvas()) c->UpdateRootPlacement();
    }

    static void Fill() {
        for (Canvas* c : S().sorted) {
            c->mDrawList.Clear();
            for (const auto& e : c->mEntries) e.graphic->PopulateDrawList(c->mDrawList, e.state.alpha);
        }
    }

    static void SetDepth(Graphic* g, int depth) {
        g->mDepth = depth;
        g->mDepthStamp = S().stamp;
    }
    static void Forget(Canvas* c) {
        c->mEntries.clear();
        c->mDrawList.Clear();
        c->mRenderOrder = -1;
    }
};

void UiSystem::UpdateOrder() { UiWalker::Order(); }

void UiSystem::PlaceRootCanvases() { UiWalker::PlaceRoots(); }

void UiSystem::Layout() {
    UiWalker::Order();
    UiWalker::Fill();
}

const std::vector<Canvas*>& UiSystem::canvasesInDrawOrder() { return S().sorted; }
const std::vector<Canvas*>& UiSystem::canvases() { return S().canvases; }

std::uint32_t UiSystem::orderStamp() { return S().stamp; }

void UiSystem::RegisterCanvas(Canvas* canvas) {
    auto& v = S().canvases;
    if (std::find(v.begin(), v.end(), canvas) == v.end()) v.push_back(canvas);
}

void UiSystem::UnregisterCanvas(Canvas* canvas) {
    UiState& s = S();
    s.canvases.erase(std::remove(s.canvases.begin(), s.canvases.end(), canvas), s.canvases.end());
    auto it = std::find(s.sorted.begin(), s.sorted.end(), canvas);
    if (it != s.sorted.end()) {
        UiWalker::Forget(canvas);
        s.sorted.erase(it);
    }
    s.previous.erase(std::remove(s.previous.begin(), s.previous.end(), canvas), s.previous.end());
}

void UiSystem::Reset() {
    UiState& s = S();
    for (Canvas* c : s.sorted) UiWalker::Forget(c);
    s.sorted.clear();
    s.previous.clear();
    s.canvases.clear();
    ++s.stamp;
    EventSystem::current()->Reset();
    TextMeasurer::SetCurrent(nullptr);
}

}  // namespace engine
