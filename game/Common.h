#pragma once
// Every game source sees the engine's names unqualified: game code reads like the design it
// follows (GameObject, Transform, StartCoroutine ...).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"

namespace loglark {
using namespace engine;
}  // namespace loglark
