/*
 * Draws a button from one picture per press state and an optional title. loadTextures() and the
 * press-state call-backs all end in showPressState(), which chooses the picture and its scale;
 * draw() only reads that choice. The chosen picture is a raw pointer into textures the button
 * holds, so it must be chosen again whenever they are replaced. placeTitle() carries the size and
 * scale over to the title and runs after each change to either.
 */
#include "engine/ui/button.h"

#include <SDL.h>

#include <map>

#include "engine/base/log.h"
#include "engine/render/png_format.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/storage/file_utils.h"

namespace engine {

namespace {

// Null for an empty name, and for a picture that cannot be loaded (logged by the cache).
std::shared_ptr<Texture> loadPicture(const std::string& name) {
    return name.empty() ? nullptr : TextureCache::getInstance()->addImage(name);
}

// The picture in shades of grey (its brightness kept, its alpha untouched), made from the file
// once and shared while any button shows it; null when the file cannot be read.
std::shared_ptr<Texture> greyedPicture(const std::string& name) {
    // Weak references let a grey picture go with its last user; an expired entry is simply made
    // again and overwritten.
    static std::map<std::string, std::weak_ptr<Texture>> made;
    if (std::shared_ptr<Texture> kept = made[name].lock()) return kept;
    // front() needs a non-empty name. The caller ensures it by asking only when the normal picture
    // has loaded, which an empty name never does.
    const std::string path = name.front() == '/' ? name : FileUtils::getInstance()->fullPathForFilename(name);
    std::string error;
    SDL_Surface* pixels = path.empty() ? nullptr : readPngFile(path, error);
    if (!pixels) {
        log("Button: no greyed picture of %s", name.c_str());
        return nullptr;
    }
    for (int y = 0; y < pixels->h; ++y) {
        // The pitch is in bytes and may include padding, so the row is found by byte offset before
        // the cast to pixels.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels->pixels) + y * pixels->pitch);
        for (int x = 0; x < pixels->w; ++x) {
            const uint32_t p = row[x];
            // The weights add up to 1000, so the result never exceeds 255 and cannot spill into
            // the next channel. Pure red gives 299 * 255 / 1000 = 76.
            const uint32_t grey = (299 * ((p >> 16) & 0xff) + 587 * ((p >> 8) & 0xff) + 114 * (p & 0xff)) / 1000;
            row[x] = (p & 0xff000000u) | (grey << 16) | (grey << 8) | grey;
        }
    }
    auto texture = std::make_shared<Texture>(pixels);
    made[name] = texture;
    return texture;
}

}  // namespace

Button::Button() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Button* Button::create() {
    auto* button = new Button();
    // A button that fails here is not yet in the autorelease pool, so it is deleted directly.
    if (!button->init()) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

Button* Button::create(const std::string& normalImage, const std::string& pressedImage,
                       const std::string& disabledImage, TextureSource source) {
    auto* button = new Button();
    if (!button->init(normalImage, pressedImage, disabledImage, source)) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

bool Button::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

bool Button::init(const std::string& normalImage, const std::string& pressedImage,
                  const std::string& disabledImage, TextureSource source) {
    // This call is virtual, so a subclass's own init() runs before the pictures are loaded.
    if (!init()) return false;
    loadTextures(normalImage, pressedImage, disabledImage, source);
    return true;
}

void Button::loadTextures(const std::string& normalImage, const std::string& pressedImage,
                          const std::string& disabledImage, TextureSource) {
    normalImage_ = normalImage;
    normal_ = loadPicture(normalImage);
    pressed_ = loadPicture(pressedImage);
    disabled_ = loadPicture(disabledImage);
    // The grey copy was made from the previous normal picture, so it is dropped and made again
    // when next needed.
    greyed_.reset();
    setContentSize(normal_ ? normal_->getContentSize() : Size());
    // Must follow the replacements above, since shown_ may still point at a texture they released.
    // Using the current state keeps a held or disabled button looking so after a reload.
    showPressState(getPressState());
}

void Button::onPressStateChangedToNormal() { showPressState(PressState::NORMAL); }

void Button::onPressStateChangedToPressed() { showPressState(PressState::PRESSED); }

void Button::onPressStateChangedToDisabled() { showPressState(PressState::DISABLED); }

void Button::showPressState(PressState state) {
    switch (state) {
        case PressState::NORMAL:
            shown_ = normal_.get();
            imageScale_ = 1;
            break;
        case PressState::PRESSED:
            shown_ = pressed_ ? pressed_.get() : normal_.get();
            // With the default zoom scale this is 1.1; a pressed picture of its own is never
            // enlarged.
            imageScale_ = pressed_ ? 1 : 1 + zoomScale_;
            break;
        case PressState::DISABLED:
            // Without a picture of its own, a disabled button is its normal picture greyed.
            if (!disabled_ && !greyed_ && normal_) greyed_ = greyedPicture(normalImage_);
            // The normal picture is the last resort when no grey copy could be made. It may be
            // null too, and then draw() skips the picture.
            shown_ = disabled_ ? disabled_.get() : greyed_ ? greyed_.get() : normal_.get();
            imageScale_ = 1;
            break;
    }
    // The title has to take up the new scale together with the picture.
    placeTitle();
}

void Button::setTitleText(const std::string& text) {
    titleText_ = text;
    // An existing label is kept even for an empty text, so a later text reuses it; without a
    // label, an empty text creates nothing.
    if (title_) {
        title_->setString(text);
    } else if (!text.empty()) {
        rebuildTitle();
    }
}

void Button::setTitleFontName(const std::string& fontFile) {
    titleFont_ = fontFile;
    // Before there is a title the name is only stored, and rebuildTitle() uses it once the first
    // text arrives.
    if (title_) rebuildTitle();
}

void Button::setTitleFontSize(float size) {
    titleFontSize_ = size;
    if (title_) rebuildTitle();
}

void Button::setTitleColor(const Color3B& color) {
    titleColor_ = color;
    if (title_) title_->setTextColor({color.r, color.g, color.b, 255});
}

// A new label starts without the old one's colour, position and scale, so all of them are applied
// again. If creation fails title_ is null, and the next non-empty setTitleText() tries again.
void Button::rebuildTitle() {
    title_ = Label::createWithTTF(titleText_, titleFont_, titleFontSize_);
    if (!title_) return;  // no font: logged by the label, the button stays without a title
    title_->setTextColor({titleColor_.r, titleColor_.g, titleColor_.b, 255});
    placeTitle();
}

// Overridden because the title's position depends on the size, whoever changes it.
void Button::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    placeTitle();
}

void Button::placeTitle() {
    if (!title_) return;
    const Size& content = getContentSize();
    title_->setPosition(content.width / 2, content.height / 2);
    title_->setScale(imageScale_);
}

void Button::draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity) {
    if (shown_) {
        const Size picture = shown_->getContentSize();
        const Size& content = getContentSize();
        const float width = picture.width * imageScale_;
        const float height = picture.height * imageScale_;
        // The picture is centred, not stretched to the content size. At scale 1.1 a 100 wide
        // picture in a 100 wide button is 110 wide and starts at -5, while the content size stays
        // as it was.
        const Rect where((content.width - width) / 2, (content.height - height) / 2, width,
                         height);
        const Color3B& c = getColor();
        renderer.drawTexture(*shown_, Rect(0, 0, picture.width, picture.height), where,
                             nodeToWorld, {c.r, c.g, c.b, opacity}, false, false);
    }
    // The title is not a child, so it must be visited here; coming after the picture puts it on
    // top.
    if (title_) title_->visit(renderer, nodeToWorld, opacity);
}

}  // namespace engine
