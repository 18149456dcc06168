#include "game/util/PETC.h"

namespace loglark {

PETC* PETC::Ready() {
    if (m_ins) return m_ins.get();
    GameObject* go = GameObject::Create("ETC");
    auto* etc = go->AddComponent<PETC>();
    // Set here as well: inside a scene build, Awake comes only when the build ends.
    m_ins = etc;
    return etc;
}

void PETC::Awake() { m_ins = this; }

void PETC::OnDestroy() {
    if (m_ins == this) m_ins = nullptr;
}

}  // namespace loglark
