// A real stage frame drawn by the engine against the same frame drawn straight through SDL, as a
// program written directly on SDL would: headless at 1080x1920, stage 25 (three turning bars,
// three decoy wigs, the wig, the ojisan, the background and the HUD). Each frame the engine
// steps and draws the stage, noting every draw it was asked for; the direct program then draws
// that list on a software renderer of its own over a surface of the same size: a one-colour
// rectangle as a fill, an upright picture with SDL_RenderCopy from a copy it scaled once with
// SDL to the size it is shown at, a turned one as two textured triangles. Only the drawing is
// timed on both sides, back to back (the direct program's pictures are made outside its time,
// as it would make them when loading the screen); the ratio is ours over direct.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "app/Game.h"
#include "engine/app/headless_harness.h"
#include "engine/app/render_view.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "game_setup.h"
#include "stages/Stage025.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;
// From a second after the entry, the wig falling over the bars, until the stage starts again.
constexpr int kSettleFrames = 60;
constexpr int kFramesPerPlay = 180;

bool isUpright(const engine::AffineTransform& t) { return std::fabs(t.b) < 1e-5f && std::fabs(t.c) < 1e-5f; }

SDL_Rect shownPixels(const engine::DrawCall& call) {
    const engine::Vec2 a = call.toPixels.apply(call.rect.origin);
    const engine::Vec2 b = call.toPixels.apply(
        {call.rect.origin.x + call.rect.size.width, call.rect.origin.y + call.rect.size.height});
    return {int(std::fmin(a.x, b.x)), int(std::fmin(a.y, b.y)), int(std::fabs(b.x - a.x)), int(std::fabs(b.y - a.y))};
}

class DirectDrawing {
public:
    DirectDrawing()
        : frame_(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer_(SDL_CreateSoftwareRenderer(frame_)) {}
    ~DirectDrawing() {
        forgetPictures();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(frame_);
    }
    DirectDrawing(const DirectDrawing&) = delete;
    DirectDrawing& operator=(const DirectDrawing&) = delete;

    // A new screen: the pictures of the last one go (their textures may be gone with it).
    void forgetPictures() {
        for (auto& [key, texture] : scaled_)
            if (texture) SDL_DestroyTexture(texture);
        for (auto& [key, texture] : pictures_)
            if (texture) SDL_DestroyTexture(texture);
        scaled_.clear();
        pictures_.clear();
    }

    // The pictures a list needs, made before its drawing is timed, as a program makes them
    // when it loads a screen. The engine's renderer lends the pixels.
    void prepare(const std::vector<engine::DrawCall>& calls, SDL_Renderer* ours) {
        for (const engine::DrawCall& call : calls) {
            if (!call.texture || call.texture->getUniformColor()) continue;
            SDL_Texture* picture = pictureFor(*call.texture, ours);
            if (!picture || !isUpright(call.toPixels)) continue;
            const SDL_Rect where = shownPixels(call);
            const bool flippedX = call.flippedX != (call.toPixels.a < 0);
            const bool flippedY = call.flippedY != (call.toPixels.d > 0);
            const ScaledKey key = keyOf(call, where, flippedX, flippedY);
            if (scaled_.count(key) || where.w <= 0 || where.h <= 0) continue;
            scaled_[key] = scaledCopy(*call.texture, ours, call.sourceRect, where.w, where.h, flippedX, flippedY);
        }
    }

    void draw(const std::vector<engine::DrawCall>& calls) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (const engine::DrawCall& call : calls) {
            if (!call.texture || call.texture->getUniformColor()) {
                engine::Color4B color = call.color;
                if (call.texture) {
                    const engine::Color4B& uniform = *call.texture->getUniformColor();
                    color = {uint8_t(uniform.r * color.r / 255), uint8_t(uniform.g * color.g / 255),
                             uint8_t(uniform.b * color.b / 255), uint8_t(uniform.a * color.a / 255)};
                }
                fill(call, color);
            } else if (isUpright(call.toPixels)) {
                copyUpright(call);
            } else {
                drawTurned(call);
            }
        }
        SDL_RenderFlush(renderer_);
    }

private:
    // A picture's region, at a size, mirrored or not.
    using ScaledKey = std::tuple<const engine::Texture*, int, int, int, int, int, int, bool, bool>;

