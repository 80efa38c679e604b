'use strict';
// Plays the browser build in Debian's chromium (headless, WebGL 2 on SwiftShader) on a phone's viewport:
// consent by a real tap, two levels by the bot with the native headless build's stats, screenshots held
// against the native offscreen build's, the profile kept across a reload. Prints the measured figures.
//   node tests/web/browser_test.js --site build/web/site --native build/release/app/merge-rescue [--shots DIR]
const fs = require('fs');
const os = require('os');
const path = require('path');
const http = require('http');
const { execFileSync } = require('child_process');
const { chromium } = require('playwright-core');
const png = require('./png');

const opts = { site: 'build/web/site', native: 'build/release/app/merge-rescue', shots: '', chromium: '' };
for (let i = 2; i < process.argv.length; i += 2) opts[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];

let passed = 0, failed = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  ok ? ++passed : ++failed;
  return ok;
}

function findChromium() {
  if (opts.chromium) return opts.chromium;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const p = path.join(dir, name);
      if (fs.existsSync(p)) return p;
    }
  }
  throw new Error('no chromium on PATH (tools/bootstrap-web installs it)');
}

// Static files of the site, on loopback only.
function serve(root) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : path.normalize(name).replace(/^(\.\.[/\\])+/, ''));
    if (!file.startsWith(path.resolve(root)) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      return res.end();
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
// Game steps per drawn frame in the scripted plays: a software renderer draws far fewer than 60 frames a second.
const kSteps = 30;
async function until(page, expr, limitMs, what) {
  const end = Date.now() + limitMs;
  while (Date.now() < end) {
    if (await page.evaluate(expr).catch(() => false)) return true;
    await sleep(200);
  }
  throw new Error(`timed out waiting for ${what}`);
}
const readFile = (page, name) =>
  page.evaluate((n) => {
    try { return Array.from(Module.FS.readFile(n)); } catch (e) { return null; }
  }, name).then((a) => (a ? Buffer.from(a) : null));

function native(args) {
  return execFileSync(opts.native, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'], maxBuffer: 1 << 26 });
}

async function shot(page, name) {
  if (!opts.shots) return;
  fs.mkdirSync(opts.shots, { recursive: true });
  await page.screenshot({ path: path.join(opts.shots, name + '.png') });
}

const testStart = Date.now();
async function main() {
  const site = path.resolve(opts.site);
  const server = await serve(site);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'mr-web-'));
  const browser = await chromium.launch({
    executablePath: findChromium(),
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic',
           '--autoplay-policy=user-gesture-required'],
  });
  const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
  const logs = [];
  const watch = (page) => {
    page.on('console', (m) => logs.push(m.text()));
    page.on('pageerror', (e) => logs.push('page error: ' + e.message));
  };
  try {
    // 1. A new player: the consent, accepted with real taps on the box and the button.
    const ctx = await browser.newContext(phone);
    const page = await ctx.newPage();
    watch(page);
    const t0 = Date.now();
    await page.goto(base + '?seed=7');
    await until(page, 'Module.mrFrames >= 1', 60000, 'the first frame');
    const firstFrameMs = await page.evaluate('Module.mrFirstFrameMs');
    console.log(`time to first frame: ${(firstFrameMs / 1000).toFixed(2)} s (page load to the game's first frame; ${((Date.now() - t0) / 1000).toFixed(2)} s seen by the test)`);
    await until(page, 'Module.mrGameTime >= 4', 60000, 'the consent panel');
    await shot(page, 'consent');
    const profile = async () => {
      const bytes = await readFile(page, '/profile/player.quillon');
      if (!bytes) return null;
      const f = path.join(work, 'dump.quillon');
      fs.writeFileSync(f, bytes);
      return JSON.parse(native(['profile', 'dump', f]));
    };
    const before = await profile();
    check(!before || !before.isAgree, 'a new profile has no consent yet');
    const synced = await page.evaluate('Module.mrSynced || 0');
    await page.touchscreen.tap(75, 505);  // "I agree"
    await sleep(500);
    await page.touchscreen.tap(195, 564);  // "CONTINUE"
    await until(page, `(Module.mrSynced || 0) > ${synced}`, 30000, 'the consent to reach the browser\'s storage');
    await sleep(1500);
    const agreed = await profile();
    check(agreed && agreed.isAgree === true, 'the consent, tapped, is saved in the profile');
    await until(page, 'Module.mrGameTime >= 12', 120000, 'the run');
    await shot(page, 'run');

    // 2. The bot plays two levels from that profile; the page records its starting files. It steps the game
    // several fixed frames per drawn one, as fast as SwiftShader draws, and at the CSS pixels: the stats
    // depend on neither.
    await page.goto(base + `?autoplay=1&levels=2&seed=7&stats=/tmp/stats.jsonl&record=/tmp/play.jsonl&pixel-ratio=1&steps-per-frame=${kSteps}`);
    const started = Date.now();
    let shots = 0;
    while (!(await page.evaluate('Module.mrExitCode !== undefined').catch(() => false))) {
      if (Date.now() - started > 6 * 60 * 1000) throw new Error('the bot did not finish two levels in 6 minutes');
      await sleep(1000);
      if (opts.shots && shots < 40) await shot(page, `play-${String(++shots).padStart(2, '0')}`);
    }
    const played = (Date.now() - started) / 1000;
    const [frames, gameTime] = await page.evaluate('[Module.mrFrames, Module.mrGameTime]');
    console.log(`the bot's two levels: ${gameTime.toFixed(1)} game s in ${played.toFixed(1)} s (${(gameTime / played).toFixed(1)}x real time), ` +
                `${(frames / played).toFixed(1)} frames per second at ${kSteps} steps a frame (390x844 at pixel ratio 1)`);
    const stats = (await readFile(page, '/tmp/stats.jsonl')).toString();
    const record = (await readFile(page, '/tmp/play.jsonl')).toString();
    const header = JSON.parse(record.split('\n')[0]);
    const nativeDir = fs.mkdtempSync(path.join(work, 'native-'));
    for (const [name, hex] of Object.entries(header.files)) fs.writeFileSync(path.join(nativeDir, name), Buffer.from(hex, 'hex'));
    native(['--headless', '--seed', '7', '--autoplay', '--levels', '2', '--data-dir', nativeDir, '--stats', path.join(work, 'native.jsonl')]);
    const nativeStats = fs.readFileSync(path.join(work, 'native.jsonl'), 'utf8');
    check(stats.trim().split('\n').length === 2, 'the page played two levels');
    // The first level's time counts from the start, and starting up takes other frames when the game draws
    // than headless; everything else is the same play.
    const levels = (text) => text.trim().split('\n').map((l) => JSON.parse(l));
    const mine = levels(stats), theirs = levels(nativeStats);
    const startup = mine[0].level_seconds - theirs[0].level_seconds;
    mine[0].level_seconds = theirs[0].level_seconds;
    if (!check(JSON.stringify(mine) === JSON.stringify(theirs),
               `the page's per-level stats equal the native headless build's (the first level's start-up ${startup.toFixed(2)} s apart)`)) {
      console.log('page:   ' + stats);
      console.log('native: ' + nativeStats);
    }
    await until(page, '!Module.mrSyncing', 10000, 'the last save to reach storage');
    const after = await profile();

    // 3. A reload finds the profile where the bot left it.
    await page.goto(base + '?seed=7');
    await until(page, 'Module.mrFrames >= 1', 60000, 'the first frame after the reload');
    const reloaded = await profile();
    check(reloaded && after && reloaded.gameIndex === after.gameIndex && reloaded.playerMoney === after.playerMoney && reloaded.isAgree,
          `the reloaded page keeps the profile (level ${reloaded && reloaded.gameIndex}, coins ${reloaded && reloaded.playerMoney})`);
    await ctx.close();

    // 4. The run and the board against the native offscreen build at the same game time.
    for (const [name, at] of [['run', 12], ['board', 22]]) {
      const c = await browser.newContext(phone);
      const p = await c.newPage();
      watch(p);
      await p.goto(base + `?autorun=1&seed=7&screenshot=/tmp/${name}.png&at=${at}&pixel-ratio=1&steps-per-frame=${kSteps}`);
      await until(p, 'Module.mrExitCode !== undefined', 3 * 60 * 1000, `the ${name} screenshot`);
      const web = await readFile(p, `/tmp/${name}.png`);
      await c.close();
      const mine = path.join(work, `native-${name}.png`);
      native(['--offscreen', '--autorun', '--seed', '7', '--window', '390x844', '--data-dir', fs.mkdtempSync(path.join(work, 'shot-')),
              '--screenshot', mine, '--at', String(at)]);
      if (opts.shots) {
        fs.writeFileSync(path.join(opts.shots, `frame-${name}-web.png`), web);
        fs.copyFileSync(mine, path.join(opts.shots, `frame-${name}-native.png`));
      }
      const d = png.compare(png.decode(web), png.decode(fs.readFileSync(mine)));
      check(d.meanDiff < 6 && d.farShare < 0.03,
            `the ${name} at ${at} s looks as natively (mean difference ${d.meanDiff.toFixed(2)}, ${(d.farShare * 100).toFixed(2)} % of pixels far off)`);
    }

    // 5. Frames per second of the run and the battle at real speed: at 540x960 always, on the phone's viewport
    // when asked (MR_WEB_FPS, or --shots, which also takes the board, the battle and the win there).
    const viewports = [['540x960', { viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 }]];
    if (process.env.MR_WEB_FPS || opts.shots) viewports.push(['390x844 at DPR 3', phone]);
    for (const [name, viewport] of viewports) {
      const c = await browser.newContext(viewport);
      const p = await c.newPage();
      watch(p);
      await p.goto(base + '?autorun=1&seed=7&fight-at=0.5');
      const onPhone = viewport === phone;
      const start = Date.now();
      let last = '', battled = false;
      for (;;) {
        if (Date.now() - start > 4 * 60 * 1000) throw new Error(`the run and the battle at ${name} took over 4 minutes`);
        const phase = await p.evaluate('Module.mrPhase').catch(() => '');
        if (phase !== last) {
          if (phase === 'battle') battled = true;
          const snap = onPhone && opts.shots && { board: !battled, battle: true, screen: battled }[phase];
          if (snap) {
            await sleep(phase === 'battle' ? 1000 : 2000);
            await shot(p, phase === 'screen' ? 'win' : phase);
          }
          if (phase === 'screen' && battled) break;
          last = phase;
        }
        await sleep(100);
      }
      const times = await p.evaluate('Module.mrPhaseTimes');
      const fps = (ph) => (times[ph] ? `${(times[ph].frames / times[ph].ms * 1000).toFixed(1)} (${times[ph].frames} frames)` : '-');
      console.log(`frames per second on SwiftShader at ${name}: run ${fps('run')}, battle ${fps('battle')}`);
      await c.close();
    }
  } catch (e) {
    check(false, e.message);
    console.log(logs.slice(-40).join('\n'));
  } finally {
    await browser.close();
    server.close();
  }
  console.log(`${passed} passed, ${failed} failed in ${((Date.now() - testStart) / 1000).toFixed(0)} s`);
  process.exit(failed ? 1 : 0);
}

main();
