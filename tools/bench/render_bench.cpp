// Frame cost of a busy scene, headless at 1080x1920: 300 sprites that move, turn and fade,
// stepped and drawn through the director, against drawing the same 300 quads straight through
// SDL_RenderGeometry on a software renderer of the same size. Reports both costs per frame and
// their ratio. Argument 1 is that case; argument 0 leaves the sprites upright (menus, panels),
// which the engine draws as rectangle copies rather than triangles, and which the direct
// drawing hands to the same call the right way up (a pair of triangles that make an upright
// rectangle the library draws as a copy).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/action/action_interval.h"
#include "engine/app/headless_harness.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "paired_timing.h"

namespace {

constexpr int kSprites = 300;
constexpr int kWidth = 1080, kHeight = 1920;
constexpr int kPicture = 96;
// Design units to pixels under the fixed-width policy at this frame size.
constexpr float kScale = kWidth / 640.0f;

// A round, soft-edged picture, so that blending does real work.
SDL_Surface* makePicture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kPicture, kPicture, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* pixels = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < kPicture; ++y)
        for (int x = 0; x < kPicture; ++x) {
            const float d = std::hypot(x - kPicture / 2.0f, y - kPicture / 2.0f) / (kPicture / 2.0f);
            const uint32_t alpha = d >= 1 ? 0 : uint32_t(255 * (1 - d * d));
            pixels[y * s->pitch / 4 + x] = alpha << 24 | uint32_t(120 + x) << 16 | uint32_t(60 + y) << 8 | 40;
        }
    return s;
}

engine::Vec2 startOf(int i) { return {20.0f + 37 * (i % 17), 40.0f + 61 * (i / 17)}; }

// The engine's way: sprites with actions and a per-frame turn, stepped and drawn by the director.
struct OurScene {
    engine::HeadlessHarness harness{{.screen = engine::Size(kWidth, kHeight)}};
    explicit OurScene(bool turning) {
        engine::SpriteFrame frame{std::make_shared<engine::Texture>(makePicture()),
                                  engine::Rect(0, 0, kPicture, kPicture)};
        engine::Scene* scene = engine::Scene::create();
        for (int i = 0; i < kSprites; ++i) {
            engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
            sprite->setPosition(startOf(i));
            scene->addChild(sprite);
            const float sway = 30.0f + i % 7;
            sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::MoveBy::create(1.0f, engine::Vec2(sway, 10)),
                engine::MoveBy::create(1.0f, engine::Vec2(-sway, -10)))));
            sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::FadeTo::create(0.75f, 90), engine::FadeTo::create(0.75f, 255))));
            if (turning)
                sprite->schedule([sprite, i](float dt) { sprite->setRotation(sprite->getRotation() + (60 + i) * dt); },
                                 0, "turn");
        }
        harness.runScene(scene);
    }
    void frame() { harness.director().stepFrame(); }
};

// The same quads by hand: positions, angles and alphas computed inline, one SDL_RenderGeometry
// call per quad on a software renderer over a surface of the frame size.
struct DirectDrawing {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_Texture* texture = nullptr;
    int frameNumber = 0;
    bool turning;

    explicit DirectDrawing(bool turns) : turning(turns) {
        SDL_Surface* picture = makePicture();
        texture = SDL_CreateTextureFromSurface(renderer, picture);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(picture);
    }
    ~DirectDrawing() {
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
    DirectDrawing(const DirectDrawing&) = delete;
    DirectDrawing& operator=(const DirectDrawing&) = delete;

    void frame() {
        ++frameNumber;
        const float t = frameNumber / 60.0f;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        static constexpr int indices[6] = {0, 1, 2, 2, 1, 3};
        for (int i = 0; i < kSprites; ++i) {
            const float phase = std::fmod(t, 2.0f);
            const float sway = (30.0f + i % 7) * (phase < 1 ? phase : 2 - phase);
            const float x = startOf(i).x + sway, y = startOf(i).y + sway / 3;
            // Clockwise on a screen whose y grows downwards, as the node's rotation turns.
            const float angle = turning ? (60 + i) * t * std::numbers::pi_v<float> / 180 : 0;
            const float cosine = std::cos(angle), sine = std::sin(angle), half = kPicture / 2 * kScale;
            const float fade = std::fmod(t, 1.5f) / 0.75f;
            const auto alpha = uint8_t(fade < 1 ? 255 - 165 * fade : 90 + 165 * (fade - 1));
            const float px = x * kScale, py = kHeight - y * kScale;
            // The picture's corners from its top-left, the right way up: texture v grows
            // downwards as screen y does.
            SDL_Vertex v[4];
            const float corners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
            for (int k = 0; k < 4; ++k) {
                const float ox = corners[k][0] * half, oy = corners[k][1] * half;
                v[k] = {{px + ox * cosine - oy * sine, py + ox * sine + oy * cosine},
                        {255, 255, 255, alpha},
                        {(corners[k][0] + 1) / 2, (corners[k][1] + 1) / 2}};
            }
            SDL_RenderGeometry(renderer, texture, v, 4, indices, 6);
        }
    }
};

void SpriteFrameOursVersusDirect(benchmark::State& state) {
    const bool turning = state.range(0) != 0;
    OurScene ours(turning);
    DirectDrawing direct(turning);
    PairedTiming timing;
    for (auto _ : state) timing.run([&] { ours.frame(); }, [&] { direct.frame(); });
    const double frames = static_cast<double>(state.iterations());
    const double ourTime = timing.firstSeconds;
    const double directTime = timing.secondSeconds;
    state.counters["ours_ms_per_frame"] = 1e3 * ourTime / frames;
    state.counters["direct_ms_per_frame"] = 1e3 * directTime / frames;
    state.counters["ours_over_direct"] = directTime > 0 ? ourTime / directTime : 0;
    state.counters["budget_share"] = ourTime / frames / (1.0 / 60);
}

}  // namespace

BENCHMARK(SpriteFrameOursVersusDirect)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);
