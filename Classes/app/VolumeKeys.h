#pragma once
// The desktop's sound keys: M mutes and unmutes, - lowers and + (or =) raises the volume of
// music and effects together by a tenth. Each goes through AudioManager's own setters, so the
// audio settings are saved as every change of them is.
namespace engine {
class KeyboardEvent;
}

class VolumeKeys {
public:
    // Listens on the director's dispatcher until it is reset. A volume left lowered by an
    // earlier run is applied at once, so that what is heard is what the keys start from.
    static void install();

private:
    static void keyPressed(engine::KeyboardEvent& event);
    static void toggleMute();
    static void stepVolume(int tenths);
};
