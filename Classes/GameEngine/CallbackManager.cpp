/*
 * The three static event functions have the plain function type that CommonFunction stores, and
 * each hands deliver a pointer to the matching handler method. deliver moves to the main thread
 * and calls that method on the current handler, if there is one.
 */
#include "GameEngine/CallbackManager.h"

#include <new>

#include "GameEngine/CallbackHandler.h"
#include "GameEngine/CommonFunction.h"
#include "engine/base/main_thread.h"

CallbackManager* CallbackManager::_instance = nullptr;

CallbackManager* CallbackManager::getInstance() {
    if (_instance == nullptr) {
        _instance = new (std::nothrow) CallbackManager();
    }
    return _instance;
}

CallbackManager::~CallbackManager() { currentHandler = nullptr; }

void CallbackManager::setHandler(CallbackHandler* handler) {
    currentHandler = handler;
    // The callbacks are kept in the backend installed at this moment, so hooking them up on each
    // call also reaches one installed since the last.
    CommonFunction::getInstance()->setAdsVideoCallback(adsVideoStarted, adsVideoReward, adsVideoClosed);
}

void CallbackManager::removeHandler(CallbackHandler* handler) {
    // When a new scene sets its handler before the old one withdraws, the new handler stays.
    if (currentHandler == handler) {
        currentHandler = nullptr;
    }
}

void CallbackManager::adsVideoStarted() { deliver(&CallbackHandler::adsVideoStarted); }
void CallbackManager::adsVideoReward() { deliver(&CallbackHandler::adsVideoReward); }
void CallbackManager::adsVideoClosed() { deliver(&CallbackHandler::adsVideoClosed); }

void CallbackManager::deliver(void (CallbackHandler::*event)()) {
    // The handler is looked up when the event is delivered, not when it was raised, so a
    // scene that went away in between hears nothing.
    if (!engine::MainThread::isCurrent()) {
        // The posted call enters deliver again, this time on the main thread, and goes on to the
        // handler.
        engine::MainThread::post([event] { deliver(event); });
        return;
    }
    CallbackManager* manager = getInstance();
    if (manager != nullptr && manager->currentHandler != nullptr) {
        (manager->currentHandler->*event)();
    }
}
