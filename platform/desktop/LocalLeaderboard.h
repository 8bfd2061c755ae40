#pragma once
// The desktop's stand-in for the game service's leaderboard: the totals posted to each
// leaderboard id, kept in a file of the data directory, the best first, and the one posted
// last (the player's current total) remembered to be marked.
#include <string>
#include <vector>

class LocalLeaderboard {
public:
    static constexpr const char* FILE_NAME = "leaderboard.json";
    // How many totals a leaderboard keeps.
    static constexpr size_t KEPT = 10;

    struct Board {
        std::vector<int> best;  // highest first, each total once
        int current = -1;       // the last one posted; -1 before any
    };

    void record(const std::string& leaderboard, int score);
    Board read(const std::string& leaderboard) const;
    // The overlay's lines: rank, total, and a mark on the current one.
    static std::string describe(const Board& board);

    std::string path() const;
};
