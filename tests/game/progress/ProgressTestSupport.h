// Scaffolding of the progress tests: the frame loop on the headless backend, an in-memory
// preference store, small character and item tables, the wall clock at a known moment, the
// game's trace captured, and a wallet made as a scene would make it.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Resources.h"
#include "engine/platform/WallClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Application.h"
#include "game/data/Chart_Character.h"
#include "game/data/Chart_Item.h"
#include "game/data/Chart_Reader.h"
#include "game/progress/CoinManager.h"
#include "game/progress/ItemManager.h"
#include "game/rules/GameMessage.h"
#include "game/rules/SceneCarry.h"
#include "game/util/GameTrace.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TraceLines.h"

namespace progress_test {

using namespace engine;
using namespace loglark;
using namespace std::chrono;

// 2024-01-31 23:00:00 UTC.
inline const WallClock::time_point kMoment = sys_days{year{2024} / 1 / 31} + hours(23);

class ProgressTest : public loglark_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        mDataDir = Resources::dataDir();
        Resources::SetDataDir("/nonexistent/loglark-test-data");
        Chart_Reader::ClearAll();
        SceneCarry::ResetAll();
        PlayerPrefs::OpenInMemory();
        WallClock::Reset();
        WallClock::Set(kMoment);
        WallClock::SetUtcOffset(hours(9));
        GameTrace::CaptureTo(&trace);
        Application::Init(backend);
    }
    void TearDown() override {
        Application::Shutdown();
        GameTrace::CaptureTo(nullptr);
        WallClock::Reset();
        SceneCarry::ResetAll();
        Chart_Reader::ClearAll();
        PlayerPrefs::Close();
        Resources::SetDataDir(mDataDir);
        EngineTest::TearDown();
    }

    // Tables of the given rows (tab-separated, without the header line).
    static void Characters(const std::string& rows) {
        Resources::RegisterText(Chart_Character::Path, "id\tname_id\tis_free\tcost_type\tgold\tads_count\n" + rows);
        Chart_Character::Clear();
        Chart_Character::Read();
    }
    static void Items(const std::string& rows) {
        Resources::RegisterText(Chart_Item::Path,
                                "id\tname_id\tis_free\tcost_type\tgold\tlight_range\tlight_type\n" + rows);
        Chart_Item::Clear();
        Chart_Item::Read();
    }

    // A wallet placed in the scene with `initialCoins` for a new player.
    static CoinManager* MakeWallet(int initialCoins) {
        BuildScope build;
        auto* wallet = GameObject::Create("CoinManager")->AddComponent<CoinManager>();
        wallet->initialCoins = initialCoins;
        return wallet;
    }

    void Frame() { Application::Step(); }

    // The trace lines of one event, without their frame numbers.
    std::vector<std::string> TraceOf(std::string_view event) const { return loglark_test::TraceLinesOf(trace, event); }

    HeadlessBackend backend;
    std::string trace;

private:
    std::string mDataDir;
};

}  // namespace progress_test
