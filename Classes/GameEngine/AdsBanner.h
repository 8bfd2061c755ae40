#pragma once
// One banner of an ad network, known to the game by its name (`frame`). `visible` records
// whether the game wants it on screen; show and hide with record false move it on or off the
// screen for a while and keep that record (the house-ad overlay hides banners that way).
#include <string>

class AdsBanner {
public:
    virtual ~AdsBanner() = default;

    virtual void show(bool record);
    virtual void hide(bool record);

    void setVisible(bool value) { visible = value; }
    bool isVisible() const { return visible; }
    void setFrame(const std::string& value) { frame = value; }
    const std::string& getFrame() const { return frame; }

    bool visible = false;
    std::string frame = " ";
};
