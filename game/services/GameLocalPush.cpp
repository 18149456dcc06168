#include "game/services/GameLocalPush.h"

namespace loglark {

GameLocalPush* GameLocalPush::Ready() {
    if (ins) return ins.get();
    GameObject* go = GameObject::Create("GameLocalPush");
    DontDestroyOnLoad(go);
    auto* push = go->AddComponent<GameLocalPush>();
    ins = push;
    return push;
}

void GameLocalPush::Start_LocalPush_Schedule() {}

void GameLocalPush::RegistLocalPush_PresentFreeCoin() {}

void GameLocalPush::OnDestroy() {
    if (ins == this) ins = nullptr;
}

}  // namespace loglark
