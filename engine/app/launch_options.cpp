/*
 * Holds the single LaunchOptions, built with defaults on first use.
 */
#include "engine/app/launch_options.h"

namespace engine {

LaunchOptions& LaunchOptions::current() {
    static LaunchOptions options;
    return options;
}

}  // namespace engine
