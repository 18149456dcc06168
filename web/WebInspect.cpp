/*
 * Builds the JSON snapshot by hand from the live game, reading state without changing it. One pass
 * over the live components fills two separate lists, windows and buttons, which are joined into
 * the object afterwards. Names and texts go through AppendJsonString, while numbers are written
 * directly.
 */
#include "web/WebInspect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/core/JsonText.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "game/flow/GameManager.h"
#include "game/rules/Const.h"
#include "game/ui/frame/PUiBase.h"
#include "game/ui/frame/PUiCam.h"
#include "game/ui/frame/UiMsg.h"

namespace loglark_web {

namespace {

using namespace engine;
using namespace loglark;

void Number(std::string& out, double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    out += text;
}

void RectOf(std::string& out, const Rect& r) {
    out += '[';
    Number(out, r.x);
    out += ',';
    Number(out, r.y);
    out += ',';
    Number(out, r.width);
    out += ',';
    Number(out, r.height);
    out += ']';
}

}  // namespace

std::string InspectJson() {
    std::string out = "{\"state\":";
    const GameManager* gm = GameManager::Instance.get();
    // Without a game manager the state is an empty string, so the key is present either way.
    AppendJsonString(out, gm ? StateName(gm->GetState()) : "");
    out += ",\"frame\":" + std::to_string(Time::frameCount());
    out += ",\"timeScale\":";
    Number(out, Time::timeScale());

    std::string windows, buttons;
    // Without the windows' camera no button can be placed on the screen, so the button list stays
    // empty while windows are still listed.
    const Camera* cam = PUiCam::ins ? PUiCam::ins->cam.get() : nullptr;
    for (Component* c : World::liveComponents()) {
        if (!c || !c->gameObject()->activeInHierarchy()) continue;
        if (auto* w = dynamic_cast<PUiBase*>(c); w && w->isBroughtIn()) {
            if (!windows.empty()) windows += ',';
            AppendJsonString(windows, w->gameObject()->name());
        }
        auto* b = dynamic_cast<Button*>(c);
        if (!b || !b->interactable() || !cam) continue;
        auto* rt = dynamic_cast<RectTransform*>(b->transform());
        if (!rt) continue;
        const auto corners = rt->GetWorldCorners();
        // Two opposite corners are enough for an upright rectangle. Taking the minimum and the
        // absolute difference keeps the size positive when the corners come out swapped: (300,
        // 100) and (200, 160) give x 200, y 100, width 100, height 60.
        const Vector3 lo = cam->WorldToScreenPoint(corners[0]), hi = cam->WorldToScreenPoint(corners[2]);
        const Rect r{std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y)};
        // A button with no window above it is still listed, with an empty window name.
        const PUiBase* window = b->GetComponentInParent<PUiBase>();
        if (!buttons.empty()) buttons += ',';
        buttons += "{\"name\":";
        AppendJsonString(buttons, b->gameObject()->name());
        buttons += ",\"window\":";
        AppendJsonString(buttons, window ? window->gameObject()->name() : "");
        buttons += ",\"rect\":";
        RectOf(buttons, r);
        buttons += '}';
    }
    out += ",\"windows\":[" + windows + "]";

    out += ",\"message\":";
    const UiMsg* box = UiMsg::ins.get();
    // The box can exist while hidden, so its text counts only when it is active and has its label.
    AppendJsonString(out, box && box->gameObject()->activeInHierarchy() && box->lbAsk ? box->lbAsk->text() : "");
    out += ",\"coins\":" + std::to_string(PlayerPrefs::GetInt(Const::Key_PPK_COINS, 0));
    out += ",\"screen\":[" + std::to_string(Screen::width()) + "," + std::to_string(Screen::height()) + "]";
    out += ",\"safe\":";
    RectOf(out, SafeArea::rect());
    out += ",\"buttons\":[" + buttons + "]}";
    return out;
}

}  // namespace loglark_web
