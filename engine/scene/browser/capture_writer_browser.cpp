// Screen captures in a browser build, which has no thread to encode on: the browser's own PNG
// encoder (a canvas's toBlob) does it while the game goes on, and the file is written when the
// bytes come back between two frames. Encoding a whole frame in the game's frame instead stalls
// the page for a fifth of a second. The results are delivered in order, as elsewhere.
#include <emscripten/emscripten.h>

#include <SDL_surface.h>

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "engine/base/log.h"
#include "engine/render/png_format.h"
#include "engine/scene/capture_writer.h"
#include "engine/storage/atomic_file.h"

namespace engine {

namespace {

// A capture the browser is encoding, by the number the page hands back with its bytes.
struct Encoding {
    const CaptureWriter* writer = nullptr;
    std::string bytes;
    // Writes the bytes (none: the browser could not encode) and finishes the capture.
    std::function<void(const std::string*)> finish;
};

std::map<unsigned, Encoding>& encodings() {
    static std::map<unsigned, Encoding> underWay;
    return underWay;
}

unsigned nextNumber = 1;

bool writeCapture(const std::string& path, const std::string& bytes) {
    std::string error;
    const bool written = writeFileAtomically(path, bytes, error);
    if (!written) log("Director: %s", error.c_str());
    return written;
}

// When the browser cannot encode, or the capture is needed before it has: our own encoder.
bool encodeHere(const SDL_Surface& frame, const std::string& path) {
    std::string bytes, error;
    if (!encodePng(frame, bytes, error)) {
        log("Director: cannot write %s: %s", path.c_str(), error.c_str());
        return false;
    }
    return writeCapture(path, bytes);
}

// A written capture's frame is the next capture's buffer, unless one is kept already.
void keepOrFree(SDL_Surface*& spare, SDL_Surface* frame) {
    if (spare) SDL_FreeSurface(frame);
    else spare = frame;
}

// Every capture of the writer that the browser still has, encoded here at once, in order; what
// the browser hands back for them later is dropped.
void finishAllHere(const CaptureWriter* writer) {
    for (auto it = encodings().begin(); it != encodings().end();) {
        if (it->second.writer != writer) {
            ++it;
            continue;
        }
        Encoding encoding = std::move(it->second);
        it = encodings().erase(it);
        encoding.finish(nullptr);
    }
}

}  // namespace

}  // namespace engine

// Where the page puts the encoded bytes of a capture: room for size bytes; null when the
// capture is no longer waited for.
extern "C" EMSCRIPTEN_KEEPALIVE char* browserCaptureRoom(unsigned number, int size) {
    const auto found = engine::encodings().find(number);
    if (found == engine::encodings().end()) return nullptr;
    found->second.bytes.resize(size_t(size));
    return found->second.bytes.data();
}

// The page has put the bytes in their room, or (encoded 0) could not encode the capture.
extern "C" EMSCRIPTEN_KEEPALIVE void browserCaptureEncoded(unsigned number, int encoded) {
    const auto found = engine::encodings().find(number);
    if (found == engine::encodings().end()) return;
    engine::Encoding encoding = std::move(found->second);
    engine::encodings().erase(found);
    encoding.finish(encoded ? &encoding.bytes : nullptr);
}

// The ARGB rows into a canvas of the frame's size, in the byte order a canvas takes (red, green,
// blue, alpha), then the browser's PNG encoder. The pixels are copied at once; the bytes come
// back to the two functions above.
EM_JS(void, encodeInBrowser, (unsigned number, const unsigned char* pixels, int width, int height, int pitch), {
    var canvas = document.createElement("canvas");
    canvas.width = width;
    canvas.height = height;
    var context = canvas.getContext("2d");
    var image = context.createImageData(width, height);
    var out = new Uint32Array(image.data.buffer);
    for (var y = 0; y < height; ++y) {
        var from = (pixels + y * pitch) >> 2;
        var to = y * width;
        for (var x = 0; x < width; ++x) {
            var argb = HEAPU32[from + x];
            out[to + x] = (argb & 0xff00ff00) | ((argb & 0xff) << 16) | ((argb >>> 16) & 0xff);
        }
    }
    context.putImageData(image, 0, 0);
    var failed = function() { _browserCaptureEncoded(number, 0); };
    canvas.toBlob(function(blob) {
        if (!blob) return failed();
        blob.arrayBuffer().then(function(buffer) {
            var room = _browserCaptureRoom(number, buffer.byteLength);
            if (!room) return;
            HEAPU8.set(new Uint8Array(buffer), room);
            _browserCaptureEncoded(number, 1);
        }, failed);
    }, "image/png");
});

namespace engine {

// The first capture finds a frame buffer ready, made while a play starts.
CaptureWriter::CaptureWriter(int frameWidth, int frameHeight) {
    if (frameWidth > 0 && frameHeight > 0)
        spareFrame_ = SDL_CreateRGBSurfaceWithFormat(0, frameWidth, frameHeight, 32, SDL_PIXELFORMAT_ARGB8888);
}

// Captures still with the browser are encoded here, so every file asked for is written; their
// call-backs are dropped with the director's state.
CaptureWriter::~CaptureWriter() {
    finishAllHere(this);
    SDL_FreeSurface(spareFrame_);
}

SDL_Surface* CaptureWriter::frameBuffer(int width, int height) {
    SDL_Surface* frame = std::exchange(spareFrame_, nullptr);
    if (frame && frame->w == width && frame->h == height) return frame;
    SDL_FreeSurface(frame);
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
}

// The frame stays with its capture until the file is written, for our own encoder to take over.
void CaptureWriter::write(SDL_Surface* frame, const std::string& path, Done done) {
    jobs_.push_back({frame, path, std::move(done)});
    const unsigned number = nextNumber++;
    Encoding& encoding = encodings()[number];
    encoding.writer = this;
    encoding.finish = [this, frame](const std::string* bytes) {
        for (Job& job : jobs_) {
            if (job.frame != frame || job.finished) continue;
            job.written = bytes ? writeCapture(job.path, *bytes) : encodeHere(*frame, job.path);
            keepOrFree(spareFrame_, frame);
            job.frame = nullptr;
            job.finished = true;
            return;
        }
    };
    encodeInBrowser(number, static_cast<const unsigned char*>(frame->pixels), frame->w, frame->h, frame->pitch);
}

// Waiting is encoding here what the browser has not handed back yet: a page cannot wait for it.
void CaptureWriter::deliver(bool wait) {
    if (wait) finishAllHere(this);
    while (!jobs_.empty() && jobs_.front().finished) {
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Popped first: the call-back may ask for another capture.
        if (job.done) job.done(job.written, job.path);
    }
}

bool CaptureWriter::busy() const { return !jobs_.empty(); }

}  // namespace engine
