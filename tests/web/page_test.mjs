// The browser build in headless Chromium at a phone's viewport with touch: the first frame, a
// real touch drag and tap, every level's win script through window.prankster.control, a lose,
// progress kept over a reload, a lost WebGL context, and no error on the page's console.
// PRANK_WEB_PAGE names the built page's folder (default: build/web/page); CHROMIUM the browser.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { readFileSync, readdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = dirname(fileURLToPath(import.meta.url));
const repo = resolve(here, '../..');
const pageDir = process.env.PRANK_WEB_PAGE || join(repo, 'build/web/page');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const kFirstFrameBudgetMs = 2000;

let server;
let base;
let browser;
const problems = []; // every page error and console error, of every page

function startServer() {
  return new Promise((resolvePromise, reject) => {
    server = spawn(process.execPath, [join(repo, 'web/serve.mjs'), pageDir, '0'],
                   { stdio: ['ignore', 'pipe', 'inherit'] });
    server.once('error', reject);
    server.stdout.once('data', (d) => resolvePromise(String(d).trim()));
  });
}

// A fresh browser context (its own IndexedDB) with the page opened at query, ready to play.
async function openGame(query = '', viewport = phone) {
  const ctx = await browser.createBrowserContext();
  const page = await ctx.newPage();
  await page.setViewport(viewport);
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(`console error: ${m.text()}`);
  });
  const started = Date.now();
  await page.goto(base + query);
  await page.evaluate(() => window.prankster.ready);
  return { page, ctx, openedMs: Date.now() - started };
}

const control = (page, line) => page.evaluate((l) => window.prankster.control(l), line);
const state = async (page) => (await control(page, 'state')).state;
const toPage = (page, x, y) => page.evaluate((gx, gy) => window.prankster.toPage(gx, gy), x, y);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const distance = (a, b) => Math.hypot(a[0] - b[0], a[2] - b[2]);

// Real touch events through the DevTools protocol, as a phone's touch screen sends them (one
// session a page: it keeps the fingers that are down).
const sessions = new WeakMap();
async function touch(page, type, points) {
  if (!sessions.has(page)) sessions.set(page, await page.createCDPSession());
  await sessions.get(page).send('Input.dispatchTouchEvent', { type, touchPoints: points });
}

// Replays an input script through the control hook: each event after stepping to its time, the
// pixels scaled from the script's screen to the game viewport. Returns the game time reached.
async function replay(page, file, { stopBefore = null } = {}) {
  const lines = readFileSync(file, 'utf8').split('\n');
  const vp = await page.evaluate(() => window.prankster.viewport());
  let sx = 1;
  let sy = 1;
  let at = 0;
  const commands = [];
  for (const raw of lines) {
    const screen = /^#\s*screen\s+(\d+)x(\d+)/.exec(raw);
    if (screen) {
      sx = vp.w / Number(screen[1]);
      sy = vp.h / Number(screen[2]);
    }
    const line = raw.replace(/#.*/, '').trim();
    if (!line) continue;
    const [time, verb, ...rest] = line.split(/\s+/);
    if (stopBefore && verb === 'tap' && rest[0] === stopBefore) break;
    const t = Number(time);
    if (t > at) commands.push(`step ${(t - at).toFixed(6)}`);
    at = Math.max(at, t);
    if (verb === 'down' || verb === 'move' || verb === 'up') {
      commands.push(`${verb} ${Number(rest[0]) * sx} ${Number(rest[1]) * sy}`);
    } else {
      commands.push([verb, ...rest].join(' '));
    }
  }
  const answers = await page.evaluate((cs) => cs.map((c) => [c, window.prankster.control(c)]),
                                      commands);
  for (const [command, answer] of answers) assert.ok(answer.ok, `${command}: ${answer.error}`);
  return at;
}

// Steps the game until the state shows screen (up to seconds more), and gives that state.
async function stepUntilShown(page, screen, seconds) {
  for (let t = 0; t <= seconds; t += 0.5) {
    const s = await state(page);
    if (s.screens[screen]) return s;
    await control(page, 'step 0.5');
  }
  return state(page);
}

// Locates a widget until it takes a press and stands where it stood the look before (a button
// slides in); wait() lets time pass between looks.
async function buttonAtRest(page, widget, wait) {
  let last = null;
  for (let i = 0; i < 60; ++i) {
    const now = await control(page, `locate ${widget}`);
    // Off the screen a widget has no centre.
    const at = now.ok && now.centre ? now : null;
    if (at && at.takesPress && last && at.centre.every((v, k) => Math.abs(v - last.centre[k]) < 0.5)) {
      return at;
    }
    last = at;
    await wait();
  }
  return last || control(page, `locate ${widget}`);
}

before(async () => {
  base = await startServer();
  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: [
      ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
      '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--use-angle=swiftshader',
      '--enable-unsafe-swiftshader',
    ],
  });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.kill();
});

