#pragma once
// The Facebook plug-in and what it reports; wired up, never used by the game, which sets no
// listener, so its events do not arrive. A platform installs its own; without one this
// do-nothing plug-in answers and reports nothing.
#include <string>

class FacebookListener {
public:
    virtual void onLogin(bool, const std::string&) {}
    virtual void onSharedSuccess(const std::string&) {}
    virtual void onSharedFailed(const std::string&) {}
    virtual void onSharedCancel() {}
    virtual void onAPI(const std::string&, const std::string&) {}
    virtual void onPermission(bool, const std::string&) {}
    virtual void onFetchFriends(bool, const std::string&) {}
    virtual void onRequestInvitableFriends(const std::string&) {}
    virtual void onInviteFriendsWithInviteIdsResult(bool, const std::string&) {}
    virtual void onInviteFriendsResult(bool, const std::string&) {}
    virtual void onGetUserInfo(const std::string&) {}

protected:
    ~FacebookListener() = default;
};

class FacebookPlugin {
public:
    static FacebookPlugin* getInstance();
    // Not owned; null goes back to the do-nothing plug-in.
    static void setInstance(FacebookPlugin* plugin);
    virtual ~FacebookPlugin() = default;

    virtual void init() {}
    virtual void login() {}
    virtual void logout() {}
    virtual bool isLoggedIn() { return false; }
};
