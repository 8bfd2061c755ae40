#pragma once
// A full-window card the desktop draws where a phone's ad network would take over the screen:
// clearly marked as an ad, it keeps every touch from the game below it. An interstitial card
// offers its close button after a short countdown; a video card plays for a few seconds with a
// progress bar and can be skipped at any time. Time is counted in game frames, so a headless
// run shows the same card on every machine.
#include <functional>
#include <string>

#include "engine/scene/layer.h"

namespace engine {
class Button;
class Label;
class LayerColor;
}  // namespace engine

class AdCard : public engine::Layer {
public:
    enum class Kind { INTERSTITIAL, VIDEO };
    // Above the game's dialogs and the desktop's own.
    static constexpr int Z_ORDER = 21000;

    // Added to the running scene; null (logged) when no scene runs. onClosed gets true when a
    // video was watched to its end.
    static AdCard* show(Kind kind, const std::string& network, float seconds, const std::string& fontFile,
                        std::function<void(bool watched)> onClosed);

    void update(float dt) override;
    // A card that leaves with its scene counts as closed.
    void onExit() override;
    // The card's one button: close, or skip while a video plays.
    engine::Button* getButton() const { return button_; }
    bool isFinished() const { return elapsed_ >= seconds_; }

private:
    AdCard() = default;
    bool setup(Kind kind, const std::string& network, float seconds, const std::string& fontFile);
    void close();

    Kind kind_ = Kind::INTERSTITIAL;
    float seconds_ = 0;
    float elapsed_ = 0;
    std::function<void(bool)> onClosed_;
    engine::Button* button_ = nullptr;
    engine::Label* countdown_ = nullptr;
    engine::LayerColor* progress_ = nullptr;
    float progressWidth_ = 0;
};
