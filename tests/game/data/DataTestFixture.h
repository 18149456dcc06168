#pragma once
// A fixture for the data tests: an empty world, empty tables, an in-memory preference store and
// English as the device language. Charts and language files are registered as text resources.

#include <optional>
#include <string>

#include "engine/core/Resources.h"
#include "engine/platform/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/data/Chart_Reader.h"
#include "tests/support/EngineFixture.h"

namespace loglark_test {

class DataTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Only registered texts: the shipped files must not leak into a fixture.
        mDataDir = engine::Resources::dataDir();
        engine::Resources::SetDataDir("/nonexistent/loglark-test-data");
        loglark::Chart_Reader::ClearAll();
        engine::PlayerPrefs::OpenInMemory();
        engine::Device::SetLanguageOverride(engine::SystemLanguage::English);
    }
    void TearDown() override {
        loglark::Chart_Reader::ClearAll();
        engine::Device::SetLanguageOverride(std::nullopt);
        engine::PlayerPrefs::Close();
        engine::Resources::SetDataDir(mDataDir);
        EngineTest::TearDown();
    }

    static void Text(const std::string& path, const std::string& text) { engine::Resources::RegisterText(path, text); }

private:
    std::string mDataDir;
};

}  // namespace loglark_test
