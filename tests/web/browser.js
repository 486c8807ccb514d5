// What the browser tests share: a server for the built page, headless Chromium, and the
// game's page opened with options and files of its own.
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const ROOT = path.resolve(__dirname, '../..');
const GAME_DIR = process.env.YOLKFIELD_WEB_DIR || path.join(ROOT, 'build/web/game');
const CHROMIUM = process.env.YOLKFIELD_CHROMIUM || '/usr/bin/chromium';
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };

/** Serves the built page on 127.0.0.1 at a free port; resolves to { url, close }. */
function serveGame() {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = path.join(GAME_DIR, name === '/' ? 'index.html' : path.normalize(name));
    if (!file.startsWith(GAME_DIR) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                              'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise(done => server.close(done)),
  })));
}

/** Headless Chromium with software WebGL and a profile of its own (removed on close). */
async function launchBrowser(extraArgs = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'yolkfield-chromium-'));
  const args = ['--headless=new', '--use-gl=angle', '--use-angle=swiftshader',
                '--enable-unsafe-swiftshader', '--disable-background-networking',
                '--disable-component-update', '--no-first-run', '--disable-sync',
                `--user-data-dir=${profile}`, ...extraArgs];
  // Chromium's sandbox cannot start as root (CI runs as root).
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: false, args,
                                           defaultViewport: null, protocolTimeout: 600000 });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

/** Opens the game with `args` (its command line) and `files` (path -> text) in a
 *  `width` x `height` window of `browser` (or of a browser context: pages of one context share
 *  their saved data); resolves once the first frame is on screen. */
async function openGame(browser, url, { args, files = {}, width = 320, height = 480 }) {
  const page = await browser.newPage();
  await page.setViewport({ width, height });
  page.consoleLines = [];
  page.on('console', message => page.consoleLines.push(message.text()));
  page.on('pageerror', error => page.consoleLines.push('page error: ' + error.message));
  await page.evaluateOnNewDocument((args, files) => {
    window.yolkfield = { args, files };
  }, args, files);
  await page.goto(url);
  await waitFor(page, 'window.yolkfield.started');
  return page;
}

/** Waits until `expression` is true in the page (game time runs at the page's pace). */
async function waitFor(page, expression, timeout = 120000) {
  try {
    await page.waitForFunction(expression, { timeout, polling: 100 });
  } catch (error) {
    // The last lines the page wrote, each once.
    const said = [...new Set(page.consoleLines)].slice(-20).join('\n');
    throw new Error(`${expression} never held; the page said last:\n${said}`);
  }
}

/** A file of the page's file system, as a Buffer (null when it is not there). */
async function readGameFile(page, file) {
  const base64 = await page.evaluate(file => {
    try {
      const bytes = FS.readFile(file);
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000)
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return btoa(text);
    } catch (error) {
      return null;
    }
  }, file);
  return base64 === null ? null : Buffer.from(base64, 'base64');
}

/** How far two PNGs are apart, measured in `page`: the share of pixels with a channel more
 *  than `threshold` apart, and the mean channel difference (0-255). */
async function comparePngs(page, first, second, threshold = 32) {
  return page.evaluate(async (a, b, threshold) => {
    const pixels = async base64 => {
      const bytes = Uint8Array.from(atob(base64), c => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
                                             { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const [x, y] = [await pixels(a), await pixels(b)];
    if (x.width !== y.width || x.height !== y.height)
      return { sameSize: false, farShare: 1, meanDifference: 255 };
    let far = 0, total = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      let worst = 0;
      for (let c = 0; c < 4; ++c) {
        const d = Math.abs(x.data[i + c] - y.data[i + c]);
        total += d;
        worst = Math.max(worst, d);
      }
      if (worst > threshold) ++far;
    }
    return { sameSize: true, farShare: far / (x.data.length / 4), meanDifference: total / x.data.length };
  }, first.toString('base64'), second.toString('base64'), threshold);
}

/** How many different colours a PNG has (an empty canvas has one). */
async function colourCount(page, png) {
  return page.evaluate(async base64 => {
    const bytes = Uint8Array.from(atob(base64), c => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const context = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const data = new Uint32Array(context.getImageData(0, 0, bitmap.width, bitmap.height).data.buffer);
    return new Set(data).size;
  }, png.toString('base64'));
}

/** Waits until the game has run `frames` frames of game time from now. */
async function runFrames(page, frames) {
  const until = (await page.evaluate(() => window.yolkfield.frames)) + frames;
  await waitFor(page, `window.yolkfield.frames >= ${until}`);
}

module.exports = { ROOT, GAME_DIR, serveGame, launchBrowser, openGame, waitFor, readGameFile,
                   comparePngs, colourCount, runFrames };
