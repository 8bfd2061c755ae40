// What a frame costs in the browser, measured by hand (not a test): the web build in headless
// Chromium at a phone's 1080x1920 frame (360x640 CSS pixels, three device pixels each, as the
// desktop's default frame), idle on the title for ten seconds of game time, then playing
// stage 1 through its tutorial to the success panel. A frame's cost is one animation frame
// that stepped the game: its steps, the drawing and the hand-over to the canvas.
//
//   node frame_cost.mjs WEB_BUILD_DIR REPLAY_DIR [DEVICE_PIXELS_PER_CSS_PIXEL]
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

import { Game, PHONE, frameStats, launchBrowser, playFirstStage, serve } from "./web_game.mjs";

const [webBuild, replayDir, scale = "3"] = process.argv.slice(2);

function report(name, before, after) {
  const frames = after.frames - before.frames;
  const mean = (after.totalMs - before.totalMs) / frames;
  const over = after.overBudget - before.overBudget;
  console.log(`${name.padEnd(8)} ${String(frames).padStart(5)} frames, mean ${mean.toFixed(2)} ms ` +
              `(${((mean / (1000 / 60)) * 100).toFixed(0)}% of 16.7 ms), over 16.7 ms: ${over}`);
}

async function main() {
  const viewport = { ...PHONE, deviceScaleFactor: Number(scale) };
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "wig-frames-"));
  const server = await serve(webBuild);
  const browser = await launchBrowser(profile);
  try {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    const game = new Game(page, viewport);
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    const title = await game.scene("TitleScene");
    await game.reach(title.t + 2);
    const titleStart = await frameStats(page);
    await game.reach(title.t + 12);
    const titleEnd = await frameStats(page);
    const won = await playFirstStage(game, replayDir);
    await game.reach(won.t + 3);
    const stageEnd = await frameStats(page);
    const frame = game.console.find((text) => text.startsWith("Game: visible size"));
    console.log(`${frame}\nlargest frame of the run: ${stageEnd.maxMs.toFixed(1)} ms`);
    report("title", titleStart, titleEnd);
    report("stage 1", titleEnd, stageEnd);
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
