#pragma once
// A modal card the desktop backend lays over the running scene where a phone would show a
// native dialog: a title, a message and two buttons (one, without a cancel label). The scene
// below gets no touches while it is open. Each button closes the card after running its
// action.
#include <functional>
#include <string>

#include "engine/scene/layer.h"

namespace engine {
class Button;
class Widget;
}  // namespace engine

class DialogOverlay : public engine::Layer {
public:
    struct Content {
        std::string title;
        std::string message;
        std::string cancelLabel;
        std::string confirmLabel;
    };
    // Above everything the game draws (its dialogs start at 10000).
    static constexpr int Z_ORDER = 20000;

    // Added to the running scene; null (logged) when no scene runs.
    static DialogOverlay* show(const Content& content, const std::string& fontFile,
                               std::function<void()> onConfirm);

    // Null without a cancel label.
    engine::Button* getCancelButton() const { return cancelButton_; }
    engine::Button* getConfirmButton() const { return confirmButton_; }

private:
    DialogOverlay() = default;
    bool setup(const Content& content, const std::string& fontFile, std::function<void()> onConfirm);
    engine::Button* addButton(engine::Node* card, const std::string& label, const std::string& fontFile,
                              float x, const engine::Color4B& face);
    void close();

    std::function<void()> onConfirm_;
    engine::Button* cancelButton_ = nullptr;
    engine::Button* confirmButton_ = nullptr;
};
