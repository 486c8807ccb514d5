// What the browser tests share: a server for the built page, headless Chromium, and the
// game's page opened with options and files of its own.
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const { after, afterEach, before, beforeEach } = require('node:test');
const puppeteer = require('puppeteer-core');

const ROOT = path.resolve(__dirname, '../..');
const GAME_DIR = process.env.YOLKFIELD_WEB_DIR || path.join(ROOT, 'build/web/game');
const CHROMIUM = process.env.YOLKFIELD_CHROMIUM || '/usr/bin/chromium';
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png',
                '.webmanifest': 'application/manifest+json' };

/** Whether an Accept-Encoding header takes gzip. */
function acceptsGzip(header) {
  return (header || '').split(',').some(part => {
    const [name, ...params] = part.trim().split(';');
    return name.trim() === 'gzip' && !params.some(p => /^\s*q=0(\.0*)?\s*$/.test(p));
  });
}

/**
 * Serves the built page on 127.0.0.1 at a free port, as scripts/web-serve.py does (a file's gzip
 * copy to a browser that takes gzip); resolves to { url, close, sent } where sent lists each
 * response's { name, encoding, bytes }.
 */
function serveGame() {
  const sent = [];
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = path.join(GAME_DIR, name === '/' ? 'index.html' : path.normalize(name));
    if (!file.startsWith(GAME_DIR) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    const gzip = fs.existsSync(`${file}.gz`) && acceptsGzip(request.headers['accept-encoding']);
    const body = gzip ? `${file}.gz` : file;
    const bytes = fs.statSync(body).size;
    const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                      'Content-Length': bytes, 'Cache-Control': 'no-store', Vary: 'Accept-Encoding' };
    if (gzip) headers['Content-Encoding'] = 'gzip';
    response.writeHead(200, headers);
    sent.push({ name: path.relative(GAME_DIR, file), encoding: gzip ? 'gzip' : 'identity', bytes });
    fs.createReadStream(body).pipe(response);
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise(done => server.close(done)),
    sent,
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

/** Phones and a tablet as Chromium emulates them: page size in CSS pixels, pixel ratio, touch. */
const DEVICES = {
  phone: { width: 360, height: 740, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  smallPhone: { width: 390, height: 780, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  tablet: { width: 768, height: 1024, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
};

/** The same device turned a quarter. */
function turned(device) {
  return { ...device, width: device.height, height: device.width, isLandscape: device.width < device.height };
}

/** What every test page gets before its own scripts run: a meter on everything the page sends to
 *  its speakers (window.outputPeak, the loudest sample since it was last set to 0), and
 *  animation frames that can be held back (window.frameGapMs: a frame at most that often) or
 *  run as fast as timers go (window.frameGapMs = 0); window.frameLog records each frame's
 *  real time and the game time after it. */
function instrumentPage() {
  window.outputPeak = 0;
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    if (target instanceof AudioDestinationNode) {
      const context = target.context;
      if (!context.meter) {
        context.meter = context.createAnalyser();
        context.meter.fftSize = 2048;
        const samples = new Float32Array(context.meter.fftSize);
        setInterval(() => {
          context.meter.getFloatTimeDomainData(samples);
          for (const sample of samples) window.outputPeak = Math.max(window.outputPeak, Math.abs(sample));
        }, 20);
      }
      connect.call(this, context.meter);
    }
    return connect.call(this, target, ...rest);
  };
  window.frameGapMs = null;
  window.frameLog = null;
  const animationFrame = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = callback => {
    const run = time => {
      callback(time);
      if (window.frameLog) window.frameLog.push([performance.now(), window.yolkfield.gameSeconds]);
    };
    if (window.frameGapMs === null) return animationFrame(run);
    if (window.frameGapMs === 0) return setTimeout(() => run(performance.now()), 0);
    return setTimeout(() => animationFrame(run), window.frameGapMs);
  };
}

/** Opens the game with `args` (its command line; none: the page chooses the frame) and
 *  `files` (path -> text) in a page of `browser` (or of a browser context: pages of one
 *  context share their saved data), `width` x `height`, or as `device`; `beforeStart(page)`
 *  runs once the page is open and before the game may start (its data is held back till
 *  then). Resolves once the first frame is on screen. */
async function openGame(browser, url, { args, files = {}, width = 320, height = 528, device,
                                        beforeStart } = {}) {
  const page = await browser.newPage();
  await page.setViewport(device || { width, height });
  page.consoleLines = [];
  page.consoleTypes = [];
  page.on('console', message => {
    page.consoleLines.push(message.text());
    page.consoleTypes.push(message.type());
  });
  page.on('pageerror', error => page.consoleLines.push('page error: ' + error.message));
  await page.evaluateOnNewDocument(instrumentPage);
  await page.evaluateOnNewDocument((args, files) => {
    window.yolkfield = { args, files };
  }, args, files);
  let release = () => {};
  if (beforeStart) {
    const heldBack = new Promise(resolve => { release = resolve; });
    await page.setRequestInterception(true);
    // (Requests after the start are no longer intercepted: nothing to let go of then.)
    const go = request => request.continue().catch(() => {});
    page.on('request', request => {
      if (request.url().endsWith('/index.data')) heldBack.then(() => go(request));
      else go(request);
    });
  }
  await page.goto(url, { waitUntil: beforeStart ? 'domcontentloaded' : 'load' });
  if (beforeStart) {
    await beforeStart(page);
    release();
  }
  await waitFor(page, 'window.yolkfield.started');
  if (beforeStart) await page.setRequestInterception(false);
  return page;
}

/** Where a point of the design area (640 x 960 units, y up, as the game lays out its screens)
 *  is on the page: the screen adapter's fit into the game's frame, the frame's into the
 *  canvas. `fromLeft`, `fromBottom`: x, y are measured from the visible area's left, bottom
 *  edge. */
async function designPoint(page, x, y, { fromLeft = false, fromBottom = false } = {}) {
  return page.evaluate((x, y, fromLeft, fromBottom) => {
    const [width, height] = window.yolkfield.frame;
    const scale = Math.min(width / 640, height / 960);
    const offsetX = fromLeft ? 0 : (width / scale - 640) / 2;
    const offsetY = fromBottom ? 0 : (height / scale - 960) / 2;
    const box = document.getElementById('canvas').getBoundingClientRect();
    return { x: box.left + (x + offsetX) * scale / width * box.width,
             y: box.top + (height - (y + offsetY) * scale) / height * box.height };
  }, x, y, fromLeft, fromBottom);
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
 *  than `threshold` apart, and the mean channel difference (0-255). With `size` ([width,
 *  height]) both are scaled to it first (pictures of one frame at two sizes). */
async function comparePngs(page, first, second, threshold = 32, size = null) {
  return page.evaluate(async (a, b, threshold, size) => {
    const pixels = async base64 => {
      const bytes = Uint8Array.from(atob(base64), c => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
                                             { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
      const [width, height] = size || [bitmap.width, bitmap.height];
      const canvas = new OffscreenCanvas(width, height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0, width, height);
      return context.getImageData(0, 0, width, height);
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
  }, first.toString('base64'), second.toString('base64'), threshold, size);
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

/** The served game and a browser for the tests of one `describe`, and for each test a browser
 *  context of its own, so each starts with no saved data. Read them through the getters. */
function useGameSession() {
  let server, browser, context;
  before(async () => {
    server = await serveGame();
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });
  beforeEach(async () => {
    context = await browser.createBrowserContext();
  });
  afterEach(async () => {
    await context.close();
  });
  return { server: () => server, context: () => context };
}

module.exports = { ROOT, GAME_DIR, DEVICES, turned, serveGame, launchBrowser, useGameSession, openGame,
                   designPoint, waitFor, readGameFile, comparePngs, colourCount, runFrames };
