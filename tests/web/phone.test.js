// The browser version as a phone and a tablet play it: Chromium's device emulation (page size,
// pixel ratio, touch), the page resized before the game starts, turned and zoomed mid-round,
// hidden, held to a few frames a second and lifted far above 60, and heard at its output.
'use strict';
const assert = require('node:assert/strict');
const { describe, test } = require('node:test');
const { DEVICES, turned, useGameSession, openGame, designPoint, waitFor, readGameFile,
        comparePngs, colourCount, runFrames } = require('./browser.js');

// The page's own limits (web/shell.html): the canvas's pixels, the widest shape of the game.
const MAX_CANVAS_PIXELS = 1080 * 2400;
const TALLEST_SHAPE = 9 / 16, WIDEST_SHAPE = 3 / 4;
// The home screen's play button (design units, y up from the visible bottom).
const PLAY_BUTTON = { x: 320, y: 200 };
// Step one's home button's centre (from the visible area's bottom left).
const HOME_BUTTON = { x: 66, y: 176 };
const HOME_READY_FRAMES = 240;
// A sample this loud or louder is sound, not noise (the music plays at about 0.5).
const HEARD = 0.02;

/** How the page has placed the game: the play area, the canvas's box on the page and its
 *  size in pixels, the pixel ratio it should have, the frame, the turn-the-phone picture. */
async function layout(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    // (A page without the button or the picture has no strip and shows no picture.)
    const button = document.getElementById('fullscreen') || document.createElement('button');
    const strip = button.isConnected && getComputedStyle(button).display !== 'none' ? 48 : 0;
    const turn = document.getElementById('turn') || document.createElement('div');
    return {
      page: (() => {
        const safe = document.getElementById('safe');
        const inset = name => (safe ? parseFloat(getComputedStyle(safe)['padding' + name]) : 0) || 0;
        return { left: inset('Left'), top: inset('Top') + strip,
                 width: innerWidth - inset('Left') - inset('Right'),
                 height: innerHeight - inset('Top') - inset('Bottom') - strip };
      })(),
      box: { left: box.left, top: box.top, width: box.width, height: box.height },
      pixels: { width: canvas.width, height: canvas.height },
      drawn: (() => {
        const gl = canvas.getContext('webgl');
        return { width: gl.drawingBufferWidth, height: gl.drawingBufferHeight };
      })(),
      dpr: devicePixelRatio,
      frame: window.yolkfield.frame || [canvas.width, canvas.height],
      turnShown: turn.isConnected && getComputedStyle(turn).display !== 'none',
      turnBox: turn.getBoundingClientRect().toJSON(),
      button: button.getBoundingClientRect().toJSON(),
    };
  });
}

/** The canvas is the biggest box of the frame's shape in the play area, centred, at one pixel
 *  ratio (the screen's, up to the cap), and the game draws all of it. */
function assertFitted(at, what) {
  const { page, box, pixels, drawn, frame } = at;
  const near = (a, b, within, name) => assert.ok(Math.abs(a - b) <= within, `${what}: ${name} ${a} is not ${b}`);
  const shape = frame[0] / frame[1];
  const width = Math.min(page.width, page.height * shape);
  near(box.width, width, 1, 'the canvas width');
  near(box.height, width / shape, 1, 'the canvas height');
  near(box.left, page.left + (page.width - width) / 2, 1, 'the canvas left');
  near(box.top, page.top + (page.height - width / shape) / 2, 1, 'the canvas top');
  const ratio = Math.min(at.dpr, Math.sqrt(MAX_CANVAS_PIXELS / (box.width * box.height)));
  near(pixels.width / box.width, ratio, 0.01, 'the pixels across per CSS pixel');
  near(pixels.height / box.height, ratio, 0.01, 'the pixels down per CSS pixel');
  assert.deepEqual(drawn, pixels, `${what}: the picture is drawn at the canvas's size`);
}

async function pageShot(page) {
  return Buffer.from(await page.screenshot({ type: 'png' }));
}

async function canvasShot(page) {
  return Buffer.from(await (await page.$('#canvas')).screenshot({ type: 'png' }));
}

/** The scenes the game has shown so far (its trace, read as it is written). */
async function scenes(page) {
  const trace = await readGameFile(page, '/trace.jsonl');
  return trace ? trace.toString().split('\n').filter(line => line).map(line => JSON.parse(line))
    .filter(event => event.ev === 'scene').map(event => event.name) : [];
}

/** The loudest sample at the page's output over `ms` from now. */
async function outputPeak(page, ms = 1000) {
  await page.evaluate(() => { window.outputPeak = 0; });
  await new Promise(resolve => setTimeout(resolve, ms));
  return page.evaluate(() => window.outputPeak);
}

