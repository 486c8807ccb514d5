// The page around the game: saves that leave other tabs' files alone, a notice when the
// browser keeps nothing, the loading bar, the web-app manifest and icons, offline play after
// the first visit, and the fullscreen button.
'use strict';
const assert = require('node:assert/strict');
const { describe, test } = require('node:test');
const { DEVICES, useGameSession, openGame, waitFor, readGameFile, runFrames } =
  require('./browser.js');

const ARGS = ['--frame', '320x480', '--mute', '--seed', '3'];
const SAVED = '/libsdl/yolkfield';

/** Writes a file into the game's data folder as the game does, and waits for its save. */
async function writeAsTheGame(page, name, text) {
  const saves = await page.evaluate(() => window.yolkfield.saves);
  await page.evaluate((path, text) => {
    FS.writeFile(path, text);
    Module.saveData(path);  // what the game's write listener calls
  }, `${SAVED}/${name}`, text);
  await waitFor(page, `window.yolkfield.saves > ${saves} && !window.yolkfield.saving`);
}

describe('the page around the game', () => {
  const { server, context } = useGameSession();

  test('two tabs keep each other\'s saved files', async () => {
    // Both open on the same (empty) store; each then writes a file of its own.
    const first = await openGame(context(), server().url, { args: ARGS });
    const second = await openGame(context(), server().url, { args: ARGS });
    await writeAsTheGame(first, 'first.txt', 'one');
    await writeAsTheGame(second, 'second.txt', 'two');
    await writeAsTheGame(first, 'first.txt', 'one again');
    const third = await openGame(context(), server().url, { args: ARGS });
    assert.equal((await readGameFile(third, `${SAVED}/first.txt`))?.toString(), 'one again');
    assert.equal((await readGameFile(third, `${SAVED}/second.txt`))?.toString(), 'two');
    assert.ok(await readGameFile(third, `${SAVED}/settings.xml`));
    for (const page of [first, second, third]) await page.close();
  });

  test('a browser that keeps nothing gets a notice, and the game plays on', async () => {
    const page = await context().newPage();
    await page.setViewport(DEVICES.phone);
    await page.evaluateOnNewDocument(() => {
      IDBFactory.prototype.open = () => {
        throw new DOMException('The user denied permission to access the database.', 'SecurityError');
      };
      window.yolkfield = { args: ['--mute', '--seed', '3'] };
    });
    await page.goto(server().url);
    await waitFor(page, 'window.yolkfield.started');
    await runFrames(page, 30);
    assert.ok(await page.evaluate(() => window.yolkfield.storageBlocked));
    const notice = await page.evaluate(() => {
      const notice = document.getElementById('notice');
      return { shown: getComputedStyle(notice).display !== 'none', text: notice.textContent };
    });
    assert.ok(notice.shown && notice.text.length > 0, JSON.stringify(notice));
    await page.close();
  });

  test('the page loads with a bar, installs with its icons and plays offline after', async () => {
    const page = await openGame(context(), server().url, {
      args: ['--mute', '--seed', '3'], device: DEVICES.phone,
      // The bar's fill, as the download goes.
      beforeStart: page => page.evaluate(() => {
        window.barShares = [];
        const bar = document.getElementById('loading');
        new MutationObserver(() => window.barShares.push(Number(bar.getAttribute('aria-valuenow'))))
          .observe(bar, { attributes: true, attributeFilter: ['aria-valuenow'] });
      }),
    });
    const shares = await page.evaluate(() => window.barShares);
    assert.ok(shares.length > 0 && Math.max(...shares) >= 80, JSON.stringify(shares));
    // The large files came as their gzip copies (and the game started from them).
    for (const name of ['index.html', 'index.js', 'index.wasm', 'index.data'])
      assert.ok(server().sent.some(sent => sent.name === name && sent.encoding === 'gzip'), name);

    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel=manifest]');
      const manifest = await (await fetch(link.href)).json();
      const sizes = await Promise.all(manifest.icons.map(async icon => {
        const bitmap = await createImageBitmap(await (await fetch(icon.src)).blob());
        return `${bitmap.width}x${bitmap.height}`;
      }));
      const favicon = await createImageBitmap(await (await fetch(document.querySelector('link[rel=icon]').href)).blob());
      return { ...manifest, sizes, favicon: `${favicon.width}x${favicon.height}` };
    });
    assert.equal(manifest.display, 'fullscreen');
    assert.equal(manifest.orientation, 'portrait');
    assert.ok(manifest.sizes.includes('192x192') && manifest.sizes.includes('512x512'), manifest.sizes);
    assert.equal(manifest.favicon, '192x192');

    // Once the service worker has kept the files, the game starts without a network.
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      const cache = await caches.open('yolkfield');
      while (!(await cache.match('index.data'))) await new Promise(resolve => setTimeout(resolve, 100));
    });
    await page.setOfflineMode(true);
    await page.reload();
    await waitFor(page, 'window.yolkfield.started');
    await runFrames(page, 30);
    await page.setOfflineMode(false);
    await page.close();
  });

  test('the fullscreen button fills the screen, and the game refits', async () => {
    const page = await openGame(context(), server().url, { args: ['--mute', '--seed', '3'], device: DEVICES.tablet });
    const button = await page.$('#fullscreen');
    assert.ok(await button.isVisible());
    await button.tap();
    await waitFor(page, '!!document.fullscreenElement');
    await runFrames(page, 5);
    const after = await page.evaluate(() => ({
      buttonShown: getComputedStyle(document.getElementById('fullscreen')).display !== 'none',
      top: document.getElementById('canvas').getBoundingClientRect().top,
    }));
    // No button in fullscreen, and its strip is the game's again.
    assert.deepEqual(after, { buttonShown: false, top: 0 });
    await page.close();
  });
});
