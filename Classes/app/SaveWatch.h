#pragma once
// Tells the player on screen when progress is not being kept: once at start-up when the store
// cannot be written or was found damaged (repaired or not), and again each time commits that
// were working start failing (a full disk). Saving itself goes on as before; this only tells.
namespace SaveWatch {

inline constexpr char CANNOT_SAVE_TEXT[] = "進行状況を保存できません。このまま遊んでも記録は残りません";
inline constexpr char REPAIRED_TEXT[] = "セーブデータが壊れていたので、読み出せた分を復元しました";
inline constexpr char UNREPAIRABLE_TEXT[] = "セーブデータが壊れていて復元できませんでした";

// Looks at the store as it was opened and watches its commits from then on.
void start();

}  // namespace SaveWatch