async function tapPlay(page) {
  const at = await designPoint(page, PLAY_BUTTON.x, PLAY_BUTTON.y, { fromBottom: true });
  await page.touchscreen.tap(at.x, at.y);
  await waitFor(page, `window.yolkfield.frames > 0`);
}

async function waitForScene(page, name) {
  const deadline = Date.now() + 60000;
  while (!(await scenes(page)).includes(name)) {
    assert.ok(Date.now() < deadline, `${name} never came`);
    await runFrames(page, 10);
  }
}

describe('the game on a phone and a tablet', () => {
  const { server, context } = useGameSession();

  // A notch and a home bar, as a phone's browser gives them to the page's safe areas.
  const NOTCH = '#safe { padding: 32px 0 20px 0 !important; }';
  for (const [name, device, notch] of [['phone', DEVICES.phone], ['smallPhone', DEVICES.smallPhone],
                                       ['tablet', DEVICES.tablet], ['notched phone', DEVICES.phone, NOTCH]]) {
    test(`on a ${name} the game fills the page at one pixel ratio, resized before the start`, async () => {
      // The page opens as a desktop's and becomes the device's before the game starts (as
      // device emulation and a phone's browser bars do).
      const page = await openGame(context(), server().url, {
        args: ['--seed', '3', '--mute'],
        device: { width: 980, height: 1200, deviceScaleFactor: 1 },
        beforeStart: async page => {
          if (notch) await page.addStyleTag({ content: notch });
          await page.setViewport(device);
        },
      });
      await runFrames(page, HOME_READY_FRAMES);
      const at = await layout(page);
      assertFitted(at, name);
      // As much of the page as the game's shapes allow (its pictures cover 9:16 to 3:4).
      const shape = at.page.width / at.page.height;
      const frameShape = at.frame[0] / at.frame[1];
      assert.ok(Math.abs(frameShape - Math.max(TALLEST_SHAPE, Math.min(shape, WIDEST_SHAPE))) < 0.01,
                JSON.stringify(at));
      assert.ok(at.pixels.width * at.pixels.height <= MAX_CANVAS_PIXELS);
      assert.ok(!at.turnShown);
      // The fullscreen button is the page's, outside the game's picture.
      assert.ok(at.button.bottom <= at.box.top, JSON.stringify(at.button));
      assert.ok(await colourCount(page, await canvasShot(page)) > 100);
      await page.close();
    });
  }

  for (const [what, start, turns] of [
    ['a tablet turned mid-round, zoomed to 125 % and turned back', DEVICES.tablet,
     [turned(DEVICES.tablet),
      { ...DEVICES.tablet, width: 614, height: 819, deviceScaleFactor: 2.5 },
      DEVICES.tablet]],
    ['a phone opened on its side and turned upright mid-round', turned(DEVICES.phone),
     [DEVICES.phone]],
  ]) {
    test(`${what} shows the whole round, fitted again each time`, async t => {
      const page = await openGame(context(), server().url, {
        args: ['--seed', '3', '--mute', '--trace', '/trace.jsonl'], device: start });
      const first = await layout(page);
      assertFitted(first, 'at the start');
      // On its side the game is an upright column, the phone turning upright beside it.
      const landscape = first.page.width > first.page.height;
      assert.ok(Math.abs(first.frame[0] / first.frame[1] - WIDEST_SHAPE) < 0.01, JSON.stringify(first.frame));
      assert.equal(first.turnShown, landscape);
      await runFrames(page, HOME_READY_FRAMES);
      await tapPlay(page);
      await waitForScene(page, 'MakeStepOneLayer');
      await runFrames(page, 60);
      const before = await canvasShot(page);
      for (const device of turns) {
        await page.setViewport(device);
        await runFrames(page, 5);
        const at = await layout(page);
        assertFitted(at, JSON.stringify(device));
        const sideways = at.page.width > at.page.height;
        assert.equal(at.turnShown, sideways && at.page.width - at.box.width >= 200);
        if (at.turnShown) assert.ok(at.turnBox.left >= at.box.left + at.box.width - 1);
        // The same picture, at the new size: nothing cropped, nothing shifted.
        const now = await canvasShot(page);
        const difference = await comparePngs(page, before, now, 48, [160, 240]);
        assert.ok(difference.farShare < 0.1, `${JSON.stringify(device)}: ${JSON.stringify(difference)}`);
      }
      // The round went on where it was, and a touch lands where the picture shows: the home
      // button (bottom left) asks whether to start over.
      assert.equal((await scenes(page)).at(-1), 'MakeStepOneLayer');
      const untouched = await canvasShot(page);
      const home = await designPoint(page, HOME_BUTTON.x, HOME_BUTTON.y, { fromLeft: true, fromBottom: true });
      await page.touchscreen.tap(home.x, home.y);
      await runFrames(page, 60);
      const asked = await comparePngs(page, untouched, await canvasShot(page));
      t.diagnostic(`the home button's question changed ${(asked.farShare * 100).toFixed(0)} % of the picture`);
      assert.ok(asked.farShare > 0.2, `the home button did nothing: ${JSON.stringify(asked)}`);
      await page.close();
    });
  }

  for (const [what, gapMs, fewest, most] of [
    ['held to about 8 frames a second', 120, 3, 12],
    ['lifted far above 60 frames a second', 0, 75, Infinity],
  ]) {
    test(`game time follows real time ${what}`, async t => {
      const page = await openGame(context(), server().url, { args: ['--frame', '320x480', '--mute', '--seed', '3'] });
      await page.evaluate(gapMs => { window.frameGapMs = gapMs; }, gapMs);
      await runFrames(page, 3);
      await page.evaluate(() => { window.frameLog = []; });
      await new Promise(resolve => setTimeout(resolve, 3000));
      const log = await page.evaluate(() => window.frameLog);
      assert.ok(log.length > 2);
      // Game time after each frame against the real time between frames, with a stall of a
      // busy machine counted as the clock counts it (a quarter of a second at most).
      let real = 0;
      for (let i = 1; i < log.length; ++i) real += Math.min(log[i][0] - log[i - 1][0], 250) / 1000;
      const game = log.at(-1)[1] - log[0][1];
      const perSecond = (log.length - 1) / ((log.at(-1)[0] - log[0][0]) / 1000);
      t.diagnostic(`${game.toFixed(3)} s of game time in ${real.toFixed(3)} s at ${perSecond.toFixed(1)} frames a second`);
      assert.ok(perSecond >= fewest && perSecond <= most, `${perSecond} frames a second`);
      assert.ok(Math.abs(game - real) < 0.03 + 0.02 * real,
                `${game.toFixed(3)} s of game time in ${real.toFixed(3)} s at ${perSecond.toFixed(1)} frames a second`);
      await page.close();
    });
  }

  test('the sound reaches the output on a phone, and stops while the page is hidden', async () => {
    const page = await openGame(context(), server().url, {
      args: ['--seed', '3', '--trace', '/trace.jsonl'], device: DEVICES.phone });
    await runFrames(page, HOME_READY_FRAMES);
    assert.ok(await outputPeak(page) > HEARD, 'no sound at home');
    await tapPlay(page);
    await waitForScene(page, 'MakeStepOneLayer');
    assert.ok(await outputPeak(page) > HEARD, 'no sound on step one');

    // Another tab in front: the game is in the background and silent.
    const other = await context().newPage();
    await other.bringToFront();
    await waitFor(page, 'window.yolkfield.background');
    assert.equal(await page.evaluate(() => document.visibilityState), 'hidden');
    const hiddenAt = await page.evaluate(() => window.yolkfield.gameSeconds);
    // (The meter keeps the last 46 ms it heard: what played before the pause is gone by then.)
    await new Promise(resolve => setTimeout(resolve, 300));
    assert.equal(await outputPeak(page, 2500), 0, 'sound while hidden');
    assert.equal(await page.evaluate(() => window.yolkfield.gameSeconds), hiddenAt);

    // Back in front: the game goes on, with its sound, from where it was: its first frame is
    // one frame's time, not the time away.
    await page.evaluate(() => { window.frameLog = []; });
    await page.bringToFront();
    await waitFor(page, '!window.yolkfield.background');
    await runFrames(page, 30);
    const firstBack = (await page.evaluate(() => window.frameLog))[0][1] - hiddenAt;
    assert.ok(Math.abs(firstBack - 1 / 60) < 1e-3, `the first frame back took ${firstBack} s of game time`);
    assert.ok(await outputPeak(page) > HEARD, 'no sound after the page came back');
    assert.equal((await scenes(page)).at(-1), 'MakeStepOneLayer');
    // The console has warnings and errors only, and no failing sound callback.
    const said = JSON.stringify(page.consoleLines.map((line, i) => `${page.consoleTypes[i]}: ${line}`));
    assert.ok(page.consoleTypes.every(type => ['warn', 'error'].includes(type)), said);
    assert.ok(!page.consoleLines.some(line => /dynCall|page error/.test(line)), said);
    await other.close();
    await page.close();
  });
});
