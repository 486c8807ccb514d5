#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

/// Holds one reference of every autoreleased object until `drain`, which the
/// director calls at the end of each frame.
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();
    /// What is still pooled when the process ends (objects made after the last frame, or
    /// outside any frame) is released too, not dropped with the list.
    ~AutoreleasePool();

    void addObject(Ref* object);
    /// Releases every pooled reference; objects added while draining wait for the next drain.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
};

}  // namespace engine
