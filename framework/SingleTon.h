#pragma once

/// Base of the game's managers: one instance of T, made on first use (the first use is safe
/// against concurrent callers) and destroyed at process exit.
template <typename T>
class SingleTon {
public:
    static T* getInstance() {
        static T instance;
        return &instance;
    }
    virtual ~SingleTon() = default;

protected:
    SingleTon() = default;
    SingleTon(const SingleTon&) = delete;
    SingleTon& operator=(const SingleTon&) = delete;
};