describe('the page on a phone', () => {
  it('shows level 1 within the first-frame budget, and the canvas fills the screen', async () => {
    const { page, ctx, openedMs } = await openGame();
    const first = await page.evaluate(() => window.prankster.timings.navigationToFirstFrame);
    assert.ok(first > 0 && first < kFirstFrameBudgetMs,
              `first level frame ${first} ms after navigation (budget ${kFirstFrameBudgetMs})`);
    const s = await state(page);
    assert.equal(s.scene, '1', 'a first visit opens level 1');
    const size = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { cw: c.clientWidth, ch: c.clientHeight, w: c.width, h: c.height,
               loading: getComputedStyle(document.getElementById('loading')).display };
    });
    assert.deepEqual([size.cw, size.ch], [phone.width, phone.height], 'canvas fills the viewport');
    assert.equal(size.w, phone.width * 2, 'pixel ratio 3 is drawn at the cap of 2');
    assert.equal(size.loading, 'none', 'the loading bar is gone once the level shows');
    console.log(`# first level frame ${first.toFixed(0)} ms after navigation (load ${openedMs} ms)`);
    await ctx.close();
  });

  it('weighs at most 3 MB as the server sends it, packed with brotli', async () => {
    const { page, ctx } = await openGame();
    const sent = await page.evaluate(() => performance.getEntriesByType('resource')
      .concat(performance.getEntriesByType('navigation'))
      .map((e) => ({ name: e.name.replace(/^.*\//, '') || 'index.html', bytes: e.encodedBodySize,
                     raw: e.decodedBodySize })));
    const total = sent.reduce((n, e) => n + e.bytes, 0);
    for (const name of ['index.html', 'page.js', 'prankster.js', 'prankster.wasm', 'prankster.data']) {
      const e = sent.find((x) => x.name === name);
      assert.ok(e && e.bytes > 0, `${name} was loaded`);
      assert.ok(e.bytes < e.raw, `${name} came packed (${e.bytes} of ${e.raw} bytes)`);
    }
    assert.ok(total <= 3e6, `the page is ${total} bytes as sent (at most 3 MB)`);
    console.log(`# page sent: ${total} bytes (${sent.map((e) => `${e.name} ${e.bytes}`).join(', ')})`);
    await ctx.close();
  });

  it('walks the prankster by a real touch drag, and a second finger does not break it', async () => {
    const { page, ctx } = await openGame();
    const start = (await state(page)).prankster;
    const vp = await page.evaluate(() => window.prankster.viewport());
    const from = await toPage(page, vp.w * 0.5, vp.h * 0.47);
    const to = await toPage(page, vp.w * 0.75, vp.h * 0.47);
    await touch(page, 'touchStart', [{ x: from.x, y: from.y, id: 1 }]);
    await sleep(50);
    await touch(page, 'touchMove', [{ x: to.x, y: to.y, id: 1 }]);
    await sleep(300);
    const mid = (await state(page)).prankster;
    // A second finger lands and lifts while the first still holds the stick.
    await touch(page, 'touchStart', [{ x: to.x, y: to.y, id: 1 }, { x: from.x, y: from.y + 80, id: 2 }]);
    await sleep(100);
    await touch(page, 'touchEnd', [{ x: to.x, y: to.y, id: 1 }]);
    await sleep(300);
    const held = (await state(page)).prankster;
    await touch(page, 'touchEnd', []);
    await sleep(200);
    const end = (await state(page)).prankster;
    await sleep(300);
    const still = (await state(page)).prankster;
    assert.ok(distance(start, mid) > 0.3, `the drag walks: ${start} -> ${mid}`);
    assert.ok(mid[0] > start[0], `a drag to the right walks to the right: ${start} -> ${mid}`);
    assert.ok(distance(mid, held) > 0.3, `still walking with a second finger down: ${mid} -> ${held}`);
    assert.ok(distance(end, still) < 0.05, `lifting the finger stops the walk: ${end} -> ${still}`);
    await ctx.close();
  });

  it('presses a button by a real tap', async () => {
    const { page, ctx } = await openGame();
    const before = await state(page);
    assert.equal(before.settingsOpen, false, 'the settings start closed');
    // The interface slides in after the level opens: the button is tapped once it has come to
    // rest, taking a press, as a player would.
    const located = await buttonAtRest(page, 'settingButton', () => sleep(100));
    assert.ok(located.ok && located.takesPress, `the settings button takes a press: ${JSON.stringify(located)}`);
    const [cx, cy] = located.centre;
    const at = await toPage(page, cx, cy);
    await touch(page, 'touchStart', [{ x: at.x, y: at.y, id: 1 }]);
    await sleep(60);
    await touch(page, 'touchEnd', []);
    await sleep(400);
    assert.equal((await state(page)).settingsOpen, true, 'the tap opened the settings');
    await ctx.close();
  });

  it('starts the sound at the first touch', async () => {
    const { page, ctx } = await openGame();
    // A browser keeps sound asleep until the player touches the page.
    const asleep = await page.evaluate(async () => {
      await Module.SDL2.audioContext.suspend();
      return Module.SDL2.audioContext.state;
    });
    assert.equal(asleep, 'suspended', 'the sound sleeps before the touch');
    await touch(page, 'touchStart', [{ x: 200, y: 400, id: 1 }]);
    await touch(page, 'touchEnd', []);
    await sleep(300);
    assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), 'running',
                 'the first touch wakes it');
    await ctx.close();
  });

  it('says on the screen why a wrong ?level does not open', async () => {
    const ctx = await browser.createBrowserContext();
    const page = await ctx.newPage();
    await page.setViewport(phone);
    await page.goto(`${base}?level=99`);
    const failed = await page.evaluate(() => window.prankster.ready.then(() => '', (e) => e.message));
    assert.match(failed, /level/, `the start failed naming the level: ${failed}`);
    const notice = await page.evaluate(() => document.getElementById('notice').textContent);
    assert.equal(notice, failed, 'the same words are on the screen');
    await ctx.close();
  });

  it('stands still while the tab is hidden and goes on when it shows again', async () => {
    const { page, ctx } = await openGame();
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    const hiddenAt = (await state(page)).time;
    await sleep(500);
    const stillAt = (await state(page)).time;
    await setHidden(false);
    await sleep(500);
    const shownAt = (await state(page)).time;
    assert.equal(stillAt, hiddenAt, 'no game time passes while hidden');
    assert.ok(shownAt > stillAt + 0.2, `the game goes on when shown: ${stillAt} -> ${shownAt}`);
    await ctx.close();
  });

  it('follows a rotation to landscape and back', async () => {
    const { page, ctx } = await openGame();
    const portrait = await page.evaluate(() => window.prankster.viewport());
    await page.setViewport({ ...phone, width: phone.height, height: phone.width });
    await sleep(400);
    const landscape = await page.evaluate(() => window.prankster.viewport());
    const canvas = await page.evaluate(() => [document.getElementById('canvas').width,
                                               document.getElementById('canvas').height]);
    assert.deepEqual(canvas, [phone.height * 2, phone.width * 2], 'the canvas takes the new size');
    assert.ok(landscape.h === canvas[1] && landscape.w < canvas[0],
              `the game stays portrait, letterboxed: ${JSON.stringify(landscape)}`);
    await page.setViewport(phone);
    await sleep(400);
    assert.deepEqual(await page.evaluate(() => window.prankster.viewport()), portrait,
                     'back to the portrait viewport');
    const drawn = await page.evaluate(() => window.prankster.framesDrawn());
    await sleep(300);
    assert.ok(await page.evaluate(() => window.prankster.framesDrawn()) > drawn, 'still drawing');
    await ctx.close();
  });

  it('plays on with one line on the screen when the browser refuses storage', async () => {
    const ctx = await browser.createBrowserContext();
    const page = await ctx.newPage();
    await page.setViewport(phone);
    // As a private window with storage turned off: opening IndexedDB fails.
    await page.evaluateOnNewDocument(() => {
      IDBFactory.prototype.open = function () {
        throw new DOMException('storage is turned off', 'SecurityError');
      };
    });
    await page.goto(base);
    await page.evaluate(() => window.prankster.ready);
    const notice = await page.evaluate(() => {
      const n = document.getElementById('notice');
      return { shown: getComputedStyle(n).display !== 'none', text: n.textContent };
    });
    assert.ok(notice.shown, 'the notice is on screen');
    assert.match(notice.text, /does not keep your progress.*plays on/, 'it says what it means');
    assert.equal(notice.text.split('\n').length, 1, 'one line');
    assert.equal(await page.evaluate(() => window.prankster.storageWorks()), false, 'storage is off');
    const before = (await state(page)).time;
    await sleep(400);
    assert.ok((await state(page)).time > before, 'the game plays on');
    await ctx.close();
  });

  it('keeps the game and draws again after the WebGL context is lost', async () => {
    const { page, ctx } = await openGame();
    await control(page, 'step 1');
    const kept = await state(page);
    await page.evaluate(() => {
      const gl = document.getElementById('canvas').getContext('webgl2');
      window.loseContext = gl.getExtension('WEBGL_lose_context');
      window.loseContext.loseContext();
    });
    await sleep(200);
    const drawnWhileLost = await page.evaluate(() => window.prankster.framesDrawn());
    await page.evaluate(() => window.loseContext.restoreContext());
    await sleep(200);
    await control(page, 'step 0.5');
    await sleep(300);
    const after = await state(page);
    const drawnAfter = await page.evaluate(() => window.prankster.framesDrawn());
    assert.equal(after.scene, kept.scene, 'the same level is open');
    assert.ok(Math.abs(after.time - kept.time - 0.5) < 1e-6, `game time went on: ${kept.time} -> ${after.time}`);
    assert.ok(drawnAfter > drawnWhileLost, 'frames are drawn again on the new context');
    assert.ok(after.log.some((l) => l.includes('WebGL context was restored')), 'the renderer was rebuilt');
    const shot = await page.screenshot({ encoding: 'binary' });
    assert.ok(shot.length > 60000, `the screen shows the level again (${shot.length} bytes of PNG)`);
    await ctx.close();
  });
});

