#pragma once
// How PAnimUiBlink puts its group at the start alpha when it plays: never, on the first play
// only (later plays go on from the current alpha), or on every play.

namespace loglark {

enum class eStartValueApplyType { Not = 0, Once = 1, Loop = 2 };

}  // namespace loglark
