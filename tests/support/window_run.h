#pragma once
// Runs the built game in a window on a private X server and hands back how it ended and what
// it said on stderr. The data directory is DIR/data.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/temp_directory.h"
#include "tests/support/virtual_display.h"

struct WindowRun {
    int status;
    std::string stderrText;
    std::string audioFile;  // where the disk driver writes
};

// audio: the environment that picks SDL's audio driver. window: xdotool commands run on the
// game's window as soon as it is there (e.g. "windowfocus --sync key m"), if any.
inline WindowRun runInWindow(const VirtualDisplay& display, const TempDirectory& dir, const std::string& audio,
                             const std::string& arguments, const std::string& window = "") {
    WindowRun run{-1, "", dir.path() + "speaker.raw"};
    const std::string errors = dir.path() + "stderr.txt";
    const std::string game = std::string(WIG_BINARY_DIR) + "/catch_the_wig --data-dir " + dir.path() + "data " +
                             arguments + " 2>" + errors + " >/dev/null";
    // xdotool's search reads a property of every window on the server; a window that another
    // client destroys meanwhile ends it with BadWindow before it typed anything, so that case is
    // tried again.
    const std::string typed = dir.path() + "typist.txt";
    const std::string typing = "ok=1; for attempt in 1 2 3 4 5; do if timeout 60 xdotool search --sync --name '^catch the wig$' " +
                               window + " 2>" + typed + "; then ok=0; break; fi; grep -q BadWindow " + typed +
                               " || break; done; [ \\$ok = 0 ] || { cat " + typed + " >&2; false; }";
    // A typist that fails is exit code 100, so a key that never arrived is not taken for a run.
    const std::string command = "DISPLAY=" + display.name() + " " + audio + " SDL_DISKAUDIOFILE=" + run.audioFile +
                                " sh -c \"" +
                                (window.empty() ? game
                                                : game + " & game=\\$!; " + typing +
                                                      " || { wait \\$game; exit 100; }; wait \\$game") +
                                "\"";
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::stringstream text;
    text << std::ifstream(errors).rdbuf();
    run.stderrText = text.str();
    return run;
}
