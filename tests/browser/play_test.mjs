// Plays the web build in the installed headless Chromium, as a phone would: a portrait page
// with touch, the title, stage 1 through its first-run tutorial and a committed winning replay,
// the success panel; then a reload, which must keep the point: the title continues with
// stage 2, and winning it makes the total 2.
//
//   node play_test.mjs WEB_BUILD_DIR REPLAY_DIR SCREENSHOT_DIR
//
// The game writes its journal (one JSON object per line) to the page's console; the page shows
// the game time in Module.wigFrames, by which the touches are paced, as the replays count
// frames of game time.
import assert from "node:assert/strict";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

const [webBuild, replayDir, screenshotDir] = process.argv.slice(2);
const CHROMIUM = process.env.WIG_CHROMIUM || "/usr/bin/chromium";
// A 9:16 phone held upright, two device pixels per CSS pixel.
const VIEWPORT = { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const TIMEOUT_MS = 90_000;

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json",
};

// Serves the web build's folder on 127.0.0.1, on a port the system picks.
function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    const file = path.join(folder, name === "/" ? "index.html" : name);
    if (!file.startsWith(path.resolve(folder) + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// Where a design point (640 units wide, y up) lies on the page: the game's frame is the page's
// own shape within 3:4 to 9:21, letterboxed in the middle; a phone fixes the width.
function designToPage(x, y) {
  const { width, height } = VIEWPORT;
  const ratio = Math.min(Math.max(height / width, 4 / 3), 21 / 9);
  const shownWidth = Math.min(width, height / ratio);
  const shownHeight = shownWidth * ratio;
  const unit = height / width < 1.5 ? shownHeight / 960 : shownWidth / 640;
  return { x: (width - shownWidth) / 2 + x * unit, y: (height - shownHeight) / 2 + shownHeight - y * unit };
}

function readReplay(stage) {
  const file = path.join(replayDir, `stage${String(stage).padStart(2, "0")}_1080x1920.jsonl`);
  const [note, ...touches] = fs.readFileSync(file, "utf8").trim().split("\n").map((line) => JSON.parse(line));
  assert.equal(note.stage, stage, `${file} is a replay of stage ${stage}`);
  return touches;
}

class Game {
  constructor(page) {
    this.page = page;
    this.journal = [];
    this.console = [];
    page.on("console", (message) => {
      const text = message.text();
      this.console.push(text);
      if (text.startsWith('{"t":')) this.journal.push(JSON.parse(text));
    });
    page.on("pageerror", (error) => this.console.push(`page error: ${error.message}`));
  }

  async line(description, matches) {
    const deadline = Date.now() + TIMEOUT_MS;
    for (;;) {
      const found = this.journal.find(matches);
      if (found) return found;
      if (Date.now() > deadline) {
        throw new Error(`no journal line for ${description}; the console said:\n${this.console.slice(-40).join("\n")}`);
      }
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
  }

  scene(name) {
    return this.line(`the scene ${name}`, (line) => line.event === "scene" && line.name === name);
  }

  // Returns once the game has stepped to the given game time.
  async reach(seconds) {
    await this.page.waitForFunction((t) => window.Module?.wigFrames?.gameTime >= t - 1e-6, { polling: "raf", timeout: TIMEOUT_MS }, seconds);
  }

  async tap(x, y) {
    const at = designToPage(x, y);
    await this.page.touchscreen.tap(at.x, at.y);
  }

  // The touches of a replay, each at its frame counted from the game time `start`.
  async replay(touches, start) {
    for (const touch of touches) {
      await this.reach(start + touch.frame / 60);
      const at = designToPage(touch.x, touch.y);
      if (touch.phase === "began") await this.page.touchscreen.touchStart(at.x, at.y);
      else if (touch.phase === "moved") await this.page.touchscreen.touchMove(at.x, at.y);
      else await this.page.touchscreen.touchEnd();
    }
  }

  // Waits until the browser's database has every save (the copy after the last commit is done).
  async savesKept() {
    await this.page.waitForFunction(() => window.Module?.wigStorage && !window.Module.wigStorage.running, { timeout: TIMEOUT_MS });
  }

  async screenshot(name) {
    await this.page.screenshot({ path: path.join(screenshotDir, name) });
  }
}

// The title's start (continue) button on a tall screen, and the play area's middle.
const START_BUTTON = [320, 550];
const ANYWHERE = [320, 640];

async function main() {
  fs.mkdirSync(screenshotDir, { recursive: true });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "wig-browser-"));
  const server = await serve(webBuild);
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir: profile,
    // Root in a container has no sandbox to give; the page is our own, from loopback.
    args: ["--no-sandbox", "--mute-audio", "--enable-unsafe-swiftshader"],
  });
  try {
    const page = await browser.newPage();
    await page.setViewport(VIEWPORT);
    const address = `http://127.0.0.1:${server.address().port}/`;

    // A first visit: the title, then stage 1 with its first-run tutorial.
    let game = new Game(page);
    await page.goto(address);
    const title = await game.scene("TitleScene");
    await game.reach(title.t + 2);
    await game.screenshot("1-title.png");
    await game.tap(...START_BUTTON);
    const stage1 = await game.scene("Stage001");
    // The tutorial waits for a tap twice: once its first page is up (after 3 s), and once the
    // wig it holds has dropped and the second page is up (3.4 s later); then the play starts.
    await game.reach(stage1.t + 5);
    await game.tap(...ANYWHERE);
    await game.reach(stage1.t + 9.5);
    await game.tap(...ANYWHERE);
    const touches = readReplay(1);
    await game.replay(touches, stage1.t + 9.8 - touches[0].frame / 60);
    await game.screenshot("2-stage1.png");
    const won = await game.line("stage 1 won", (line) => line.event === "result" && line.stage === 1);
    assert.equal(won.won, true, "stage 1 is won");
    const point = await game.line("the first point", (line) => line.event === "point");
    assert.equal(point.total, 1);
    assert.ok(game.console.includes("BrowserAudio: sound unlocked"), "the first touch unlocked the sound");
    await game.reach(won.t + 3);
    await game.screenshot("3-success.png");
    await game.savesKept();

    // The page again, as after closing the tab: the point is kept, so the title continues with
    // stage 2, and its win is the second point.
    game = new Game(page);
    await page.reload();
    const again = await game.scene("TitleScene");
    await game.reach(again.t + 2);
    await game.screenshot("4-title-again.png");
    await game.tap(...START_BUTTON);
    const stage2 = await game.scene("Stage002");
    await game.replay(readReplay(2), stage2.t);
    const secondWin = await game.line("stage 2 won", (line) => line.event === "result" && line.stage === 2);
    assert.equal(secondWin.won, true, "stage 2 is won");
    const secondPoint = await game.line("the second point", (line) => line.event === "point");
    assert.equal(secondPoint.total, 2, "the point of the first visit was kept");
    await game.reach(secondWin.t + 3);
    await game.screenshot("5-stage2-success.png");
    const failures = game.console.filter((text) => text.startsWith("page error") || text.startsWith("BrowserStorage:"));
    assert.deepEqual(failures, [], "no page error and no storage failure");
    const frames = await page.evaluate(() => window.Module.wigFrames);
    console.log(`browser frames: ${frames.frames} stepped, mean ${(frames.totalMs / frames.frames).toFixed(2)} ms, worst ${frames.maxMs.toFixed(2)} ms`);
    console.log(`screenshots in ${screenshotDir}`);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error.stack || String(error));
  process.exit(1);
});
