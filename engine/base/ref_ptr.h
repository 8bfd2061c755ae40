/*
 * Owns one reference whenever object_ is not null. Copying retains another, while moving takes
 * over the source's and leaves it null. A new Ref already counts 1, so wrapping it makes 2, and
 * the creator's own reference must still be released or autoreleased.
 */
#pragma once
// A retaining smart pointer for Ref objects: holding one keeps the object alive.
#include <cstddef>
#include <utility>

namespace engine {

template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : object_(object) { retain(); }
    RefPtr(const RefPtr& other) : object_(other.object_) { retain(); }
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    // RefPtr<U> is a different class with a private object_, hence get(); U* must convert to T*.
    template <typename U>
    RefPtr(const RefPtr<U>& other) : object_(other.get()) { retain(); }
    ~RefPtr() { releaseHeld(); }

    // Uses the T* overload, whose order also covers self-assignment.
    RefPtr& operator=(const RefPtr& other) { return *this = other.object_; }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            releaseHeld();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* object) {
        // Retain first: assigning the held object to itself must not free it.
        if (object) object->retain();
        releaseHeld();
        object_ = object;
        return *this;
    }
    RefPtr& operator=(std::nullptr_t) {
        releaseHeld();
        return *this;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const RefPtr& other) const { return object_ == other.object_; }
    bool operator==(const T* other) const { return object_ == other; }

private:
    void retain() {
        if (object_) object_->retain();
    }
    void releaseHeld() {
        // object_ is cleared before release() runs, so a destructor that reaches this pointer
        // again finds it empty.
        if (object_) std::exchange(object_, nullptr)->release();
    }

    T* object_ = nullptr;
};

}  // namespace engine
