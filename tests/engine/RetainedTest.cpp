/*
 * Wraps a reference-counted object in owning handles and checks how copying, moving, adopting and
 * resetting change its count. The object adds one to an int owned by the test when it is
 * destroyed. Each test reads the count while the object lives and the int afterwards, because the
 * count can't be read once the last reference is gone.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/base/Ref.h"
#include "engine/base/Retained.h"

using namespace engine;

namespace {

/// Counts its destructions, so a handle that lets go twice or never shows.
class Counted : public Ref {
public:
    explicit Counted(int* destroyed) : _destroyed(destroyed) {}
    ~Counted() override { ++*_destroyed; }

private:
    int* _destroyed;
};

TEST(RetainedTest, EachHandleHoldsOneReferenceUntilItLetsGo) {
    int destroyed = 0;
    auto* object = new Counted(&destroyed);  // the creator's reference
    {
        // A handle built from a raw pointer adds a reference: the creator has 1, first makes 2 and
        // copy makes 3. The later move hands first's reference on, so the count stays at 3.
        Retained<Counted> first(object);
        Retained<Counted> copy = first;
        EXPECT_EQ(object->getReferenceCount(), 3u);
        Retained<Counted> moved = std::move(first);
        EXPECT_FALSE(first);
        EXPECT_EQ(object->getReferenceCount(), 3u);
        copy.reset();
        EXPECT_EQ(object->getReferenceCount(), 2u);
    }
    EXPECT_EQ(object->getReferenceCount(), 1u);
    EXPECT_EQ(destroyed, 0);
    object->release();
    EXPECT_EQ(destroyed, 1);
}

TEST(RetainedTest, KeepingTheSameObjectAgainDoesNotFreeIt) {
    int destroyed = 0;
    // adopt takes over the creator's reference instead of adding one, so the count is 1 and the
    // test calls no release() itself.
    Retained<Counted> handle = Retained<Counted>::adopt(new Counted(&destroyed));
    EXPECT_EQ(handle->getReferenceCount(), 1u);
    // The handle holds the sole reference, so letting go of the old pointer before retaining the
    // new one would destroy the object halfway through.
    handle.reset(handle.get());
    handle = Retained<Counted>(handle);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(handle->getReferenceCount(), 1u);
    handle.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(RetainedTest, AHandleOfTheBaseTakesOverTheDerivedOnesReference) {
    int destroyed = 0;
    Retained<Counted> derived = Retained<Counted>::adopt(new Counted(&destroyed));
    // The conversion moves the reference across types without touching the count. The last release
    // then goes through a Ref pointer and still has to run the Counted destructor.
    Retained<Ref> base = std::move(derived);
    EXPECT_FALSE(derived);
    EXPECT_EQ(base->getReferenceCount(), 1u);
    base.reset();
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
