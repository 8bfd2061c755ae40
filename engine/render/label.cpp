#include "engine/render/label.h"

#include <SDL.h>
#include "engine/render/font_library.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/app/render_view.h"
#include "engine/base/log.h"
#include "engine/render/font_cache.h"
#include "engine/render/line_breaking.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"

namespace engine {

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Lines are broken by widths measured at this many pixels per design unit, whatever the
// screen: the breaks are then the same on every screen, and finer than whole design units.
constexpr int kLayoutPixelsPerUnit = 4;

int widthOf(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (!text.empty()) fontLibrary()->measureText(font, text.c_str(), &w, &h);
    return w;
}

// Source-over compositing of a rendered line into the label's picture (both ARGB8888); SDL's
// own blit would darken edges drawn over transparent pixels. Most pixels are clear, solid or
// land on clear ones, where the result is one of the two as it stands.
void composite(SDL_Surface* source, SDL_Surface* target, int x, int y) {
    for (int sy = 0; sy < source->h; ++sy) {
        const int ty = y + sy;
        if (ty < 0 || ty >= target->h) continue;
        const auto* from = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(source->pixels) + sy * source->pitch);
        auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + ty * target->pitch);
        for (int sx = std::max(0, -x); sx < source->w && x + sx < target->w; ++sx) {
            const uint32_t s = from[sx], d = to[x + sx];
            if ((s >> 24) == 0) continue;
            if ((s >> 24) == 0xff || (d >> 24) == 0) {
                to[x + sx] = s;
                continue;
            }
            const float sa = (s >> 24) / 255.0f, da = (d >> 24) / 255.0f;
            const float oa = sa + da * (1 - sa);
            uint32_t out = uint32_t(std::lround(oa * 255)) << 24;
            for (int shift : {16, 8, 0}) {
                const float sc = (s >> shift) & 0xff, dc = (d >> shift) & 0xff;
                out |= uint32_t(std::lround((sc * sa + dc * da * (1 - sa)) / oa)) << shift;
            }
            to[x + sx] = out;
        }
    }
}

SurfacePtr renderLine(TTF_Font* font, const std::string& line, const Color4B& color) {
    SDL_Surface* rendered = fontLibrary()->renderText(font, line.c_str(), {color.r, color.g, color.b, color.a});
    if (!rendered) return {nullptr, &SDL_FreeSurface};
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    return {argb, &SDL_FreeSurface};
}

}  // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment alignment) {
    if (FontCache::getInstance()->resolve(fontFile).empty()) {
        log("Label: no font %s and no fallback font", fontFile.c_str());
        return nullptr;
    }
    auto* label = new Label();
    label->init();
    label->autorelease();
    label->fontFile_ = fontFile;
    label->fontSize_ = fontSize;
    label->dimensions_ = dimensions;
    label->alignment_ = alignment;
    // Drawn at the screen's density so one design unit covers as many pixels as it shows.
    if (RenderView* view = Director::getInstance()->getRenderView())
        label->pixelScale_ = std::max(1.0f, view->getScale());
    label->text_ = text;
    label->updateLayout();
    return label;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    updateLayout();
}

void Label::setTextColor(const Color4B& color) {
    if (color == textColor_) return;
    textColor_ = color;
    updateLayout();
}

void Label::enableOutline(const Color4B& color, int width) {
    outlineColor_ = color;
    outlineWidth_ = std::max(0, width);
    updateLayout();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(width, height);
    updateLayout();
}

void Label::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    updateLayout();
}

void Label::setLineSpacing(float spacing) {
    lineSpacing_ = spacing;
    updateLayout();
}

int Label::pixelSize() const { return std::max(1, int(std::lround(fontSize_ * pixelScale_))); }

int Label::outlinePixels() const { return int(std::lround(outlineWidth_ * pixelScale_)); }

int Label::widestLine(TTF_Font* font) const {
    int widest = 0;
    for (const std::string& line : lines_) widest = std::max(widest, widthOf(font, line));
    return widest;
}

