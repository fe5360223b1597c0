/*
 * Checks how an object pool fills, caps, hands out and takes back its objects. The plain record
 * counts its notifications, which shows what the pool told it, while the component ties its life
 * to a node and so tests handles and destroyed nodes. Both reach their pool through Instance(), so
 * a test first brings the pool to a known state.
 */
#include <fmt/format.h>

#include "framework/architecture/pool.h"
#include "framework_fixture.h"

namespace Tovrin {
namespace {

/// A pooled record that counts how often it was told that it went back.
struct Record : IPoolable {
    int Told = 0;
    void OnRecycled() override { ++Told; }
};

/// A pooled component that parks itself as a card does: the pool's taking it kills the handles held outside.
struct Parked : Component, IPoolable {
    void OnRecycled() override {
        // The hook also runs for an object that a full pool refuses, so the node is parked only
        // when the flag says that it was taken.
        if (IsRecycled) GetNode().Recycle();
    }
};

using PoolsTest = FrameworkTest;

TEST_F(PoolsTest, InitFillsUpToTheCapWithObjectsMarkedAndTold) {
    struct Case {
        int Cached, MaxCount, InitCount, Expected;
    };
    auto& pool = SafeObjectPool<Record>::Instance();
    // A cap of 0 means no limit, hence 20 from Init(0, 20). Init only tops up: 3 cached with a
    // count of 2 stay 3, while 6 cached under a cap of 4 are cut to 4.
    for (const Case& test : {Case{0, 200, 0, 0}, Case{0, 10, 1, 1}, Case{0, 5, 10, 5}, Case{0, 0, 20, 20},
                             Case{3, 10, 2, 3}, Case{6, 4, 0, 4}}) {
        SCOPED_TRACE(fmt::format("{} cached, Init({}, {})", test.Cached, test.MaxCount, test.InitCount));
        // The same pool serves every case, so the leftovers of the one before are drained; lifting
        // the cap lets the cached objects below go in unhindered.
        pool.SetMaxCacheCount(0);
        while (pool.CurCount() > 0) pool.Allocate();
        for (int i = 0; i < test.Cached; ++i) pool.Recycle(std::make_shared<Record>());
        pool.Init(test.MaxCount, test.InitCount);
        ASSERT_EQ(pool.CurCount(), test.Expected);
        for (int i = 0; i < test.Expected; ++i) {
            const auto record = pool.Allocate();
            EXPECT_FALSE(record->IsRecycled);
            EXPECT_EQ(record->Told, 1);
        }
    }
}

TEST_F(PoolsTest, APoolTakesAnObjectOnceAndNothingBeyondItsCap) {
    auto& pool = SafeObjectPool<Record>::Instance();
    pool.Init(2, 0);
    const auto first = std::make_shared<Record>(), second = std::make_shared<Record>(),
               third = std::make_shared<Record>();
    EXPECT_TRUE(pool.Recycle(first));
    EXPECT_FALSE(pool.Recycle(first));
    EXPECT_FALSE(pool.Recycle(nullptr));
    EXPECT_TRUE(pool.Recycle(second));
    EXPECT_FALSE(pool.Recycle(third)) << "the pool is full";
    EXPECT_EQ(pool.CurCount(), 2);
    EXPECT_EQ(first->Told, 1) << "told once, though given twice";
    EXPECT_EQ(third->Told, 1) << "told, though refused";
    EXPECT_FALSE(third->IsRecycled) << "a refused object stays the caller's";

    // The last object in is the first out. Once both are gone the pool is empty and the next
    // Allocate has to call the factory.
    EXPECT_EQ(pool.Allocate(), second);
    EXPECT_EQ(pool.Allocate(), first);
    int made = 0;
    pool.SetFactoryMethod([&] {
        ++made;
        return std::make_shared<Record>();
    });
    const auto fresh = pool.Allocate();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(fresh->Told, 0);

    // Lowering the cap drops the most recently cached.
    pool.SetMaxCacheCount(0);
    // With the limit lifted all three go in; at a cap of 1, third and second are dropped and first
    // remains.
    for (const auto& record : {first, second, third}) pool.Recycle(record);
    pool.SetMaxCacheCount(1);
    EXPECT_EQ(pool.CurCount(), 1);
    EXPECT_EQ(pool.Allocate(), first);
}

TEST_F(PoolsTest, APooledComponentComesBackAliveUnlessItsNodeWasDestroyed) {
    auto& pool = SafeObjectPool<Parked>::Instance();
    const Handle<Parked> held = pool.Allocate();
    // The raw pointer is kept because the recycle below kills the handle, and it is what shows
    // that the same component comes back.
    Parked* parked = held.Get();
    ASSERT_NE(parked, nullptr);
    EXPECT_TRUE(pool.Recycle(held));
    EXPECT_FALSE(held) << "a handle from before the recycle is dead";
    const Handle<Parked> again = pool.Allocate();
    EXPECT_EQ(again.Get(), parked);

    // A parked component whose node goes meanwhile is never handed out again.
    pool.Recycle(again);
    parked->GetNode().Destroy();
    Step();
    int made = 0;
    pool.SetFactoryMethod([&] {
        ++made;
        return Handle<Parked>(&Node::Create("made").Add<Parked>());
    });
    // The one cached entry has lost its node, so Allocate discards it and turns to the factory,
    // which leaves the pool empty.
    EXPECT_TRUE(pool.Allocate());
    EXPECT_EQ(made, 1);
    EXPECT_EQ(pool.CurCount(), 0);
}

}  // namespace
}  // namespace Tovrin
