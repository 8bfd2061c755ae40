/*
 * Falls back to a static plain plug-in while none is installed, so getInstance never returns null.
 */
#include "GameEngine/AdmobBannerPlugin.h"

namespace {

AdmobBannerPlugin plainPlugin;
AdmobBannerPlugin* installed = nullptr;

}  // namespace

AdmobBannerPlugin* AdmobBannerPlugin::getInstance() { return installed ? installed : &plainPlugin; }

void AdmobBannerPlugin::setInstance(AdmobBannerPlugin* plugin) { installed = plugin; }