void Label::updateLayout() {
    texture_.reset();
    pictureDue_ = false;
    if (text_.empty()) {
        setContentSize(dimensions_);
        return;
    }
    lines_ = layOut();
    const float scale = pixelScale_;
    const int outline = outlinePixels();
    TTF_Font* font = FontCache::getInstance()->getForMeasuring(fontFile_, pixelSize());
    if (!font) {
        setContentSize(dimensions_);
        return;
    }
    lineSkip_ = fontLibrary()->lineSkip(font) + int(std::lround(lineSpacing_ * scale));
    const int textHeight = int(lines_.size() - 1) * lineSkip_ + fontLibrary()->height(font) + 2 * outline;
    pictureHeight_ = dimensions_.height > 0 ? int(std::lround(dimensions_.height * scale)) : std::max(1, textHeight);
    pictureDue_ = true;
    // A given dimension is kept exactly; the picture's pixels are only its rounding. Only a
    // label as wide as its text needs its lines measured now (a label being fitted is laid out
    // at one size after another); a wrapped one is measured when its picture is made.
    const float width =
        dimensions_.width > 0 ? dimensions_.width : float(std::max(1, widestLine(font) + 2 * outline)) / scale;
    setContentSize(Size(width, dimensions_.height > 0 ? dimensions_.height : float(pictureHeight_) / scale));
}

void Label::renderPicture() {
    pictureDue_ = false;
    ++renderCount_;
    const int outline = outlinePixels();
    TTF_Font* font = FontCache::getInstance()->get(fontFile_, pixelSize(), 0);
    TTF_Font* outlineFont = outline > 0 ? FontCache::getInstance()->get(fontFile_, pixelSize(), outline) : nullptr;
    if (!font) return;
    // A line the screen's rounded font draws a little wider than its layout measured widens
    // the picture, which is then drawn a hair narrower into the label, never cut.
    const int widest = widestLine(font) + 2 * outline;
    const int pictureWidth =
        std::max(1, dimensions_.width > 0 ? std::max(int(std::lround(dimensions_.width * pixelScale_)), widest) : widest);
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormat(0, pictureWidth, pictureHeight_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!picture) return;
    SDL_FillRect(picture, nullptr, 0);
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].empty()) continue;
        const int lineWidth = widthOf(font, lines_[i]) + 2 * outline;
        const int x = alignment_ == TextHAlignment::LEFT     ? 0
                      : alignment_ == TextHAlignment::CENTER ? (pictureWidth - lineWidth) / 2
                                                             : pictureWidth - lineWidth;
        const int y = int(i) * lineSkip_;
        if (outlineFont)
            if (SurfacePtr ring = renderLine(outlineFont, lines_[i], outlineColor_)) composite(ring.get(), picture, x, y);
        if (SurfacePtr glyphs = renderLine(font, lines_[i], textColor_))
            composite(glyphs.get(), picture, x + outline, y + outline);
    }
    texture_ = std::make_shared<Texture>(picture);
}

std::vector<std::string> Label::layOut() const {
    const float wrapWidth = dimensions_.width > 0 ? std::max(1.0f, dimensions_.width - 2.0f * outlineWidth_) : 0;
    TTF_Font* measure = FontCache::getInstance()->getForMeasuring(
        fontFile_, std::max(1, int(std::lround(fontSize_ * kLayoutPixelsPerUnit))));
    if (!measure) return {text_};
    return breakLines(text_, wrapWidth, [measure](const std::string& piece) {
        return float(widthOf(measure, piece)) / kLayoutPixelsPerUnit;
    });
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity) {
    if (pictureDue_) renderPicture();
    if (!texture_) return;
    const Color3B& c = getColor();
    const Size& size = getContentSize();
    renderer.drawTexture(*texture_,
                         Rect(0, 0, float(texture_->getPixelsWide()), float(texture_->getPixelsHigh())),
                         Rect(0, 0, size.width, size.height), nodeToWorld, {c.r, c.g, c.b, opacity},
                         false, false);
}

}  // namespace engine
