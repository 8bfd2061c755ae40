#pragma once
// Keys of the progress values kept encrypted through DataManager. The texts are what saved
// games hold, so they never change (the misspelt record key included).

constexpr char PLAY_COUNT_KEY[] = "PLAY_COUNT_KEY";
constexpr char OJISAN_POINT_KEY[] = "OJISAN_POINT_KEY";
constexpr char CURR_CHARACTER_KEY[] = "CURR_CHARACTER_KEY";
constexpr char STAGE_CELAR_RECORD_KEY[] = "STAGE_CELAR_RECORD_KEY";
constexpr char OUTFIT_UNLOCKED_KEY[] = "OUTFIT_UNLOCKED_KEY";  // indexed 0..9
constexpr char CHAR_UNLOCKED_KEY[] = "CHAR_UNLOCKED_KEY";      // indexed 0..2
constexpr char HAS_SHOW_RATE_DIALOG_KEY[] = "HAS_SHOW_RATE_DIALOG_KEY";
constexpr char HAS_CLICKED_RATE_KEY[] = "HAS_CLICKED_RATE_KEY";
constexpr char HAS_RATE_KEY[] = "HAS_RATE_KEY";
constexpr char HAS_GOT_RATE_REWARD[] = "HAS_GOT_RATE_REWARD";
constexpr char IS_RESUME_FROM_ADDASH_KEY[] = "IS_RESUME_FROM_ADDASH_KEY";
constexpr char GAME_TUTOR_KEY[] = "GAME_TUTOR_KEY";
constexpr char RESULT_TUTOR_KEY[] = "RESULT_TUTOR_KEY";
