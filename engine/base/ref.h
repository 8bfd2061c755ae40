#pragma once
// Intrusive reference counting for scene objects. A new object starts with one reference owned
// by whoever created it; create() functions hand that reference to the automatic-release pool,
// which drops it at the end of the frame unless a parent, an action or a RefPtr retained it.
#include <cstdint>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Deletes the object when the last reference goes.
    void release();
    // Passes one reference to the current frame's pool; returns this for chaining.
    Ref* autorelease();
    uint32_t getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;

private:
    uint32_t referenceCount_ = 1;
};

}  // namespace engine