describe('the page on a desktop browser', () => {
  const desktop = { width: 1280, height: 800, deviceScaleFactor: 1 };

  it('walks by a mouse drag and by the keys', async () => {
    const { page, ctx } = await openGame('', desktop);
    const vp = await page.evaluate(() => window.prankster.viewport());
    const from = await toPage(page, vp.w * 0.5, vp.h * 0.47);
    const start = (await state(page)).prankster;
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(from.x + 60, from.y, { steps: 4 });
    await sleep(400);
    await page.mouse.up();
    const dragged = (await state(page)).prankster;
    assert.ok(dragged[0] - start[0] > 0.3, `a mouse drag to the right walks right: ${start} -> ${dragged}`);
    await sleep(200);
    const rested = (await state(page)).prankster;
    await page.keyboard.down('KeyW');
    await sleep(400);
    await page.keyboard.up('KeyW');
    const walked = (await state(page)).prankster;
    assert.ok(distance(rested, walked) > 0.3, `W walks: ${rested} -> ${walked}`);
    await ctx.close();
  });
});

describe('the control hook', () => {
  const levels = readdirSync(join(repo, 'tests/game'))
    .map((d) => /^level(\d+)$/.exec(d))
    .filter(Boolean)
    .map((m) => Number(m[1]))
    .sort((a, b) => a - b);

  it('answers list and locate as the headless game does', async () => {
    const { page, ctx } = await openGame();
    const list = await control(page, 'list');
    assert.ok(list.ok && list.objects.player, 'list names the player');
    const located = await control(page, `locate ${list.objects.player}`);
    assert.ok(located.ok, `locate finds the player: ${located.error}`);
    const bad = await control(page, 'step -1');
    assert.equal(bad.ok, false, 'a bad step is refused with a reason');
    await ctx.close();
  });

  for (const level of levels) {
    it(`wins level ${level} with its win script`, async () => {
      // On the phone's screen: the script's pixels scaled from the screen it was recorded on.
      const { page, ctx } = await openGame(`?level=${level}&hold`);
      assert.equal((await state(page)).scene, String(level), `?level=${level} opens it`);
      await replay(page, join(repo, `tests/game/level${level}/win.txt`));
      const s = await stepUntilShown(page, 'finish', 10);
      assert.equal(s.screens.gameOver, false, 'never seen');
      assert.equal(s.screens.finish, true, `level ${level} reaches the finish screen`);
      await ctx.close();
    });
  }

  it('shows TRY AGAIN when the prankster is seen', async () => {
    const { page, ctx } = await openGame('?level=1&hold');
    await replay(page, join(repo, 'tests/game/level1/lose.txt'), { stopBefore: 'goButton' });
    const s = await stepUntilShown(page, 'gameOver', 10);
    assert.equal(s.screens.gameOver, true, 'the game-over screen is shown');
    const retry = await buttonAtRest(page, 'goButton', () => control(page, 'step 0.1'));
    assert.ok(retry.ok && retry.shown && retry.takesPress,
              `the TRY AGAIN button takes a press: ${JSON.stringify(retry)}`);
    // A real tap on it replays the level from its start.
    const at = await toPage(page, retry.centre[0], retry.centre[1]);
    await touch(page, 'touchStart', [{ x: at.x, y: at.y, id: 1 }]);
    await control(page, 'step 0.1');
    await touch(page, 'touchEnd', []);
    await control(page, 'step 1');
    const again = await state(page);
    assert.equal(again.screens.gameOver, false, 'TRY AGAIN closed the game-over screen');
    assert.equal(again.scene, '1', 'on level 1 again');
    const starts = (r) => r.analytics.filter((e) => e.status === 'start' && e.label === '1').length;
    assert.equal(starts(again), starts(s) + 1, 'the level started again');
    await ctx.close();
  });

  it('keeps the stored level over a reload', async () => {
    const { page, ctx } = await openGame('?hold');
    await replay(page, join(repo, 'tests/game/level1/win-next.txt'));
    await control(page, 'step 2');
    const s = await state(page);
    assert.equal(s.prefs.Level, 2, 'NEXT stored level 2');
    const complaints = s.log.filter((l) => /^(PREFS|ANALYTICS):/.test(l));
    assert.deepEqual(complaints, [], 'the store wrote its files without a complaint');
    await page.waitForFunction(() => window.prankster.flushesDone(), { timeout: 5000 });
    await page.reload();
    await page.evaluate(() => window.prankster.ready);
    const reloaded = await state(page);
    assert.equal(reloaded.scene, '2', 'the reloaded page opens the stored level');
    assert.equal(reloaded.prefs.Level, 2, 'and the prefs read back from IndexedDB');
    assert.ok(await page.evaluate(() => window.prankster.storageWorks()), 'storage was never refused');
    await ctx.close();
  });
});

describe('the console', () => {
  it('shows no page error and no console error on any page', () => {
    assert.deepEqual(problems, [], problems.join('\n'));
  });
});
