#include "engine/render/label.h"

#include <SDL.h>
#include <SDL_ttf.h>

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
    if (!text.empty()) TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return w;
}

// Source-over compositing of a rendered line into the label's picture (both ARGB8888); SDL's
// own blit would darken edges drawn over transparent pixels.
void composite(SDL_Surface* source, SDL_Surface* target, int x, int y) {
    for (int sy = 0; sy < source->h; ++sy) {
        const int ty = y + sy;
        if (ty < 0 || ty >= target->h) continue;
        const auto* from = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(source->pixels) + sy * source->pitch);
        auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + ty * target->pitch);
        for (int sx = 0; sx < source->w; ++sx) {
            const int tx = x + sx;
            if (tx < 0 || tx >= target->w) continue;
            const uint32_t s = from[sx], d = to[tx];
            const float sa = (s >> 24) / 255.0f, da = (d >> 24) / 255.0f;
            const float oa = sa + da * (1 - sa);
            if (oa <= 0) continue;
            uint32_t out = uint32_t(std::lround(oa * 255)) << 24;
            for (int shift : {16, 8, 0}) {
                const float sc = (s >> shift) & 0xff, dc = (d >> shift) & 0xff;
                out |= uint32_t(std::lround((sc * sa + dc * da * (1 - sa)) / oa)) << shift;
            }
            to[tx] = out;
        }
    }
}

SurfacePtr renderLine(TTF_Font* font, const std::string& line, const Color4B& color) {
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, line.c_str(), {color.r, color.g, color.b, color.a});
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
    label->updateTexture();
    return label;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    updateTexture();
}

void Label::setTextColor(const Color4B& color) {
    if (color == textColor_) return;
    textColor_ = color;
    updateTexture();
}

void Label::enableOutline(const Color4B& color, int width) {
    outlineColor_ = color;
    outlineWidth_ = std::max(0, width);
    updateTexture();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(width, height);
    updateTexture();
}

void Label::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    updateTexture();
}

void Label::setLineSpacing(float spacing) {
    lineSpacing_ = spacing;
    updateTexture();
}

void Label::updateTexture() {
    ++renderCount_;
    texture_.reset();
    const float scale = pixelScale_;
    const int pixelSize = std::max(1, int(std::lround(fontSize_ * scale)));
    const int outline = int(std::lround(outlineWidth_ * scale));
    TTF_Font* font = FontCache::getInstance()->get(fontFile_, pixelSize, 0);
    TTF_Font* outlineFont = outline > 0 ? FontCache::getInstance()->get(fontFile_, pixelSize, outline) : nullptr;
    if (!font || text_.empty()) {
        setContentSize(dimensions_);
        return;
    }
    const std::vector<std::string> lines = layOut();
    const int lineSkip = TTF_FontLineSkip(font) + int(std::lround(lineSpacing_ * scale));
    int widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, widthOf(font, line));
    // A line the screen's rounded font draws a little wider than its layout measured widens
    // the picture, which is then drawn a hair narrower into the label, never cut.
    const int width = dimensions_.width > 0 ? std::max(int(std::lround(dimensions_.width * scale)), widest + 2 * outline)
                                            : widest + 2 * outline;
    const int textHeight = int(lines.size() - 1) * lineSkip + TTF_FontHeight(font) + 2 * outline;
    const int height = dimensions_.height > 0 ? int(std::lround(dimensions_.height * scale))
                                              : std::max(1, textHeight);
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), height, 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (!picture) return;
    SDL_FillRect(picture, nullptr, 0);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const int lineWidth = widthOf(font, lines[i]) + 2 * outline;
        const int x = alignment_ == TextHAlignment::LEFT     ? 0
                      : alignment_ == TextHAlignment::CENTER ? (width - lineWidth) / 2
                                                             : width - lineWidth;
        const int y = int(i) * lineSkip;
        if (outlineFont)
            if (SurfacePtr ring = renderLine(outlineFont, lines[i], outlineColor_)) composite(ring.get(), picture, x, y);
        if (SurfacePtr glyphs = renderLine(font, lines[i], textColor_))
            composite(glyphs.get(), picture, x + outline, y + outline);
    }
    texture_ = std::make_shared<Texture>(picture);
    // A given dimension is kept exactly; the picture's pixels are only its rounding.
    setContentSize(Size(dimensions_.width > 0 ? dimensions_.width : width / scale,
                        dimensions_.height > 0 ? dimensions_.height : height / scale));
}

std::vector<std::string> Label::layOut() const {
    const float wrapWidth = dimensions_.width > 0 ? std::max(1.0f, dimensions_.width - 2.0f * outlineWidth_) : 0;
    TTF_Font* measure = FontCache::getInstance()->get(
        fontFile_, std::max(1, int(std::lround(fontSize_ * kLayoutPixelsPerUnit))), 0);
    if (!measure) return {text_};
    return breakLines(text_, wrapWidth, [measure](const std::string& piece) {
        return float(widthOf(measure, piece)) / kLayoutPixelsPerUnit;
    });
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity) {
    if (!texture_) return;
    const Color3B& c = getColor();
    const Size& size = getContentSize();
    renderer.drawTexture(*texture_,
                         Rect(0, 0, float(texture_->getPixelsWide()), float(texture_->getPixelsHigh())),
                         Rect(0, 0, size.width, size.height), nodeToWorld, {c.r, c.g, c.b, opacity},
                         false, false);
}

}  // namespace engine
