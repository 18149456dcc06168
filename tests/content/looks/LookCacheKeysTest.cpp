// The look cache finds an entry by its kind and its key as given, without a key of its own
// being built for the lookup: keys are compared as text, kinds apart.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/world/LookCache.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "tests/support/EngineFixture.h"

namespace loglark_content {
namespace {

using namespace engine;

class LookCacheKeysTest : public loglark_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LookCache::Reset();
    }
    void TearDown() override {
        LookCache::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(LookCacheKeysTest, EachKindAndKeyIsMadeOnceAndFoundAgainByTheSameText) {
    int made = 0;
    auto mesh = [&made](const char* name) {
        return [&made, name] {
            ++made;
            return std::make_shared<Mesh>(name);
        };
    };
    // Keys that are prefixes of one another, or that differ in the last letter, are apart.
    const auto a = LookCache::Get<Mesh>("Trunk/0", mesh("a"));
    const auto b = LookCache::Get<Mesh>("Trunk/01", mesh("b"));
    const auto c = LookCache::Get<Mesh>("Trunk/02", mesh("c"));
    const auto d = LookCache::Get<Mesh>("", mesh("d"));
    EXPECT_EQ(made, 4);
    EXPECT_EQ(a->name(), "a");
    EXPECT_EQ(b->name(), "b");
    EXPECT_EQ(c->name(), "c");
    EXPECT_EQ(d->name(), "d");

    // The key is read, not kept: text in a buffer that changes afterwards finds its entry.
    std::string buffer = "Trunk/01";
    EXPECT_EQ(LookCache::Get<Mesh>(buffer, mesh("again")), b);
    buffer = "Trunk/02";
    EXPECT_EQ(LookCache::Get<Mesh>(buffer, mesh("again")), c);
    EXPECT_EQ(LookCache::Get<Mesh>(std::string("Trunk/") + "0", mesh("again")), a);
    EXPECT_EQ(made, 4);

    // The same key of another kind is another entry.
    int materials = 0;
    const std::function<std::shared_ptr<Material>()> material = [&materials] {
        ++materials;
        return Material::Create(ShaderKind::Lit, "Trunk/01");
    };
    const auto m = LookCache::Get<Material>("Trunk/01", material);
    EXPECT_EQ(LookCache::Get<Material>("Trunk/01", material), m);
    EXPECT_EQ(materials, 1);
    EXPECT_TRUE(LookCache::Has<Material>("Trunk/01"));
    EXPECT_FALSE(LookCache::Has<Material>("Trunk/0"));
    EXPECT_TRUE(LookCache::Has<Mesh>("Trunk/0"));
    EXPECT_EQ(LookCache::count(), 5);
}

}  // namespace
}  // namespace loglark_content
