// Frames a second of the browser version on phones' and a tablet's pages (Chromium's
// emulation, SwiftShader WebGL, on the processor), at the page's own animation frames (60 a
// second at most), on the home screen and on step one.
// Usage: node bench/web-phone-frames.js [SECONDS]   (after scripts/web-build.sh and the tests' npm ci)
'use strict';
const { serveGame, launchBrowser, openGame, designPoint, runFrames, DEVICES } =
  require('../tests/web/browser.js');

const SECONDS = Number(process.argv[2] || 3);

async function framesPerSecond(page) {
  await page.evaluate(() => { window.frameLog = []; });
  await new Promise(resolve => setTimeout(resolve, SECONDS * 1000));
  const log = await page.evaluate(() => window.frameLog);
  return (log.length - 1) / ((log.at(-1)[0] - log[0][0]) / 1000);
}

(async () => {
  const server = await serveGame();
  const browser = await launchBrowser();
  try {
    for (const [name, device] of Object.entries(DEVICES)) {
      const page = await openGame(browser, server.url, { args: ['--mute', '--seed', '3'], device });
      const frame = await page.evaluate(() => window.yolkfield.frame);
      await runFrames(page, 120);
      const home = await framesPerSecond(page);
      const at = await designPoint(page, 320, 200, { fromBottom: true });
      await page.touchscreen.tap(at.x, at.y);
      await runFrames(page, 120);
      const stepOne = await framesPerSecond(page);
      console.log(`${name} (${device.width}x${device.height} at ${device.deviceScaleFactor}, ` +
                  `frame ${frame[0]}x${frame[1]}): home ${home.toFixed(0)} frames/s, ` +
                  `step one ${stepOne.toFixed(0)} frames/s`);
      await page.close();
    }
  } finally {
    await browser.close();
    await server.close();
  }
})();
