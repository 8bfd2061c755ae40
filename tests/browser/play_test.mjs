// Plays the web build in the installed headless Chromium, as a phone would: a portrait page
// with touch, the title, stage 1 through its first-run tutorial and a committed winning replay,
// the success panel; then a reload, which must keep the point: the title continues with
// stage 2, and winning it makes the total 2. The game's HTTP goes to this test's server as its
// ad server. Last, a desktop browser's window played with the mouse.
//
//   node play_test.mjs WEB_BUILD_DIR REPLAY_DIR SCREENSHOT_DIR
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

import {
  DESKTOP, Game, PHONE, SHARE, START_TALL, START_WIDE, TIMEOUT_MS, consoleTail, frameStats, launchBrowser,
  playFirstStage, readReplay, serve,
} from "./web_game.mjs";

const [webBuild, replayDir, screenshotDir] = process.argv.slice(2);

// The ad server's login, answered by the test's server: the device id it hands out, and the
// credentials the page is configured with.
const DEVICE_ID = 42;
const CREDENTIALS = "wiguser:pass12";
// Where the catch's capture is kept: the game's data folder in the browser's storage.
const CAPTURE = "/data/catch-the-wig/captureScene.png";

// The picture the success panel's share sends, captured at the catch and encoded by the
// browser: a PNG of the frame's size in the saves' folder, whose colours are the frame's (the
// background's corner as the page shows it now, the panel being elsewhere).
async function checkCapture(page) {
  await page.waitForFunction((file) => FS.analyzePath(file).exists, { timeout: TIMEOUT_MS }, CAPTURE);
  const shown = await page.screenshot({ encoding: "base64" });
  const pictures = await page.evaluate(async (shownBase64, file) => {
    const corner = async (bytes) => {
      const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
      const canvas = document.createElement("canvas");
      canvas.width = bitmap.width;
      canvas.height = bitmap.height;
      const context = canvas.getContext("2d");
      context.drawImage(bitmap, 0, 0);
      return { width: bitmap.width, height: bitmap.height, pixel: [...context.getImageData(4, bitmap.height - 5, 1, 1).data] };
    };
    const shownBytes = Uint8Array.from(atob(shownBase64), (c) => c.charCodeAt(0));
    return { captured: await corner(FS.readFile(file)), shown: await corner(shownBytes) };
  }, shown, CAPTURE);
  assert.equal(pictures.captured.width, pictures.shown.width);
  assert.equal(pictures.captured.height, pictures.shown.height);
  pictures.captured.pixel.forEach((value, channel) =>
    assert.ok(Math.abs(value - pictures.shown.pixel[channel]) <= 3, `capture ${pictures.captured.pixel} as shown ${pictures.shown.pixel}`));
}

async function main() {
  fs.mkdirSync(screenshotDir, { recursive: true });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "wig-browser-"));
  const login = { path: "/velta/post/post_android.php", reply: { USERID: DEVICE_ID }, requests: [] };
  const logins = login.requests;
  const server = await serve(webBuild, login);
  const browser = await launchBrowser(profile);
  try {
    const page = await browser.newPage();
    await page.setViewport(PHONE);
    // What the page reports amiss in either visit.
    const failures = [];
    page.on("console", (message) => {
      const text = message.text();
      if (text.startsWith("BrowserStorage:") || text.startsWith("Failed to load resource")) failures.push(text);
    });
    page.on("pageerror", (error) => failures.push(`page error: ${error.message}`));
    const origin = `http://127.0.0.1:${server.address().port}`;
    const address = `${origin}/`;
    // The page names its own configuration before the game starts, as a deployment may: the
    // ad server is this test's server, so the game's HTTP goes through the browser's fetch.
    const configuration = JSON.stringify({ adServerHost: origin, adServerCredentials: CREDENTIALS });
    await page.evaluateOnNewDocument((text) => {
      window.Module = {
        preRun: [
          () => {
            FS.writeFile("/page-config.json", text);
            ENV.WIG_CONFIG = "/page-config.json";
          },
        ],
      };
    }, configuration);

    // A first visit: the title, then stage 1 with its first-run tutorial.
    let game = new Game(page, PHONE, screenshotDir);
    await page.goto(address);
    const title = await game.scene("TitleScene");
    await game.reach(title.t + 2);
    await game.screenshot("1-title.png");
    const centre = game.screen.centreX;
    await game.said(`VELTA json: {"USERID":${DEVICE_ID}}`);
    assert.equal(logins.length, 1);
    assert.equal(logins[0].authorization, `Basic ${Buffer.from(CREDENTIALS).toString("base64")}`);
    assert.match(logins[0].body, /^pn=com\.tarvolin\.catchthewig&pv=1\.0&ov=.+&lang=en&model=browser&json=1$/);
    const won = await playFirstStage(game, replayDir, "2-stage1.png");
    assert.equal(won.won, true, "stage 1 is won");
    const point = await game.line("the first point", (line) => line.event === "point");
    assert.equal(point.total, 1);
    await game.reach(won.t + 3);
    await game.screenshot("3-success.png");
    await checkCapture(page);
    await game.savesKept();

    // The page again, as after closing the tab: the point is kept, so the title continues with
    // stage 2, and its win is the second point.
    game = new Game(page, PHONE, screenshotDir);
    await page.reload();
    const again = await game.scene("TitleScene");
    await game.reach(again.t + 2);
    await game.screenshot("4-title-again.png");
    await game.tap(centre, START_TALL);
    // The device id the server gave is kept too, and sent with the next login.
    assert.equal(logins.length, 2);
    assert.match(logins[1].body, new RegExp(`&json=1&id=${DEVICE_ID}$`));
    const stage2 = await game.scene("Stage002");
    await game.replay(readReplay(replayDir, 2), stage2.t);
    const secondWin = await game.line("stage 2 won", (line) => line.event === "result" && line.stage === 2);
    assert.equal(secondWin.won, true, "stage 2 is won");
    const secondPoint = await game.line("the second point", (line) => line.event === "point");
    assert.equal(secondPoint.total, 2, "the point of the first visit was kept");
    await game.reach(secondWin.t + 3);
    await game.screenshot("5-stage2-success.png");
    assert.deepEqual(failures, [], "no page error, no storage failure and no file missing from the page");
    const frames = await frameStats(page);
    console.log(`browser frames: ${frames.frames} stepped, mean ${(frames.totalMs / frames.frames).toFixed(2)} ms, worst ${frames.maxMs.toFixed(2)} ms`);
    await page.close();

    // A desktop browser's window, wider than tall: the tablet policy in a letterboxed 3:4 frame,
    // played with the mouse. The share button opens the share page in a new tab, and the game
    // goes on with stage 3 when the player is back.
    const desktop = await browser.newPage();
    await desktop.setViewport(DESKTOP);
    game = new Game(desktop, DESKTOP, screenshotDir);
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