    static ScaledKey keyOf(const engine::DrawCall& call, const SDL_Rect& where, bool flippedX, bool flippedY) {
        const engine::Rect& r = call.sourceRect;
        return {call.texture, int(r.origin.x), int(r.origin.y), int(r.size.width), int(r.size.height), where.w, where.h,
                flippedX, flippedY};
    }

    SDL_Texture* pictureFor(engine::Texture& texture, SDL_Renderer* ours) {
        if (auto found = pictures_.find(&texture); found != pictures_.end()) return found->second;
        SDL_Texture* made = nullptr;
        texture.readPixels(ours, [&](const SDL_Surface& pixels) {
            made = SDL_CreateTextureFromSurface(renderer_, const_cast<SDL_Surface*>(&pixels));
        });
        if (made) SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        pictures_[&texture] = made;
        return made;
    }

    SDL_Texture* scaledCopy(engine::Texture& texture, SDL_Renderer* ours, const engine::Rect& sourceRect, int w, int h,
                            bool flippedX, bool flippedY) {
        SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        texture.readPixels(ours, [&](const SDL_Surface& pixels) {
            SDL_Surface* source = const_cast<SDL_Surface*>(&pixels);
            SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
            SDL_Rect from{int(sourceRect.origin.x), int(sourceRect.origin.y), int(sourceRect.size.width),
                          int(sourceRect.size.height)};
            SDL_BlitScaled(source, &from, scaled, nullptr);
        });
        if (flippedX || flippedY) {
            // SDL copies mirror only through its slow turning path; mirrored once here instead.
            SDL_Surface* mirrored = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    static_cast<uint32_t*>(mirrored->pixels)[y * mirrored->pitch / 4 + x] =
                        static_cast<uint32_t*>(scaled->pixels)[(flippedY ? h - 1 - y : y) * scaled->pitch / 4 +
                                                               (flippedX ? w - 1 - x : x)];
            SDL_FreeSurface(scaled);
            scaled = mirrored;
        }
        SDL_Texture* made = SDL_CreateTextureFromSurface(renderer_, scaled);
        SDL_FreeSurface(scaled);
        return made;
    }

    void fill(const engine::DrawCall& call, const engine::Color4B& color) {
        if (color.a == 0) return;
        SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        if (isUpright(call.toPixels)) {
            const SDL_Rect where = shownPixels(call);
            SDL_RenderFillRect(renderer_, &where);
            return;
        }
        triangles(call, nullptr, color, 0, 0, 0, 0);
    }

