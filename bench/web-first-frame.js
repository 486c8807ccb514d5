// First frame of the game in headless Chromium (page opened to the home screen drawn, from the
// built page on 127.0.0.1) against the native binary (start to exit after its first frame,
// offscreen, rasterised), as medians of RUNS in one run of this script.
// Usage: node bench/web-first-frame.js [RUNS]   (after scripts/web-build.sh and the tests' npm ci)
'use strict';
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { ROOT, serveGame, launchBrowser, openGame } = require('../tests/web/browser.js');

const RUNS = Number(process.argv[2] || 5);
const median = values => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];

(async () => {
  const server = await serveGame();
  const browser = await launchBrowser();
  const web = [];
  try {
    for (let i = 0; i < RUNS; ++i) {
      const page = await openGame(browser, server.url, { args: ['--frame', '640x960', '--mute'],
                                                         width: 640, height: 960 });
      web.push(await page.evaluate(() => window.yolkfield.firstFrameMs));
      await page.close();
    }
  } finally {
    await browser.close();
    await server.close();
  }
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'yolkfield-first-frame-'));
  fs.writeFileSync(path.join(dir, 'quit.script'), 'quit\n');
  const native = [];
  for (let i = 0; i < RUNS; ++i) {
    const start = process.hrtime.bigint();
    execFileSync(path.join(ROOT, 'build/yolkfield'),
                 ['--frame', '640x960', '--mute', '--fast', '--script', 'quit.script', '--data', 'data'],
                 { cwd: dir, stdio: 'ignore',
                   env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' } });
    native.push(Number(process.hrtime.bigint() - start) / 1e6);
  }
  fs.rmSync(dir, { recursive: true, force: true });
  console.log(`first frame, median of ${RUNS}: Chromium ${median(web).toFixed(0)} ms ` +
              `(page open to the home screen drawn), native ${median(native).toFixed(0)} ms ` +
              `(start to exit after the first frame)`);
})();
