#include "web/BrowserAudio.h"

#include <emscripten/emscripten.h>

// The mixer's sound goes through the audio context SDL keeps in Module.SDL2. A touch counts as
// a gesture when it ends, not when it starts.
EM_JS(void, resumeSoundOnGestures, (), {
    var resume = function() {
        var context = Module.SDL2 && Module.SDL2.audioContext;
        if (!context || context.state !== "suspended") return;
        context.resume().then(function() { console.log("BrowserAudio: sound unlocked"); }, function() {});
    };
    ["touchend", "mousedown", "keydown"].forEach(function(name) {
        document.addEventListener(name, resume, true);
    });
});

namespace BrowserAudio {

void unlockOnFirstGesture() { resumeSoundOnGestures(); }

}  // namespace BrowserAudio
