// The browser version in headless Chromium: the demo round against the native headless run,
// settings kept over a reload, a lost WebGL context, and a real tap on the page.
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { describe, test } = require('node:test');
const { ROOT, useGameSession, openGame, designPoint, waitFor, readGameFile, comparePngs,
        colourCount, runFrames } = require('./browser.js');

const NATIVE = process.env.YOLKFIELD_BINARY || path.join(ROOT, 'build/yolkfield');
const DEMO = path.join(ROOT, 'shell/demo.script');
const ROUND = ['--frame', '320x480', '--seed', '3', '--today', '2026-03-05', '--mute'];
// The home screen's play button (design units, y up from the visible bottom).
const PLAY_BUTTON = { x: 320, y: 200 };
// Shots may differ in particles (the C++ libraries draw their random numbers apart) and
// text anti-aliasing, not in what they show.
const MAX_FAR_SHARE = 0.05;
const MAX_MEAN_DIFFERENCE = 2;
// The home screen's arrival is over by then (frames of game time).
const HOME_READY_FRAMES = 240;

/** The events a round is checked by: scenes and sounds, in order, with their game time. */
function scenesAndSounds(trace) {
  return trace.split('\n').filter(line => line).map(line => JSON.parse(line))
    .filter(event => ['scene', 'music', 'effect'].includes(event.ev));
}

function playNativeDemo() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'yolkfield-native-'));
  execFileSync(NATIVE, ['--headless', ...ROUND, '--script', DEMO, '--trace', 'trace.jsonl',
                        '--data', path.join(dir, 'data')],
               { cwd: dir, env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' },
                 stdio: ['ignore', 'ignore', 'pipe'] });
  return dir;
}

/** Traced events of a page that runs without a script, read as they come. */
async function tracedEvents(page) {
  const trace = await readGameFile(page, '/trace.jsonl');
  return trace ? scenesAndSounds(trace.toString()) : [];
}

async function canvasShot(page) {
  return Buffer.from(await (await page.$('#canvas')).screenshot({ type: 'png' }));
}

describe('the game in the browser', () => {
  const { server, context } = useGameSession();

  test('the demo round plays as it does natively, shot for shot', async t => {
    const native = playNativeDemo();
    const page = await openGame(context(), server().url, {
      args: [...ROUND, '--fast', '--script', '/demo.script', '--trace', '/trace.jsonl'],
      files: { '/demo.script': fs.readFileSync(DEMO, 'utf8') },
    });
    await waitFor(page, 'window.yolkfield.ended');

    const webTrace = (await readGameFile(page, '/trace.jsonl')).toString();
    const nativeTrace = fs.readFileSync(path.join(native, 'trace.jsonl'), 'utf8');
    assert.ok(scenesAndSounds(nativeTrace).length > 20);
    assert.deepEqual(scenesAndSounds(webTrace), scenesAndSounds(nativeTrace));

    const shots = fs.readdirSync(native).filter(name => name.endsWith('.png')).sort();
    assert.equal(shots.length, (fs.readFileSync(DEMO, 'utf8').match(/^shot /gm) || []).length);
    const far = [];
    let worst = { farShare: 0 };
    for (const shot of shots) {
      const web = await readGameFile(page, '/' + shot);
      assert.ok(web, `${shot} was not taken in the page`);
      const difference = await comparePngs(page, web, fs.readFileSync(path.join(native, shot)));
      if (difference.farShare >= worst.farShare) worst = { shot, ...difference };
      if (!difference.sameSize || difference.farShare > MAX_FAR_SHARE ||
          difference.meanDifference > MAX_MEAN_DIFFERENCE)
        far.push(`${shot}: ${JSON.stringify(difference)}`);
    }
    assert.deepEqual(far, []);
    t.diagnostic(`the shot furthest from its native one: ${JSON.stringify(worst)}`);
    await page.close();
    fs.rmSync(native, { recursive: true, force: true });
  });

  test('a reload keeps the settings', async () => {
    const visit = async today => {
      const page = await openGame(context(), server().url, {
        args: ['--frame', '320x480', '--mute', '--today', today, '--script', '/wait.script',
               '--trace', '/trace.jsonl'],
        files: { '/wait.script': 'wait 0.5\n' },
      });
      await waitFor(page, 'window.yolkfield.ended && window.yolkfield.saves > 0 && !window.yolkfield.saving');
      const settings = (await readGameFile(page, '/libsdl/yolkfield/settings.xml')).toString();
      const firstDaySet = (await readGameFile(page, '/trace.jsonl')).toString()
        .includes('"op":"set","key":"data"');
      await page.close();
      return { settings, firstDaySet };
    };
    const first = await visit('2026-03-05');
    assert.match(first.settings, /key="data">05</);
    assert.ok(first.firstDaySet);
    // The next visit, a day later, finds the first launch's day in the store: it neither
    // writes its own day (as a first launch would) nor loses the one there.
    const second = await visit('2026-03-06');
    assert.match(second.settings, /key="data">05</);
    assert.ok(!second.firstDaySet);
  });

  test('a lost and restored WebGL context draws the same picture', async () => {
    const page = await openGame(context(), server().url, { args: ['--frame', '320x480', '--mute', '--seed', '3'] });
    await runFrames(page, HOME_READY_FRAMES);
    const before = await canvasShot(page);
    await page.evaluate(() => {
      window.lostContext = document.getElementById('canvas').getContext('webgl')
        .getExtension('WEBGL_lose_context');
      window.lostContext.loseContext();
    });
    await waitFor(page, 'window.yolkfield.contextLost === 1');
    // Meanwhile the page says a calm word instead of showing an empty canvas.
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('moment')).display), 'flex');
    await page.evaluate(() => window.lostContext.restoreContext());
    await waitFor(page, 'window.yolkfield.contextRestored === 1');
    await runFrames(page, 10);
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('moment')).display), 'none');
    // Nothing of the lost context is touched in the new one (WebGL would warn of each).
    assert.deepEqual(page.consoleLines.filter(line => /WebGL|GL_INVALID/.test(line)), []);
    const restored = await canvasShot(page);
    const difference = await comparePngs(page, before, restored);
    assert.ok(difference.farShare < MAX_FAR_SHARE && difference.meanDifference < MAX_MEAN_DIFFERENCE,
              JSON.stringify(difference));
    // The picture is the game's, not an empty canvas.
    assert.ok(await colourCount(page, restored) > 100);
    await page.close();
  });

  for (const [way, press] of [
    ['a touch', (page, at) => page.touchscreen.tap(at.x, at.y)],
    ['a mouse click', (page, at) => page.mouse.click(at.x, at.y)],
  ]) {
    test(`${way} on the play button starts step one, and the sound with it`, async () => {
      const page = await openGame(context(), server().url, {
        args: ['--frame', '320x480', '--seed', '3', '--trace', '/trace.jsonl'] });
      await runFrames(page, HOME_READY_FRAMES);
      // As a browser holds sound back until the first touch (headless Chromium does not).
      await page.evaluate(() => Module.SDL2.audioContext.suspend());
      assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), 'suspended');
      await press(page, await designPoint(page, PLAY_BUTTON.x, PLAY_BUTTON.y, { fromBottom: true }));
      // Step one comes in about 1.4 s after the tap.
      await runFrames(page, 180);
      const started = async () => (await tracedEvents(page))
        .some(event => event.ev === 'scene' && event.name === 'MakeStepOneLayer');
      assert.ok(await started(), 'step one never started');
      assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), 'running');
      await page.close();
    });
  }
});
