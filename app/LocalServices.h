#pragma once
// `--local-services`: the reference ad and time server (tools/ad_server) runs beside the game
// as a child process on 127.0.0.1, and the game's configuration is pointed at it. The server
// stops when the game ends, also when the game is killed: it serves only while its standard
// input, held by the game, stays open.
#include <sys/types.h>

#include <string>

class LocalServices {
public:
    LocalServices() = default;
    ~LocalServices();
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    // Starts the server of `scenario` with the configured login pairs and redirects the
    // configuration's ad and time hosts to it; false with a one-line reason in `error`.
    bool start(const std::string& serverProgram, const std::string& scenario, std::string& error);

private:
    pid_t child_ = -1;
    int input_ = -1;
    bool serving_ = false;
};
