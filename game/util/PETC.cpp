#include "game/util/PETC.h"

#include "game/util/SingleInstance.h"

namespace loglark {

PETC* PETC::Ready() {
    if (m_ins) return m_ins.get();
    GameObject* go = GameObject::Create("ETC");
    auto* etc = go->AddComponent<PETC>();
    // Set here as well: inside a scene build, Awake comes only when the build ends.
    TakeInstance(etc, m_ins);
    return etc;
}

void PETC::Awake() { TakeInstance(this, m_ins); }

void PETC::OnDestroy() { ReleaseInstance(this, m_ins); }

}  // namespace loglark
