/*
 * Drives the preferences store through its static interface: typed values, defaults, deletion,
 * transactions and listener events. The store is shared by the whole process, so each test opens
 * its own, on disk or in memory, before it sets anything. Durability is checked by closing and
 * reopening the same folder, since a read without that could be answered from memory. Transactions
 * are checked from both sides: what reads see while one is open, and what remains once it is
 * committed, dropped or cut off by its store closing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/support/EngineFixture.h"

using engine::PlayerPrefs;
using engine::PrefsError;

namespace {

class PlayerPrefsTest : public prefs_test::TempFolderTest {};

// What the store holds under a few keys, typed: "i:1", "f:2.5", "s:x", or absent.
using Snapshot = std::map<std::string, std::string>;

// Finds each value's type by reading it with a default that the tests never store: a getter of the
// wrong type gives that default back. A stored text "\x01" or float -7.25 would therefore be
// misread as an int. Absent keys are left out of the map, so comparing two snapshots also compares
// which keys exist.
Snapshot Take(const std::vector<std::string>& keys) {
    Snapshot out;
    for (const auto& key : keys) {
        if (!PlayerPrefs::HasKey(key)) continue;
        // GetInt has to be the last resort. It also answers for whole floats and for texts such as
        // "12", and asking it for a text like "x" would add a notice.
        if (const std::string s = PlayerPrefs::GetString(key, "\x01"); s != "\x01")
            out[key] = "s:" + s;
        else if (const float f = PlayerPrefs::GetFloat(key, -7.25f); f != -7.25f)
            out[key] = "f:" + std::to_string(f);
        else
            out[key] = "i:" + std::to_string(PlayerPrefs::GetInt(key));
    }
    return out;
}

TEST_F(PlayerPrefsTest, ValuesSurviveReopeningWithTheirTypes) {
    // Two levels of folder that nothing in this test has created.
    PlayerPrefs::Open(folder / "nested" / "deeper");
    EXPECT_TRUE(PlayerPrefs::isPersistent());
    EXPECT_TRUE(PlayerPrefs::SetInt("102HOB3EX_COINS", 1234));
    EXPECT_TRUE(PlayerPrefs::SetInt("min", std::numeric_limits<int>::min()));
    EXPECT_TRUE(PlayerPrefs::SetFloat("dl2ai2o2909daBgm", 0.35f));
    // The smallest positive float, which rounding or flushing to zero on the way to disk would
    // lose.
    EXPECT_TRUE(PlayerPrefs::SetFloat("tiny", std::numeric_limits<float>::denorm_min()));
    EXPECT_TRUE(PlayerPrefs::SetFloat("negzero", -0.0f));
    // A text made of digits has to stay a text: this one is far outside the range of an int.
    EXPECT_TRUE(PlayerPrefs::SetString("102389fckw0", "-9223372036854775808"));
    EXPECT_TRUE(PlayerPrefs::SetString("empty", ""));
    // The length is passed because a plain C string would end at the zero byte and store only "a".
    EXPECT_TRUE(PlayerPrefs::SetString("nul", std::string("a\0b", 3)));
    EXPECT_TRUE(PlayerPrefs::SetString("utf8", "\xea\xb0\x80 \xe0\xb8\x81"));
    EXPECT_TRUE(PlayerPrefs::SetInt("overwritten", 1));
    EXPECT_TRUE(PlayerPrefs::SetString("overwritten", "now text"));
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();

    PlayerPrefs::Open(folder / "nested" / "deeper");
    EXPECT_EQ(PlayerPrefs::GetInt("102HOB3EX_COINS"), 1234);
    EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetFloat("dl2ai2o2909daBgm"), 0.35f);
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    // -0.0f compares equal to 0.0f, so only the sign bit shows that it survived. The default 1.0f
    // has that bit clear, so a lost key fails as well.
    EXPECT_TRUE(std::signbit(PlayerPrefs::GetFloat("negzero", 1.0f)));
    EXPECT_EQ(PlayerPrefs::GetString("102389fckw0"), "-9223372036854775808");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    // The default differs from the stored value, which tells an empty text from an absent key.
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
    EXPECT_EQ(PlayerPrefs::GetString("nul"), std::string("a\0b", 3));
    EXPECT_EQ(PlayerPrefs::GetString("utf8"), "\xea\xb0\x80 \xe0\xb8\x81");
    EXPECT_EQ(PlayerPrefs::GetString("overwritten"), "now text");
    EXPECT_EQ(PlayerPrefs::GetInt("overwritten", -1), -1);
    // A text that holds no whole number, read as one: the default, and the player is told.
    ASSERT_EQ(PlayerPrefs::notices().size(), 1u);
    EXPECT_EQ(PlayerPrefs::notices()[0].key, "overwritten");
}

// Conversion goes one way only, towards int. The float 3.0 reads as 3 and the text "12" as 12,
// while 2.5 gives the default because nothing is rounded; an int is never handed out as a float or
// a text.
TEST_F(PlayerPrefsTest, ReadingAsAnotherTypeGivesTheDefaultUnlessAWholeNumberIsThere) {
    PlayerPrefs::OpenInMemory();
    PlayerPrefs::SetInt("i", 7);
    PlayerPrefs::SetFloat("f", 2.5f);
    PlayerPrefs::SetFloat("g", 3.0f);
    PlayerPrefs::SetString("s", "12");
    EXPECT_EQ(PlayerPrefs::GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("g", -1), 3);
    EXPECT_EQ(PlayerPrefs::GetString("f", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("s", -1), 12);
    EXPECT_EQ(PlayerPrefs::GetFloat("s", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("absent"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("absent"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("absent"), "");
    EXPECT_EQ(PlayerPrefs::GetInt("absent", 42), 42);
}

TEST_F(PlayerPrefsTest, KeysAndValuesThatLookLikeSqlAreStoredVerbatim) {
    // Among them are a text shaped like a bound parameter, the empty key, and the name of the
    // table itself.
    const std::vector<std::string> keys = {
        "it's", "\"quoted\"", "'); DROP TABLE prefs; --", "a%b_c", "?1", "key\nwith\nlines", "", "prefs",
    };
    PlayerPrefs::Open(folder);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        ASSERT_TRUE(PlayerPrefs::SetInt(keys[i], static_cast<int>(i) + 1));
        // A second entry under a related key, so that both the key and the value carry quotes.
        ASSERT_TRUE(PlayerPrefs::SetString(keys[i] + "#text", keys[i] + "' OR '1'='1"));
    }
    PlayerPrefs::Close();
    PlayerPrefs::Open(folder);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(PlayerPrefs::GetInt(keys[i]), static_cast<int>(i) + 1) << keys[i];
        EXPECT_EQ(PlayerPrefs::GetString(keys[i] + "#text"), keys[i] + "' OR '1'='1");
    }
    // "a%b_c" is stored. Taken as a LIKE pattern, "a_b_c" would match it, since _ stands for any
    // one character, the % included.
    EXPECT_FALSE(PlayerPrefs::HasKey("a_b_c"));  // no pattern matching on keys
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllAreDurable) {
    PlayerPrefs::Open(folder);
    PlayerPrefs::SetInt("keep", 1);
    PlayerPrefs::SetInt("drop", 2);
    EXPECT_TRUE(PlayerPrefs::DeleteKey("drop"));
    // Deleting a key that does not exist counts as success.
    EXPECT_TRUE(PlayerPrefs::DeleteKey("never-there"));
    EXPECT_FALSE(PlayerPrefs::HasKey("drop"));
    PlayerPrefs::Close();
    PlayerPrefs::Open(folder);
    EXPECT_TRUE(PlayerPrefs::HasKey("keep"));
    EXPECT_FALSE(PlayerPrefs::HasKey("drop"));

    EXPECT_TRUE(PlayerPrefs::DeleteAll());
    EXPECT_FALSE(PlayerPrefs::HasKey("keep"));
    // Set after DeleteAll, this has to outlive the reopening while "keep" stays gone: the deletion
    // covers what came before it and nothing later.
    PlayerPrefs::SetInt("after", 3);
    PlayerPrefs::Close();
    PlayerPrefs::Open(folder);
    EXPECT_FALSE(PlayerPrefs::HasKey("keep"));
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 3);
}

TEST_F(PlayerPrefsTest, NanIsRefusedAndChangesNothing) {
    PlayerPrefs::Open(folder);
    PlayerPrefs::SetFloat("volume", 0.5f);
    // A NaN is refused with an exception, not with false, which is how a set reports a failed
    // write.
    EXPECT_THROW(PlayerPrefs::SetFloat("volume", std::numeric_limits<float>::quiet_NaN()), PrefsError);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
    // The refused value is not waiting to be written either. Infinity, by contrast, is an ordinary
    // value.
    EXPECT_EQ(PlayerPrefs::unsavedCount(), 0u);
    EXPECT_TRUE(PlayerPrefs::SetFloat("inf", std::numeric_limits<float>::infinity()));
    PlayerPrefs::Close();
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::GetFloat("inf"), std::numeric_limits<float>::infinity());
}

TEST_F(PlayerPrefsTest, ATransactionCommitsAllOrDropsAllInMemoryAndOnDisk) {
    const std::vector<std::string> keys = {"a", "b", "c", "d"};
    // "d" is absent at the start, so undoing a case that sets it means removing it. Floats go
    // through std::to_string here as in Take, which makes 2.5 "2.500000" on both sides.
    const Snapshot initial = {{"a", "i:1"}, {"b", "s:x"}, {"c", "f:" + std::to_string(2.5f)}};
    struct Case {
        const char* name;
        std::function<void()> changes;
        Snapshot after;
    };
    const std::vector<Case> cases = {
        {"change and add",
         [] {
             PlayerPrefs::SetInt("a", 5);
             PlayerPrefs::SetString("d", "new");
         },
         {{"a", "i:5"}, {"b", "s:x"}, {"c", "f:" + std::to_string(2.5f)}, {"d", "s:new"}}},
        {"delete one",
         [] {
             PlayerPrefs::DeleteKey("b");
             PlayerPrefs::SetFloat("c", 9.0f);
         },
         {{"a", "i:1"}, {"c", "f:" + std::to_string(9.0f)}}},
        {"delete all, then set",
         [] {
             PlayerPrefs::DeleteAll();
             PlayerPrefs::SetInt("a", 7);
         },
         {{"a", "i:7"}}},
        {"set, delete all, set",
         [] {
             // Both of these vanish in the DeleteAll that follows, so only d = 1 is left. An undo
             // still has to bring back a, b and c as they were before the transaction.
             PlayerPrefs::SetInt("a", 3);
             PlayerPrefs::SetString("d", "y");
             PlayerPrefs::DeleteAll();
             PlayerPrefs::SetInt("d", 1);
         },
         {{"d", "i:1"}}},
        {"one key changed many times",
         [] {
             // Four changes to one key: undoing them has to lead back to 1, the value before the
             // transaction, and not to a step between.
             PlayerPrefs::SetInt("a", 2);
             PlayerPrefs::SetString("a", "t");
             PlayerPrefs::DeleteKey("a");
             PlayerPrefs::SetFloat("a", 1.5f);
         },
         {{"a", "f:" + std::to_string(1.5f)}, {"b", "s:x"}, {"c", "f:" + std::to_string(2.5f)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder. The store is closed at the end of every pass, so
        // no open file is removed here.
        std::filesystem::remove_all(folder);
        PlayerPrefs::Open(folder);
        PlayerPrefs::SetInt("a", 1);
        PlayerPrefs::SetString("b", "x");
        PlayerPrefs::SetFloat("c", 2.5f);
        ASSERT_EQ(Take(keys), initial);

        {
            // Never committed, so its destructor at the end of the block undoes the changes.
            PlayerPrefs::Transaction t;
            c.changes();
            EXPECT_EQ(Take(keys), c.after) << "reads inside see the changes";
            EXPECT_TRUE(PlayerPrefs::Save()) << "a safe point inside writes none of them";
        }
        EXPECT_EQ(Take(keys), initial) << "dropped without Commit";
        EXPECT_EQ(PlayerPrefs::unsavedCount(), 0u);
        // Reopening compares the file too, as memory could be right while the disk is not.
        PlayerPrefs::Close();
        PlayerPrefs::Open(folder);
        EXPECT_EQ(Take(keys), initial) << "nothing of it reached the file";

        {
            PlayerPrefs::Transaction t;
            c.changes();
            EXPECT_TRUE(t.Commit());
            EXPECT_FALSE(t.isOpen());
        }
        EXPECT_EQ(Take(keys), c.after);
        PlayerPrefs::Close();
        PlayerPrefs::Open(folder);
        EXPECT_EQ(Take(keys), c.after);
        PlayerPrefs::Close();
    }
}

TEST_F(PlayerPrefsTest, AnExceptionInsideATransactionUndoesIt) {
    PlayerPrefs::OpenInMemory();
    PlayerPrefs::SetInt("coins", 100);
    try {
        // The exception destroys t before the handler runs, so the reads after the try block
        // already see the store restored: coins back from 40 to 100.
        PlayerPrefs::Transaction t;
        PlayerPrefs::SetInt("coins", 40);
        PlayerPrefs::SetInt("1022chd5", 1);
        PlayerPrefs::SetFloat("volume", std::numeric_limits<float>::quiet_NaN());  // throws
        t.Commit();
        FAIL() << "NaN was stored";
    } catch (const PrefsError&) {
    }
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 100);
    EXPECT_FALSE(PlayerPrefs::HasKey("1022chd5"));
    // The store is usable for the next one.
    PlayerPrefs::Transaction again;
    PlayerPrefs::SetInt("coins", 90);
    EXPECT_TRUE(again.Commit());
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 90);
}

TEST_F(PlayerPrefsTest, TransactionsAreHardToMisuse) {
    PlayerPrefs::Open(folder);
    PlayerPrefs::SetInt("coins", 10);

    {
        PlayerPrefs::Transaction outer;
        PlayerPrefs::SetInt("coins", 11);
        {
            PlayerPrefs::Transaction inner;
            // The refusal leaves both transactions open, and they can still be committed in the
            // right order, inner first.
            EXPECT_THROW(outer.Commit(), PrefsError) << "committed under an open inner one";
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_TRUE(outer.isOpen());
        EXPECT_TRUE(outer.Commit());
        EXPECT_THROW(outer.Commit(), PrefsError) << "committed twice";
    }
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 11);

    // Closing the store under a transaction drops it, with a warning; the transaction is over.
    {
        loglark_test::LogCapture log;
        // Held by pointer so that the test can choose when it ends: after its store has closed and
        // another transaction has begun.
        auto old = std::make_unique<PlayerPrefs::Transaction>();
        PlayerPrefs::SetInt("coins", 12);
        PlayerPrefs::Close();
        EXPECT_TRUE(log.Contains("transaction open"));
        EXPECT_FALSE(old->isOpen());
        EXPECT_THROW(old->Commit(), PrefsError);
        PlayerPrefs::Open(folder);
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 11);

        // Not refused: the closed store took the old one along. And the old one ending leaves
        // the new one be.
        PlayerPrefs::Transaction current;
        PlayerPrefs::SetInt("coins", 13);
        // The destructor of the old transaction runs while the new one is open. If it undid
        // anything, coins would fall from 13 to 11.
        old.reset();
        EXPECT_TRUE(current.isOpen());
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 13);
        EXPECT_TRUE(current.Commit());
    }
    PlayerPrefs::Close();
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 13);
}

TEST_F(PlayerPrefsTest, SaveLeavesEverythingInTheFileItself) {
    PlayerPrefs::Open(folder);
    // New values in each round, 100 with "t0" up to 102 with "t2", so a Save that wrote nothing
    // cannot pass on what an earlier round left.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        PlayerPrefs::SetInt("102HOB3EX_COINS", 100 + i);
        PlayerPrefs::SetString("102389fckw0", "t" + std::to_string(i));
        EXPECT_TRUE(PlayerPrefs::Save());
        EXPECT_EQ(InFileAlone("102HOB3EX_COINS"), std::to_string(100 + i));
        EXPECT_EQ(InFileAlone("102389fckw0"), "t" + std::to_string(i));
    }
    EXPECT_TRUE(PlayerPrefs::Save()) << "nothing new: still true";
    PlayerPrefs::SetInt("late", 1);
    PlayerPrefs::Close();
    EXPECT_EQ(InFileAlone("late"), "1") << "closing is a safe point too";
}

TEST_F(PlayerPrefsTest, AnInnerTransactionJoinsTheOuterOne) {
    PlayerPrefs::Open(folder);
    PlayerPrefs::SetInt("coins", 100);
    std::vector<std::pair<PlayerPrefs::Event, std::size_t>> heard;
    // The listener holds a reference to heard, so it has to be removed before the test returns.
    PlayerPrefs::SetListener([&](PlayerPrefs::Event e, std::size_t depth) { heard.emplace_back(e, depth); });
    {
        PlayerPrefs::Transaction outer;
        PlayerPrefs::SetInt("1022dik5", 4);
        {
            // A reward paid inside the achievement's own transaction.
            PlayerPrefs::Transaction paid;
            PlayerPrefs::SetInt("coins", 60);
            PlayerPrefs::SetInt("1022chd9", 1);
            EXPECT_EQ(PlayerPrefs::transactionDepth(), 2u);
            EXPECT_TRUE(paid.Commit()) << "handed to the outer one";
        }
        {
            PlayerPrefs::Transaction dropped;
            // Changes made on top of uncommitted ones: the undo has to return coins to 60, which
            // the outer transaction holds so far, not to the 100 from before it.
            PlayerPrefs::SetInt("coins", 0);
            PlayerPrefs::DeleteAll();
        }  // undoes only its own changes
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 60);
        EXPECT_EQ(PlayerPrefs::GetInt("1022chd9"), 1);
        EXPECT_FALSE(PlayerPrefs::IsSaved("coins")) << "not before the outer commit";
        // Each event carries the depth of the transaction that ended. Both inner ones ended at 2,
        // and opening a transaction is not reported.
        const std::vector<std::pair<PlayerPrefs::Event, std::size_t>> inner = {{PlayerPrefs::Event::Joined, 2},
                                                                               {PlayerPrefs::Event::Undone, 2}};
        EXPECT_EQ(heard, inner);
        // Emptied so that the count below covers the outer commit alone.
        heard.clear();
        EXPECT_TRUE(outer.Commit());
    }
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, PlayerPrefs::Event::Committed);
    EXPECT_TRUE(PlayerPrefs::IsSaved("coins"));

    // Undone outside, the inner one's committed changes go with it.
    {
        // Locals are destroyed in reverse order, so inner ends first, already committed into
        // outer. Outer then undoes both: coins from 1 to 60, 1022dik5 from 5 to 4.
        PlayerPrefs::Transaction outer;
        PlayerPrefs::SetInt("1022dik5", 5);
        PlayerPrefs::Transaction inner;
        PlayerPrefs::SetInt("coins", 1);
        inner.Commit();
    }
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 60);
    EXPECT_EQ(PlayerPrefs::GetInt("1022dik5"), 4);
    // An outer one ended while an inner one is still open takes it along.
    {
        // Only a pointer lets outer end before inner, against the order in which locals are
        // destroyed.
        auto outer = std::make_unique<PlayerPrefs::Transaction>();
        PlayerPrefs::Transaction inner;
        PlayerPrefs::SetInt("coins", 2);
        outer.reset();
        EXPECT_FALSE(inner.isOpen());
        EXPECT_THROW(inner.Commit(), PrefsError);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 60);
    PlayerPrefs::SetListener(nullptr);
    PlayerPrefs::Close();
    PlayerPrefs::Open(folder);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 60);
    EXPECT_EQ(PlayerPrefs::GetInt("1022chd9"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("1022dik5"), 4);
}

TEST_F(PlayerPrefsTest, ThereIsNothingToTellOfASoundStore) {
    // Asking for notices is allowed before any store has been opened.
    EXPECT_TRUE(PlayerPrefs::TakeNotices().empty()) << "no store";
    PlayerPrefs::Open(folder);
    EXPECT_TRUE(PlayerPrefs::TakeNotices().empty());
    // Opened without a Close in between, so one store takes over from another here.
    PlayerPrefs::OpenInMemory();
    EXPECT_TRUE(PlayerPrefs::TakeNotices().empty());
}

}  // namespace
