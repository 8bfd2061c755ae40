/*
 * Keeps only the visible record; subclasses move the actual banner.
 */
#include "GameEngine/AdsBanner.h"

void AdsBanner::show(bool record) {
    if (record) visible = true;
}

void AdsBanner::hide(bool record) {
    if (record) visible = false;
}
