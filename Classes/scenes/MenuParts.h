#pragma once
// Pieces every menu screen is built from: the stretched one-pixel background, picture names
// from a numbered pattern, buttons from one picture, looping frame animations, the blinking of
// arrows and a page turned by one, the hand-over of a share and its capture file, the game's
// font, and going to another scene through a fade.
#include <initializer_list>
#include <string>

#include "app/GameContent.h"
#include "engine/ui/widget.h"

namespace engine {
class Button;
class Node;
class PageView;
class RepeatForever;
class Scene;
}  // namespace engine

// A picture name from a printf pattern with one number: ("Title/top_chara_%02d.png", 2).
std::string pictureName(const char* pattern, int number);

// "Title/bg.png" at the screen centre, scaled by the visible width and height so that its one
// pixel covers the screen, at z 0.
void addMenuBackground(engine::Node* layer);

// A button from one picture at a position on the parent; null when the picture is missing.
engine::Button* addButton(engine::Node* parent, const std::string& image, engine::Vec2 position,
                          int z, engine::Widget::ClickCallback callback);

// The two switches the screens flip on controls that may be missing (a missing picture).
void setTouch(engine::Widget* widget, bool enabled);
void showIf(engine::Node* node, bool visible);

// The small menu button of the grid screens, "Game/btn_menu_s.png" at (C.x + 260, S.y - 60),
// z 3000; null when its picture is missing.
engine::Button* addMenuButton(engine::Node* layer, engine::Widget::ClickCallback callback);

// Shows the pictures in turn, each for frameSeconds, for ever.
engine::RepeatForever* loopOfPictures(std::initializer_list<std::string> pictures,
                                      float frameSeconds);

// Fade out 0.4 s, fade in 0.4 s, wait 0.2 s, for ever: how arrows ask to be pressed.
engine::RepeatForever* blinkForever();

// An arrow pressed beside a page strip: the strip turns one page (direction -1 or +1) with the
// click, and it and both arrows take no touch until the turn has ended. False, and nothing
// happens, when there is no page that way.
bool turnPageByArrow(engine::PageView* pages, int& currentPage, int direction,
                     engine::Widget* leftArrow, engine::Widget* rightArrow);

// Replaces the running scene through a fade of the given length (0 s goes in one frame).
void replaceSceneWithFade(engine::Scene* scene, float seconds);

// What a share button hands to the platform's share sheet: the app's name, the text under
// descriptionKey, the game's configured web page and a picture. Coming back from the share is
// no moment for the return-to-app ad.
void shareGame(const char* descriptionKey, const std::string& image);

// The screen capture the stage takes at a catch and the collection takes on a share, in the
// writable directory; the share buttons send it.
constexpr char CAPTURE_FILE[] = "captureScene.png";

// The fade between menu screens.
constexpr float MENU_FADE_SECONDS = 0.3f;
