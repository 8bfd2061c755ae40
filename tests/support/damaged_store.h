#pragma once
// Real damage to a settings file: the leaf pages of one of its tables or indexes (found through
// SQLite's page statistics) and a page overwritten with junk.
#include <sqlite3.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

// The leaf pages of a table or index, in key order, each with how many rows it holds.
inline std::vector<std::pair<int, int>> leafPages(const std::string& file, const char* name) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* pages = nullptr;
    sqlite3_prepare_v2(db, "SELECT pageno, ncell FROM dbstat WHERE name = ?1 AND pagetype = 'leaf' ORDER BY path",
                       -1, &pages, nullptr);
    sqlite3_bind_text(pages, 1, name, -1, SQLITE_STATIC);
    std::vector<std::pair<int, int>> leaves;
    while (sqlite3_step(pages) == SQLITE_ROW) {
        leaves.emplace_back(sqlite3_column_int(pages, 0), sqlite3_column_int(pages, 1));
    }
    sqlite3_finalize(pages);
    sqlite3_close(db);
    return leaves;
}

inline void overwritePage(const std::string& file, int page) {
    constexpr int PAGE_SIZE = 4096;
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(static_cast<std::streamoff>(page - 1) * PAGE_SIZE);
    out << std::string(PAGE_SIZE, '\x5a');
}

// The key index of the settings table, which every store has.
inline constexpr char SETTINGS_KEY_INDEX[] = "sqlite_autoindex_settings_1";
