#pragma once

#include <new>

namespace engine {

/// Intrusive reference count. New objects start at 1; `autorelease` hands that
/// reference to the pool, which drops it at the end of the frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned getReferenceCount() const { return _referenceCount; }

protected:
    Ref() = default;

private:
    unsigned _referenceCount = 1;
};

/// The shape of every `create` factory: construct, run `init`, hand to the pool,
/// or delete and return null when `init` fails.
template <class T, class Init>
T* createAutoreleased(Init&& init) {
    T* object = new (std::nothrow) T();
    if (object && init(object)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

/// Retains `value`, releases the old pointee and stores `value` in `slot`.
template <class T>
void assignRetained(T*& slot, T* value) {
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

}  // namespace engine
