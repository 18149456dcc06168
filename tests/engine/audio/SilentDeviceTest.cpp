// The silent device's voices kept in one list: started, stopped and played out in any order,
// every voice stays reachable by its id with its own state, and the list reads in start order.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SilentAudioDevice.h"

namespace {

using namespace engine;

std::shared_ptr<AudioClip> Clip(double seconds) {
    return AudioClip::CreateSilent("clip", 1000, 1, static_cast<std::size_t>(seconds * 1000));
}

TEST(SilentDevice, VoicesStoppedAndEndingInAnyOrderKeepTheirOwnState) {
    SilentAudioDevice device;
    // A model of what should be left: id -> (length, position, looping, paused).
    struct Expect {
        double length, position;
        bool loop, paused;
    };
    std::map<VoiceId, Expect> model;
    const double lengths[] = {0.5, 2.0, 0.25, 3.0, 1.0, 0.75, 2.5, 0.1};
    std::vector<VoiceId> ids;
    for (int i = 0; i < 8; ++i) {
        VoiceStart s;
        s.clip = Clip(lengths[i]);
        s.loop = i % 3 == 0;
        s.paused = i == 4;
        const VoiceId id = device.Start(s);
        ids.push_back(id);
        model[id] = {lengths[i], 0.0, s.loop, s.paused};
    }
    for (std::size_t i = 1; i < ids.size(); ++i) EXPECT_GT(ids[i], ids[i - 1]);
    device.Stop(ids[1]);
    model.erase(ids[1]);
    device.Stop(ids[6]);
    model.erase(ids[6]);
    device.Stop(ids[6]);  // twice does nothing
    device.SetLoop(ids[2], true);
    model[ids[2]].loop = true;

    for (int step = 0; step < 12; ++step) {
        device.Update(0.3);
        for (auto it = model.begin(); it != model.end();) {
            Expect& e = it->second;
            if (!e.paused) e.position += 0.3;
            if (e.position < e.length) {
                ++it;
            } else if (e.loop) {
                e.position = std::fmod(e.position, e.length);
                ++it;
            } else {
                it = model.erase(it);
            }
        }
        SCOPED_TRACE(step);
        std::vector<VoiceId> left;
        for (const auto& [id, e] : model) left.push_back(id);
        std::vector<VoiceId> listed;
        for (const auto& v : device.voices()) listed.push_back(v.id);
        ASSERT_EQ(listed, left) << "the voices left, in start order";
        for (VoiceId id : ids) {
            const auto found = model.find(id);
            ASSERT_EQ(device.IsActive(id), found != model.end()) << id;
            if (found == model.end()) continue;
            EXPECT_NEAR(device.Position(id), found->second.position, 1e-9) << id;
            EXPECT_EQ(device.IsPlaying(id), !found->second.paused) << id;
        }
    }
    EXPECT_FALSE(device.IsActive(kNoVoice));
    EXPECT_EQ(device.startedCount(), 8);
}

}  // namespace
