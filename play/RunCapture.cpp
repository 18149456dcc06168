#include "play/RunCapture.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/platform/WallClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "game/data/Chart_Achievements.h"
#include "game/data/Chart_Character.h"
#include "game/data/Chart_Item.h"
#include "game/flow/GameManager.h"
#include "game/progress/AchievementsManager.h"
#include "game/progress/CoinManager.h"
#include "game/rules/Const.h"
#include "game/services/PGameAds.h"
#include "play/ReplayRecorder.h"

namespace loglark_play {

using engine::PlayerPrefs;
using loglark::Const;

RunCapture::RunCapture(ReplayHeader base, std::string scene) : mBase(std::move(base)), mScene(std::move(scene)) {}

RunStart RunCapture::TakeStart() {
    RunStart s;
    s.randomState = engine::Random::Rules().state();
    s.randomIncrement = engine::Random::Rules().increment();
    s.grabBranch = loglark::GameManager::mLastIndexForGrabBranch;
    s.preloaded = loglark::GameManager::mPreLoadingCount > 0;
    auto keepInt = [&s](const std::string& key, std::int64_t value, bool held) {
        const auto rule = StartRuleFor(key);
        if (!rule || rule->text || !(held || PlayerPrefs::IsSaved(key))) return;
        s.ints.emplace_back(key, std::clamp(value, rule->min, rule->max));
    };
    auto stored = [&keepInt](const std::string& key) { keepInt(key, PlayerPrefs::GetInt(key, 0), false); };
    // The wallet as it is shown: coins still hidden are revealed after the run, not in it.
    if (loglark::CoinManager::Instance) {
        keepInt(std::string(Const::Key_PPK_COINS), loglark::CoinManager::Instance->DisplayCoin(), true);
    } else {
        stored(std::string(Const::Key_PPK_COINS));
    }
    for (std::string_view key : {Const::Key_CURRENT_CHARACTER_KEY, Const::Key_Current_LightItem, Const::Key_HighScore,
                                 Const::Key_BestMap, Const::Key_AchievementsGained})
        stored(std::string(key));
    for (const auto& row : loglark::Chart_Character::dic()) {
        stored(Const::CharHasKey(row.id));
        stored(Const::CharAdsOpenKey(row.id));
    }
    for (const auto& row : loglark::Chart_Item::dic()) stored(Const::LightItemHasKey(row.id));
    // Progress the achievements hold in memory is written only when one completes.
    if (loglark::AchievementsManager::ins) {
        for (const auto& item : loglark::AchievementsManager::ins->mAchievementItems) {
            keepInt(item->GetValueKey(), item->value, item->value != 0);
            keepInt(item->GetCompleteKey(), item->isComplete ? 1 : 0, item->isComplete);
        }
    } else {
        for (const auto& row : loglark::Chart_Achievements::dic()) {
            stored(Const::AchievementsValueKey(row.id));
            stored(Const::AchievementsCompleteKey(row.id));
        }
    }
    const std::string moment(Const::Key_NextRewardTime);
    // Empty reads as no moment stored, as no stored value at all does.
    if (const std::string text = PlayerPrefs::GetString(moment, ""); !text.empty()) s.texts.emplace_back(moment, text);
    return s;
}

void RunCapture::ApplyStart(const RunStart& start) {
    for (const auto& [key, value] : start.ints) PlayerPrefs::SetInt(key, static_cast<int>(value));
    for (const auto& [key, value] : start.texts) PlayerPrefs::SetString(key, value);
    // The services a session made in its first scene draw from the rules' stream when made:
    // made here first, their draws come before the stream is put in place, as in the session.
    loglark::PGameAds::Ready();
    engine::Random::Rules().SetState(start.randomState, start.randomIncrement);
    loglark::GameManager::mLastIndexForGrabBranch = start.grabBranch;
    loglark::GameManager::mPreLoadingCount = start.preloaded ? 1 : 0;
}

void RunCapture::SceneBuilding(const std::string& name) {
    mCapturing = false;
    if (name != mScene) return;
    using namespace std::chrono;
    mHeader = mBase;
    mHeader.scene = mScene;
    const auto now = floor<seconds>(engine::WallClock::Now());
    mHeader.clock = now.time_since_epoch().count();
    mHeader.utcOffset = static_cast<int>(engine::WallClock::UtcOffset().count());
    mHeader.width = engine::Screen::width();
    mHeader.height = engine::Screen::height();
    mHeader.language = engine::Device::systemLanguage();
    mHeader.start = TakeStart();
    mStartFrame = engine::Time::frameCount();
    mKept = mStartFrame;
    mEvents.clear();
    mCapturing = true;
}

void RunCapture::KeepFrame(std::int64_t frame, const std::vector<engine::InputEvent>& events) {
    if (!mCapturing || frame <= mKept) return;
    mKept = frame;
    if (events.empty()) return;
    ReplayRecorder::Playable(events, mPlayable);
    for (const engine::InputEvent& e : mPlayable) {
        mEvents += ReplayFile::EventLine(frame - mStartFrame, e);
        mEvents += '\n';
    }
}

void RunCapture::Pump() {
    // Input has not yet cleared the previous frame's events.
    KeepFrame(engine::Time::frameCount() - 1, engine::Input::frameEvents());
    if (mInner) mInner->Pump();
}

void RunCapture::RunEnded(const loglark::RunSummary& run) {
    if (!mCapturing) return;
    const std::int64_t now = engine::Time::frameCount();
    KeepFrame(now, engine::Input::frameEvents());
    mCapturing = false;
    const std::int64_t frames = now - mStartFrame;
    // Only a run that ended in a death is one a board takes; a longer one no replay plays.
    if (run.death.empty() || frames <= 0 || frames > ReplayFile::kMaxFrames || !mOnRun) return;
    std::string text = ReplayFile::HeaderText(mHeader) + mEvents + ReplayFile::EndLine(frames) + "\n";
    mEvents.clear();
    mOnRun(run, std::move(text));
}

}  // namespace loglark_play
