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
// A 9:16 phone held upright, two device pixels per CSS pixel; and a desktop browser's window,
// wider than tall, played with the mouse.
const PHONE = { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const DESKTOP = { width: 1000, height: 600, deviceScaleFactor: 1, isMobile: false, hasTouch: false };
const TIMEOUT_MS = 90_000;
// What the page said last, shown when the test fails.
const consoleTail = [];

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

// How design units (y up) lie on a page of this viewport: the game's frame is the page's own
// shape within 3:4 to 9:21, letterboxed in the middle; a page wider than 2:3 is a tablet, whose
// 960 units fill the frame's height, else the 640 units fill its width.
function screenOf({ width, height }) {
  const ratio = Math.min(Math.max(height / width, 4 / 3), 21 / 9);
  const shownWidth = Math.min(width, height / ratio);
  const shownHeight = shownWidth * ratio;
  const unit = height / width < 1.5 ? shownHeight / 960 : shownWidth / 640;
  return {
    // The middle of the visible design area, as the game's layout has it.
    centreX: shownWidth / unit / 2,
    toPage: (x, y) => ({ x: (width - shownWidth) / 2 + x * unit, y: (height - shownHeight) / 2 + shownHeight - y * unit }),
  };
}

function readReplay(stage) {
  const file = path.join(replayDir, `stage${String(stage).padStart(2, "0")}_1080x1920.jsonl`);
  const [note, ...touches] = fs.readFileSync(file, "utf8").trim().split("\n").map((line) => JSON.parse(line));
  assert.equal(note.stage, stage, `${file} is a replay of stage ${stage}`);
  return touches;
}

class Game {
  constructor(page, viewport) {
    this.page = page;
    this.screen = screenOf(viewport);
    this.journal = [];
    this.console = [];
    page.on("console", (message) => {
      const text = message.text();
      this.console.push(text);
      consoleTail.push(text);
      if (consoleTail.length > 60) consoleTail.shift();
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
        throw new Error(`no journal line for ${description}`);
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
    const at = this.screen.toPage(x, y);
    await this.page.touchscreen.tap(at.x, at.y);
  }

  async click(x, y) {
    const at = this.screen.toPage(x, y);
    await this.page.mouse.click(at.x, at.y);
  }

  // Headless Chromium lets a page play sound before any gesture, which a phone's browser does
  // not; so the sound is suspended here as such a browser keeps it (or suspends it again), and
  // the tap must start it.
  async tapStartingTheSound(x, y) {
    const state = () => this.page.evaluate(() => window.Module.SDL2?.audioContext?.state);
    await this.page.evaluate(() => window.Module.SDL2.audioContext.suspend());
    assert.equal(await state(), "suspended");
    await this.tap(x, y);
    await this.page.waitForFunction(() => window.Module.SDL2.audioContext.state === "running", { timeout: 5000 });
  }

  // The touches of a replay, each at its frame counted from the game time `start`; the
  // screenshot is taken at the frame given, in the middle of the play.
  async replay(touches, start, screenshot) {
    for (const touch of touches) {
      if (screenshot && touch.frame > screenshot.frame && !screenshot.taken) {
        await this.reach(start + screenshot.frame / 60);
        await this.screenshot(screenshot.name);
        screenshot.taken = true;
      }
      await this.reach(start + touch.frame / 60);
      const at = this.screen.toPage(touch.x, touch.y);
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

// Heights of the title's start (continue) button on a tall screen and on a wider one, and of
// its share button.
const START_TALL = 550;
const START_WIDE = 500;
const SHARE = 170;

async function main() {
  fs.mkdirSync(screenshotDir, { recursive: true });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "wig-browser-"));
  const server = await serve(webBuild);
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir: profile,
    // Root in a container has no sandbox to give; the page is our own, from loopback.
    // No name resolves but loopback's: the share page's tab goes nowhere.
    args: ["--no-sandbox", "--mute-audio", "--enable-unsafe-swiftshader", "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1"],
  });
  try {
    const page = await browser.newPage();
    await page.setViewport(PHONE);
    const address = `http://127.0.0.1:${server.address().port}/`;

    // A first visit: the title, then stage 1 with its first-run tutorial.
    let game = new Game(page, PHONE);
    await page.goto(address);
    const title = await game.scene("TitleScene");
    await game.reach(title.t + 2);
    await game.screenshot("1-title.png");
    const centre = game.screen.centreX;
    await game.tapStartingTheSound(centre, START_TALL);
    const stage1 = await game.scene("Stage001");
    // The tutorial waits for a tap twice: once its first page is up (after 3 s), and once the
    // wig it holds has dropped and the second page is up (3.4 s later); then the play starts.
    await game.reach(stage1.t + 5);
    await game.tapStartingTheSound(centre, 640);
    await game.reach(stage1.t + 9.5);
    await game.tap(centre, 640);
    const touches = readReplay(1);
    await game.replay(touches, stage1.t + 9.8 - touches[0].frame / 60, { frame: touches[0].frame + 60, name: "2-stage1.png" });
    const won = await game.line("stage 1 won", (line) => line.event === "result" && line.stage === 1);
    assert.equal(won.won, true, "stage 1 is won");
    const point = await game.line("the first point", (line) => line.event === "point");
    assert.equal(point.total, 1);
    await game.reach(won.t + 3);
    await game.screenshot("3-success.png");
    await game.savesKept();

    // The page again, as after closing the tab: the point is kept, so the title continues with
    // stage 2, and its win is the second point.
    game = new Game(page, PHONE);
    await page.reload();
    const again = await game.scene("TitleScene");
    await game.reach(again.t + 2);
    await game.screenshot("4-title-again.png");
    await game.tap(centre, START_TALL);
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
    await page.close();

    // A desktop browser's window, wider than tall: the tablet policy in a letterboxed 3:4 frame,
    // played with the mouse. The share button opens the share page in a new tab, and the game
    // goes on with stage 3 when the player is back.
    const desktop = await browser.newPage();
    await desktop.setViewport(DESKTOP);
    game = new Game(desktop, DESKTOP);
    await desktop.goto(address);
    const wide = await game.scene("TitleScene");
    await game.reach(wide.t + 2);
    await game.screenshot("6-desktop-title.png");
    const opened = new Promise((resolve) => browser.once("targetcreated", resolve));
    await game.click(game.screen.centreX - 85, SHARE);
    const shareTab = await opened;
    assert.match(shareTab.url(), /^https:\/\/twitter\.com\/intent\/tweet\?text=/);
    await (await shareTab.page())?.close();
    await desktop.bringToFront();
    await game.click(game.screen.centreX, START_WIDE);
    await game.scene("Stage003");
    console.log(`screenshots in ${screenshotDir}`);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(`${error.stack || error}\nthe page's console said last:\n${consoleTail.join("\n")}`);
  process.exit(1);
});
