// The web build in the installed headless Chromium, as the browser test and the frame-cost
// measurement drive it: a local server for the build, where design points lie on the page, and
// the game seen through its page: the journal lines and log it writes to the console, and the
// game time it shows in Module.wigFrames, by which touches are paced (replays count frames of
// game time).
import assert from "node:assert/strict";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import puppeteer from "puppeteer-core";

const CHROMIUM = process.env.WIG_CHROMIUM || "/usr/bin/chromium";
// A 9:16 phone held upright, two device pixels per CSS pixel; and a desktop browser's window,
// wider than tall, played with the mouse.
export const PHONE = { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
export const DESKTOP = { width: 1000, height: 600, deviceScaleFactor: 1, isMobile: false, hasTouch: false };
export const TIMEOUT_MS = 90_000;
// What the page said last, shown when the test fails.
export const consoleTail = [];

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json",
  ".png": "image/png",
};

// Serves the web build's folder on 127.0.0.1, on a port the system picks. With a login, it is
// also the ad server's login: POSTs to login.path are kept in login.requests and answered with
// login.reply as JSON.
export function serve(folder, login) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    if (login && request.method === "POST" && name === login.path) {
      let body = "";
      request.on("data", (chunk) => (body += chunk));
      request.on("end", () => {
        login.requests.push({ authorization: request.headers.authorization, body });
        response.writeHead(200, { "Content-Type": "application/json" }).end(JSON.stringify(login.reply));
      });
      return;
    }
    const file = path.join(root, name === "/" ? "index.html" : name);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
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
export function screenOf({ width, height }) {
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

export function readReplay(replayDir, stage) {
  const file = path.join(replayDir, `stage${String(stage).padStart(2, "0")}_1080x1920.jsonl`);
  const [note, ...touches] = fs.readFileSync(file, "utf8").trim().split("\n").map((line) => JSON.parse(line));
  assert.equal(note.stage, stage, `${file} is a replay of stage ${stage}`);
  return touches;
}

export class Game {
  // Screenshots go to screenshotDir.
  constructor(page, viewport, screenshotDir) {
    this.page = page;
    this.screenshotDir = screenshotDir;
    this.screen = screenOf(viewport);
    this.journal = [];
    this.console = [];
    const heard = (text) => {
      this.console.push(text);
      consoleTail.push(text);
      if (consoleTail.length > 60) consoleTail.shift();
      if (text.startsWith('{"t":')) this.journal.push(JSON.parse(text));
    };
    page.on("console", (message) => heard(message.text()));
    page.on("pageerror", (error) => heard(`page error: ${error.message}`));
  }

  // What found returns once it returns something.
  async until(description, found) {
    const deadline = Date.now() + TIMEOUT_MS;
    for (;;) {
      const result = found();
      if (result) return result;
      if (Date.now() > deadline) throw new Error(`waited in vain for ${description}`);
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
  }

  line(description, matches) {
    return this.until(`the journal line of ${description}`, () => this.journal.find(matches));
  }

  said(text) {
    return this.until(`"${text}" in the console`, () => this.console.includes(text));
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
    await this.page.screenshot({ path: path.join(this.screenshotDir, name) });
  }
}

// Heights of the title's start (continue) button on a tall screen and on a wider one, and of
// its share button.
export const START_TALL = 550;
export const START_WIDE = 500;
export const SHARE = 170;

export function launchBrowser(profile) {
  return puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir: profile,
    // Root in a container has no sandbox to give; the page is our own, from loopback.
    // No name resolves but loopback's: the share page's tab goes nowhere.
    args: ["--no-sandbox", "--mute-audio", "--enable-unsafe-swiftshader", "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1"],
  });
}

// From the title of a first visit: start, stage 1 through its first-run tutorial and the
// committed winning replay, to the result's journal line. The tutorial waits for a tap twice:
// once its first page is up (after 3 s), and once the wig it holds has dropped and the second
// page is up (3.4 s later); then the play starts. The taps must start the sound. With a
// screenshot name, the play is pictured a second into the replay.
export async function playFirstStage(game, replayDir, screenshotName) {
  const centre = game.screen.centreX;
  await game.tapStartingTheSound(centre, START_TALL);
  const stage1 = await game.scene("Stage001");
  await game.reach(stage1.t + 5);
  await game.tapStartingTheSound(centre, 640);
  await game.reach(stage1.t + 9.5);
  await game.tap(centre, 640);
  const touches = readReplay(replayDir, 1);
  const screenshot = screenshotName && { frame: touches[0].frame + 60, name: screenshotName };
  await game.replay(touches, stage1.t + 9.8 - touches[0].frame / 60, screenshot);
  return game.line("stage 1's result", (line) => line.event === "result" && line.stage === 1);
}

// The page's frame statistics: the animation frames that stepped, their mean and largest cost.
export async function frameStats(page) {
  return page.evaluate(() => ({ ...window.Module.wigFrames }));
}
