/*
 * Keeps one slot for each plug-in type and falls back on a static do-nothing object, so
 * getInstance never returns null. Store and review listeners live in the plug-in object itself:
 * one set before another plug-in is installed stays behind with the old object.
 */
#include "GameEngine/FacebookPlugin.h"
#include "GameEngine/ReviewPlugin.h"
#include "GameEngine/StorePlugin.h"

namespace {

// The installed plug-in, else the do-nothing one of its kind.
template <typename Plugin>
Plugin*& installed() {
    static Plugin* plugin = nullptr;
    return plugin;
}

template <typename Plugin>
Plugin* current() {
    static Plugin doNothing;
    Plugin* plugin = installed<Plugin>();
    return plugin != nullptr ? plugin : &doNothing;
}

}  // namespace

StorePlugin* StorePlugin::getInstance() { return current<StorePlugin>(); }
void StorePlugin::setInstance(StorePlugin* plugin) { installed<StorePlugin>() = plugin; }

ReviewPlugin* ReviewPlugin::getInstance() { return current<ReviewPlugin>(); }
void ReviewPlugin::setInstance(ReviewPlugin* plugin) { installed<ReviewPlugin>() = plugin; }

FacebookPlugin* FacebookPlugin::getInstance() { return current<FacebookPlugin>(); }
void FacebookPlugin::setInstance(FacebookPlugin* plugin) { installed<FacebookPlugin>() = plugin; }
