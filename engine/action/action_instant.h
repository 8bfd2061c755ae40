/*
 * Each type here overrides only execute() and leaves the rest to ActionInstant; constructors are
 * private, so instances come from create() on the heap.
 */
#pragma once
// Actions that happen at once, on the step they are reached.
#include <functional>

#include "engine/action/action.h"

namespace engine {

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);

protected:
    void execute() override;

private:
    explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}
    // May be empty; execute() tests it before the call.
    std::function<void()> function_;
};

class Show : public ActionInstant {
public:
    static Show* create();

protected:
    void execute() override;

private:
    Show() = default;
};

class Hide : public ActionInstant {
public:
    static Hide* create();

protected:
    void execute() override;

private:
    Hide() = default;
};

}  // namespace engine
