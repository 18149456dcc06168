/*
 * Builds one ordered list of jobs that prepare the looks, then either queues it on LookCache or
 * runs it at once. Jobs is the single source of that order for both Start and MakeAll, so a change
 * there reaches both. Start adds the whole list before it starts the worker, which takes jobs from
 * the front.
 */
#include "content/world/LookAhead.h"

#include <functional>
#include <vector>

#include "content/characters/CharacterLook.h"
#include "content/items/LanternLook.h"
#include "content/world/BackdropLook.h"
#include "content/world/BranchLook.h"
#include "content/world/CoinLook.h"
#include "content/world/EffectLook.h"
#include "content/world/LookCache.h"
#include "content/world/TrunkLook.h"
#include "content/world/WorldMetrics.h"

namespace loglark_content {

namespace {

std::vector<std::function<void()>> Jobs(int firstCharacter, int firstLantern) {
    std::vector<std::function<void()>> jobs;
    auto map = [&jobs](int c) {
        jobs.emplace_back([c] { TrunkLook::Prepare(c); });
        jobs.emplace_back([c] { BranchLook::Prepare(c); });
        jobs.emplace_back([c] { BackdropLook::Prepare(c); });
    };
    map(1);
    jobs.emplace_back([] { CoinLook::Prepare(); });
    // An id out of range brings nothing forward and the loops below queue the full set. With id 3
    // out of 5, the characters come in the order 3, 1, 2, 4, 5, none of them twice.
    const bool character = firstCharacter >= 1 && firstCharacter <= CharacterLook::Count();
    const bool lantern = firstLantern >= 1 && firstLantern <= LanternLook::Count();
    if (character) jobs.emplace_back([firstCharacter] { CharacterLook::Prepare(firstCharacter); });
    if (lantern) jobs.emplace_back([firstLantern] { LanternLook::Prepare(firstLantern); });
    jobs.emplace_back([] { EffectLook::Prepare(); });
    for (int c = 2; c <= WorldMetrics::kConceptCount; ++c) map(c);
    for (int id = 1; id <= CharacterLook::Count(); ++id)
        if (!character || id != firstCharacter) jobs.emplace_back([id] { CharacterLook::Prepare(id); });
    for (int id = 1; id <= LanternLook::Count(); ++id)
        if (!lantern || id != firstLantern) jobs.emplace_back([id] { LanternLook::Prepare(id); });
    return jobs;
}

}  // namespace

void LookAhead::Start(int firstCharacter, int firstLantern) {
    for (auto& job : Jobs(firstCharacter, firstLantern))
        LookCache::AddAhead([job = std::move(job)] {
            // Asked when the job runs, not when it is queued, so a stop request also reaches jobs
            // already in the list.
            if (!LookCache::stopping()) job();
        });
    LookCache::StartAhead();
}

void LookAhead::MakeAll() {
    for (auto& job : Jobs(1, 1)) job();
}

}  // namespace loglark_content