    void copyUpright(const engine::DrawCall& call) {
        const SDL_Rect where = shownPixels(call);
        const bool flippedX = call.flippedX != (call.toPixels.a < 0);
        const bool flippedY = call.flippedY != (call.toPixels.d > 0);
        const auto found = scaled_.find(keyOf(call, where, flippedX, flippedY));
        if (found == scaled_.end() || !found->second) return;
        SDL_Texture* copy = found->second;
        SDL_SetTextureBlendMode(copy, call.texture->isOpaque() && call.color.a == 255 ? SDL_BLENDMODE_NONE
                                                                                     : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(copy, call.color.r, call.color.g, call.color.b);
        SDL_SetTextureAlphaMod(copy, call.color.a);
        SDL_RenderCopy(renderer_, copy, nullptr, &where);
    }

    void drawTurned(const engine::DrawCall& call) {
        SDL_Texture* picture = pictures_[call.texture];
        if (!picture) return;
        const float w = float(call.texture->getPixelsWide()), h = float(call.texture->getPixelsHigh());
        float u0 = call.sourceRect.origin.x / w, u1 = (call.sourceRect.origin.x + call.sourceRect.size.width) / w;
        float v0 = call.sourceRect.origin.y / h, v1 = (call.sourceRect.origin.y + call.sourceRect.size.height) / h;
        if (call.flippedX) std::swap(u0, u1);
        if (call.flippedY) std::swap(v0, v1);
        triangles(call, picture, call.color, u0, v0, u1, v1);
    }

    // The quad as two triangles, textured (v grows downwards in the picture, y upwards in the
    // node) or not.
    void triangles(const engine::DrawCall& call, SDL_Texture* texture, const engine::Color4B& color, float u0,
                   float v0, float u1, float v1) {
        const SDL_Color tint{color.r, color.g, color.b, color.a};
        const engine::Rect& r = call.rect;
        const engine::Vec2 corners[4] = {{r.origin.x, r.origin.y + r.size.height},
                                         {r.origin.x + r.size.width, r.origin.y + r.size.height},
                                         {r.origin.x, r.origin.y},
                                         {r.origin.x + r.size.width, r.origin.y}};
        const float us[4] = {u0, u1, u0, u1}, vs[4] = {v0, v0, v1, v1};
        SDL_Vertex vertices[4];
        for (int i = 0; i < 4; ++i) {
            const engine::Vec2 p = call.toPixels.apply(corners[i]);
            vertices[i] = {{p.x, p.y}, tint, {us[i], vs[i]}};
        }
        static constexpr int indices[6] = {0, 1, 2, 2, 1, 3};
        SDL_RenderGeometry(renderer_, texture, vertices, 4, indices, 6);
    }

    SDL_Surface* frame_;
    SDL_Renderer* renderer_;
    std::map<const engine::Texture*, SDL_Texture*> pictures_;
    std::map<ScaledKey, SDL_Texture*> scaled_;
};

void StageFrameOursVersusDirect(benchmark::State& state) {
    prepareGame();
    engine::HeadlessHarness harness({.screen = engine::Size(kWidth, kHeight)});
    Game::getInstance()->init();
    Game::getInstance()->currentStage = 25;
    engine::Director& director = harness.director();
    engine::Renderer& renderer = *director.getRenderView()->getRenderer();
    DirectDrawing direct;
    const auto start = [&] {
        direct.forgetPictures();
        harness.runScene(Stage025::scene());
        harness.step(kSettleFrames);
    };
    start();
    std::vector<engine::DrawCall> calls;
    double ourSeconds = 0, directSeconds = 0;
    const auto seconds = [](auto from, auto to) { return std::chrono::duration<double>(to - from).count(); };
    int frame = 0;
    for (auto _ : state) {
        if (frame == kFramesPerPlay) {
            state.PauseTiming();
            start();
            frame = 0;
            state.ResumeTiming();
        }
        director.stepLogic();
        calls.clear();
        renderer.setDrawLog(&calls);
        const auto ourStart = std::chrono::steady_clock::now();
        director.drawFrame();
        const auto ourEnd = std::chrono::steady_clock::now();
        renderer.setDrawLog(nullptr);
        direct.prepare(calls, renderer.getSDLRenderer());
        const auto directStart = std::chrono::steady_clock::now();
        direct.draw(calls);
        const auto directEnd = std::chrono::steady_clock::now();
        ourSeconds += seconds(ourStart, ourEnd);
        directSeconds += seconds(directStart, directEnd);
        ++frame;
    }
    renderer.setDrawLog(nullptr);
    const double frames = static_cast<double>(state.iterations());
    state.counters["ours_draw_ms"] = 1e3 * ourSeconds / frames;
    state.counters["direct_draw_ms"] = 1e3 * directSeconds / frames;
    state.counters["ours_over_direct"] = directSeconds > 0 ? ourSeconds / directSeconds : 0;
    endGame();
}

}  // namespace

BENCHMARK(StageFrameOursVersusDirect)->Unit(benchmark::kMillisecond)->MinTime(2.0);
