/*
 * Keeps each leaderboard as an entry of one JSON file in the writable directory, holding its best
 * scores and the latest one. Every call reads the file afresh, so no scores are held in memory
 * between calls.
 */
#include "desktop/LocalLeaderboard.h"

#include <algorithm>
#include <functional>

#include "desktop/JsonFile.h"
#include "engine/storage/file_utils.h"

std::string LocalLeaderboard::path() const {
    return engine::FileUtils::getInstance()->getWritablePath() + FILE_NAME;
}

LocalLeaderboard::Board LocalLeaderboard::read(const std::string& leaderboard) const {
    Board board;
    const nlohmann::json all = readJsonObject(path());
    const auto entry = all.find(leaderboard);
    // An unknown board reads as an empty one, so a first score needs no special case.
    if (entry == all.end() || !entry->is_object()) return board;
    if (const auto best = entry->find("best"); best != entry->end() && best->is_array()) {
        for (const nlohmann::json& score : *best)
            if (score.is_number_integer()) board.best.push_back(score.get<int>());
    }
    if (const auto current = entry->find("current"); current != entry->end() && current->is_number_integer())
        board.current = current->get<int>();
    return board;
}

void LocalLeaderboard::record(const std::string& leaderboard, int score) {
    Board board = read(leaderboard);
    // A score already listed is not added twice: 30 sent to 50, 30 leaves the list alone and only
    // becomes the current one.
    if (std::find(board.best.begin(), board.best.end(), score) == board.best.end()) board.best.push_back(score);
    std::sort(board.best.begin(), board.best.end(), std::greater<int>());
    // Cut after sorting, so the lowest scores are the ones dropped.
    if (board.best.size() > KEPT) board.best.resize(KEPT);
    board.current = score;

    // The whole file is read again because replacing it would otherwise lose the other boards.
    nlohmann::json all = readJsonObject(path());
    all[leaderboard] = {{"best", board.best}, {"current", board.current}};
    replaceJsonFile(path(), all);
}

std::string LocalLeaderboard::describe(const Board& board) {
    if (board.best.empty()) return "まだ記録がありません";
    std::string lines;
    for (size_t rank = 0; rank < board.best.size(); ++rank) {
        if (!lines.empty()) lines += '\n';
        lines += std::to_string(rank + 1) + ".  " + std::to_string(board.best[rank]) + " 人";
        if (board.best[rank] == board.current) lines += "  （いま）";
    }
    // A current score that missed the list gets its own last line: with 50 and 30 kept, 10 is
    // shown below them without a rank.
    if (std::find(board.best.begin(), board.best.end(), board.current) == board.best.end())
        lines += "\nいま:  " + std::to_string(board.current) + " 人";
    return lines;
}
