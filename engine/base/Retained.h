#pragma once

#include <utility>

namespace engine {

/// One reference to a counted object (a `Ref`), held for as long as the handle holds the
/// object: taken when it is given one, given back when it lets go (reset, assignment,
/// destruction). A member of this type says in the header that the object is kept.
template <class T>
class Retained {
public:
    Retained() = default;
    explicit Retained(T* object) : _object(object) {
        if (_object) _object->retain();
    }
    /// Takes over a reference the caller already holds (a fresh `new`), without retaining.
    static Retained adopt(T* object) {
        Retained handle;
        handle._object = object;
        return handle;
    }
    Retained(const Retained& other) : Retained(other._object) {}
    Retained(Retained&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
    template <class U>
    Retained(Retained<U>&& other) noexcept : _object(other.take()) {}
    Retained& operator=(Retained other) noexcept {
        std::swap(_object, other._object);
        return *this;
    }
    ~Retained() {
        if (_object) _object->release();
    }

    /// Keeps `object` instead. The handle holds it before the old one is let go, so the two
    /// may be one, and a destructor the release runs sees the handle already changed.
    void reset(T* object = nullptr) {
        if (object) object->retain();
        T* old = std::exchange(_object, object);
        if (old) old->release();
    }
    /// Hands the reference to the caller, who must release it.
    T* take() { return std::exchange(_object, nullptr); }

    T* get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    explicit operator bool() const { return _object != nullptr; }
    friend bool operator==(const Retained& handle, const T* object) {
        return handle._object == object;
    }
    friend bool operator==(const T* object, const Retained& handle) { return handle == object; }
    friend bool operator!=(const Retained& handle, const T* object) { return !(handle == object); }
    friend bool operator!=(const T* object, const Retained& handle) { return !(handle == object); }

private:
    T* _object = nullptr;
};

/// Holds `object` to the end of the caller's scope, for code that runs a callback which may drop
/// the object's last other reference (remove its node from the tree, replace the scene).
template <class T>
Retained<T> keepAlive(T* object) {
    return Retained<T>(object);
}

}  // namespace engine
