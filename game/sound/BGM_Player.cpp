/*
 * Plays the scene's tune, looping, if a SoundManager exists by then.
 */
#include "game/sound/BGM_Player.h"

#include "game/sound/SoundManager.h"

namespace loglark {

void BGM_Player::Start() {
    if (SoundManager::Instance) SoundManager::Instance->PlayMusic(shopBGM, true);
}

}  // namespace loglark
