#pragma once
// The game's fixed content: music and effect files, the outfit unlock thresholds, which
// outfits belong to which character, and the collection's profile texts.
#include <array>

// The font every label of the game asks for; a fallback font stands in when it is not installed.
inline constexpr char GAME_FONT[] = "fonts/Hiragino Kaku Gothic ProN W6.otf";

constexpr int OJISAN_CHARACTER_COUNT = 3;
constexpr int OJISAN_OUTFIT_COUNT = 10;
constexpr int OUTFIT_STATUS_ROWS = 3;

inline constexpr std::array<const char*, OJISAN_CHARACTER_COUNT> SOUND_BGM = {
    "sounds/NSR-456-22.mp3", "sounds/NSR-453-06.mp3", "sounds/NSR-453-19.mp3"};

// Where each effect stands in SOUND_EFFECT.
enum SoundEffectIndex : int {
    EFFECT_START = 0,   // start from the title
    EFFECT_BUTTON = 1,  // every other button
    EFFECT_STAGE_CLEARED = 2,
    EFFECT_STAGE_FAILED = 3,
};
inline constexpr std::array<const char*, 4> SOUND_EFFECT = {
    "sounds/NSE-S391-210.mp3", "sounds/NSE-S391-011.mp3", "sounds/NSE-S261-02.mp3",
    "sounds/NSE-S172-89.mp3"};

// Points needed for each outfit; outfits unlock strictly in this order.
inline constexpr std::array<int, OJISAN_OUTFIT_COUNT> OUTFIT_REQUIREMENT = {0,  2,  15, 20, 30,
                                                                            40, 50, 55, 65, 100};

inline constexpr std::array<int, OJISAN_CHARACTER_COUNT> OJISAN_TOTAL_OUTFIT = {4, 3, 3};
// The first outfit of each character is the one that unlocks the character.
inline constexpr std::array<int, 4> OJISAN_00_OUTFIT = {0, 2, 5, 9};
inline constexpr std::array<int, 3> OJISAN_01_OUTFIT = {1, 3, 6};
inline constexpr std::array<int, 3> OJISAN_02_OUTFIT = {4, 7, 8};

using OutfitTexts = std::array<const char*, OJISAN_OUTFIT_COUNT>;
using OutfitStatusTexts = std::array<std::array<const char*, OUTFIT_STATUS_ROWS>, OJISAN_OUTFIT_COUNT>;

// Per outfit: the wearer's name, a one-line motto, and up to three profile rows (an empty
// title marks a row without content).
extern const OutfitTexts OUTFIT_OJISAN_NAME;
extern const OutfitTexts OUTFIT_OJISAN_DESC;
extern const OutfitStatusTexts OUTFIT_OJISAN_STATUS_TITLE;
extern const OutfitStatusTexts OUTFIT_OJISAN_STATUS_DESC;
