#pragma once
// The app's page on the store, where the rate button sends the player.
#include <string>

// The store's details page with the package name as its "id" query value.
std::string storeLink(const std::string& packageName);
