// The browser page's tests: serves build-web/dist on 127.0.0.1, plays every screen script in
// headless Chromium (phone emulation, 390 x 844 at 3x) and compares each screenshot with the
// native build's, checks that a round's stored values survive a reload and match the native
// build's for the same seed, and reports the page's budgets. Ends with "web: N passed, N failed".
//
//   node tests/web/run.mjs --dist build-web/dist --native build [--engine-tests build-web/engine_tests.js]
//                          [--only NAME] [--frame-log FILE]
// --only plays one screen script alone; --only budgets plays none and checks the rest (the
// reload, the budgets) alone, for measuring the page's frames again and again. --frame-log
// writes the timed round's frames, one line each: its index and milliseconds.
import { spawnSync } from "node:child_process";
import { createServer } from "node:http";
import { mkdtempSync, readFileSync, writeFileSync, readdirSync, rmSync, statSync, mkdirSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import { extname, join, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import { Browser } from "./Browser.mjs";
import { TOLERANCE, comparePixels, decodePng, withinTolerance } from "./Png.mjs";

const options = { dist: "build-web/dist", native: "build", screens: "scripts/screens", only: null, engineTests: null, frameLog: null };
for (let i = 2; i < process.argv.length; i += 2) {
  const key = process.argv[i].replace(/^--/, "").replace(/-(.)/g, (_, c) => c.toUpperCase());
  options[key] = process.argv[i + 1];
}
const ROUND_SEED = 7;
let passed = 0, failed = 0;
const check = (ok, what, detail = "") => {
  if (ok) passed++; else failed++;
  console.log(`${ok ? "ok  " : "FAIL"} ${what}${detail ? ": " + detail : ""}`);
  return ok;
};
// Budgets are measurements, reported like a benchmark's: they never fail the run.
const budgets = [];
const budget = (what, measured, limit, unit, detail = "") => {
  const line = `budget ${what}: ${measured.toFixed(2)} ${unit} (budget ${limit} ${unit}) ${measured <= limit ? "met" : "missed"}${detail ? "; " + detail : ""}`;
  budgets.push(line);
  console.log(line);
};

// --- the static server: plain files, no special headers ---------------------------------
const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".png": "image/png", ".webmanifest": "application/manifest+json" };
const served = [];
const server = createServer((request, response) => {
  const path = decodeURIComponent(new URL(request.url, "http://x").pathname);
  const file = resolve(options.dist, "." + (path === "/" ? "/index.html" : path));
  if (!file.startsWith(resolve(options.dist)) || !existsSync(file) || statSync(file).isDirectory()) {
    response.writeHead(404);
    return response.end();
  }
  served.push(file);
  response.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream" });
  response.end(readFileSync(file));
});
await new Promise((r) => server.listen(0, "127.0.0.1", r));
const origin = `http://127.0.0.1:${server.address().port}`;
const pageUrl = (args, extra = "") => `${origin}/index.html?args=${encodeURIComponent(args)}${extra}`;

// --- the native screenshots ------------------------------------------------------------------
function scriptsToPlay() {
  return readdirSync(options.screens).filter((f) => f.endsWith(".play")).sort()
    .map((f) => {
      const text = readFileSync(join(options.screens, f), "utf8");
      const flags = [...text.matchAll(/^# flags:\s*(.*)$/gm)].map((m) => m[1].trim()).join(" ");
      const seed = (/^# seed:\s*(\S+)/m.exec(text) || [])[1] || "1";
      const shots = [...text.matchAll(/^\s*screenshot\s+([^\s#]+)/gm)].map((m) => m[1]);
      return { name: f.replace(/\.play$/, ""), file: f, flags, seed, shots };
    })
    .filter((s) => !options.only || s.name === options.only);
}

const work = mkdtempSync(join(tmpdir(), "styleduel-web-test-"));
const nativeBinary = resolve(options.native, "styleduel");
function runNative(args, cwd) {
  return spawnSync(nativeBinary, args, { cwd, encoding: "utf8", maxBuffer: 1 << 26 });
}
function nativeShots(script) {
  const out = join(work, "native", script.name);
  mkdirSync(out, { recursive: true });
  const args = ["--script", resolve(options.screens, script.file), "--seed", script.seed,
    "--data-dir", join(work, "native-data", script.name), ...script.flags.split(" ").filter(Boolean)];
  const result = runNative(args, out);
  return { out, ok: result.status === 0, log: result.stderr };
}

// --- the page ------------------------------------------------------------------------------
const browser = await Browser.launch();
const page = await browser.newPage();
await page.send("Emulation.setDeviceMetricsOverride", { width: 390, height: 844, deviceScaleFactor: 3, mobile: true });
await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });

async function playInPage(args, extra = "", timeoutMs = 180000) {
  await page.navigate(pageUrl(args, extra));
  const finished = await page.waitFor("StyleDuelPage.state.finished", timeoutMs, 100);
  const status = finished ? await page.evaluate("StyleDuelPage.state.status") : null;
  return { finished, status };
}
const readPageFile = (path) =>
  page.evaluate(`(() => { try { const b = FS.readFile(${JSON.stringify(path)}); let s = "";
    for (let i = 0; i < b.length; i += 32768) s += String.fromCharCode.apply(null, b.subarray(i, i + 32768));
    return btoa(s); } catch (e) { return null; } })()`);

try {
  // Every screen script, screenshot for screenshot.
  for (const script of scriptsToPlay()) {
    const native = nativeShots(script);
    if (!check(native.ok, `${script.name}: the native build plays it`, native.log.split("\n").slice(-3).join(" "))) continue;
    const args = `--script /screens/${script.file} --seed ${script.seed} --data-dir /tmp/${script.name} ${script.flags}`;
    const run = await playInPage(args.trim());
    if (!check(run.finished && run.status === 0, `${script.name}: the page plays it`,
      run.finished ? `exit status ${run.status}` : "it did not finish; " + page.console.slice(-3).join(" | "))) continue;
    for (const shot of script.shots) {
      const bytes = await readPageFile(`/shots/${shot}`);
      if (bytes === null) { check(false, `${script.name}/${shot} matches the native screenshot`, "the page did not write it"); continue; }
      const ours = decodePng(Buffer.from(bytes, "base64"));
      const theirs = decodePng(readFileSync(join(native.out, shot)));
      const d = comparePixels(ours, theirs);
      check(withinTolerance(d, theirs.width * theirs.height), `${script.name}/${shot} matches the native screenshot`,
        d.sizeMismatch ? `size ${ours.width}x${ours.height} against ${theirs.width}x${theirs.height}`
          : d.differing ? `${d.differing} pixels differ, by up to ${d.worst}/255 (tolerated: ${TOLERANCE.share * 100} % by ${TOLERANCE.worst}/255)` : "pixel for pixel");
    }
  }

  if (!options.only || options.only === "budgets") {
    // A first visit: time to the first game frame and what the page downloads.
    await page.send("Network.clearBrowserCache");
    served.length = 0;
    await page.navigate(`${origin}/index.html`);
    const shown = await page.waitFor("StyleDuelPage.state.firstFrameAt > 0", 30000, 20);
    const firstFrame = shown ? await page.evaluate("StyleDuelPage.state.firstFrameAt") : Infinity;
    check(shown, "a first visit shows a game frame");
    budget("navigation to the first game frame", firstFrame, 1500, "ms");
    const files = [...new Set(served)];
    const gzipped = files.reduce((sum, f) => sum + gzipSync(readFileSync(f), { level: 9 }).length, 0);
    budget("download (gzip -9)", gzipped / 1048576, 8, "MB", `${files.length} files`);

    // A whole autoplayed round, then a reload: the stored values are the native build's.
    const nativeData = join(work, "native-round");
    runNative(["--headless", "--autoplay", "1", "--seed", String(ROUND_SEED), "--data-dir", nativeData], work);
    const nativePrefs = runNative(["--print-prefs", "--data-dir", nativeData], work).stdout.trim().split("\n").sort();
    const round = await playInPage(`--autoplay 1 --seed ${ROUND_SEED}`);
    if (check(round.finished && round.status === 0, "the page autoplays a round and saves it",
      round.finished ? `exit status ${round.status}` : page.console.slice(-3).join(" | "))) {
      await page.send("Page.reload", { ignoreCache: true });
      const printed = await playInPage("--print-prefs");
      const pagePrefs = page.console.filter((l) => /^[^\s=]+=/.test(l)).sort();
      const missing = nativePrefs.filter((l) => !pagePrefs.includes(l));
      const extra = pagePrefs.filter((l) => !nativePrefs.includes(l));
      check(printed.finished && missing.length === 0 && extra.length === 0 && pagePrefs.length > 0,
        "after a reload the stored values are the native build's for the same seed",
        missing.length || extra.length ? `native only: ${missing.join(", ")}; page only: ${extra.join(", ")}` : `${pagePrefs.length} values`);
    }

    // Frame times over a scripted round, one fixed step per animation frame, every frame drawn.
    const timed = await playInPage(`--script /screens/10-round-win.play --seed 1 --data-dir /tmp/timed`, "&pace=frame", 300000);
    const inOrder = await page.evaluate("StyleDuelPage.state.frameTimes");
    if (options.frameLog) writeFileSync(options.frameLog, inOrder.map((ms, i) => `${i} ${ms.toFixed(3)}\n`).join(""));
    const times = inOrder.slice().sort((a, b) => a - b);
    if (check(timed.finished && times.length > 0, "the timed round plays")) {
      const at = (q) => times[Math.min(times.length - 1, Math.floor(q * times.length))];
      const puts = (await page.evaluate("StyleDuelPage.state.putTimes")).slice().sort((a, b) => a - b);
      const putMedian = puts.length ? puts[Math.floor(puts.length / 2)] : 0;
      budget("median frame at 1080x1920", at(0.5), 8, "ms", `${times.length} frames, putImageData median ${putMedian.toFixed(2)} ms`);
      budget("95th percentile frame at 1080x1920", at(0.95), 16, "ms");
      // Each frame put only its changed boxes on the canvas: together they must add up to the
      // whole of the frame last drawn.
      const drawn = await readPageFile("/shots/last-frame.png");
      const shown = await page.evaluate(`StyleDuelPage.canvas.toDataURL("image/png").split(",")[1]`);
      const d = drawn && shown ? comparePixels(decodePng(Buffer.from(shown, "base64")), decodePng(Buffer.from(drawn, "base64"))) : null;
      check(d && !d.sizeMismatch && d.differing === 0, "the canvas shows the last frame drawn, pixel for pixel",
        !d ? "the page did not leave its last frame" : d.sizeMismatch ? "the sizes differ" : `${d.differing} pixels differ`);
    }
  }
} finally {
  await browser.close();
  server.close();
  rmSync(work, { recursive: true, force: true });
}

// The engine's own tests, compiled to WebAssembly and run under Node.
if (options.engineTests) {
  // Left out, each for what the page's WebAssembly build does not have:
  const leftOut = [
    // a second thread
    "SequenceTest.WorkPostedFromAnotherThreadRunsOnTheFrameLoop",
    "PreferenceStoreTest.ThreadsSeeWholeBatchesOnly",
    // fork: a child process killed mid-write, death tests
    "PreferenceStoreTest.WritesThatReturnedSurviveAKillAtAnyMoment",
    "PreferenceStoreTest.AnIntactJournalLeftByAKillIsNotReportedAsALoss",
    "ComponentRegistryDeathTest.RegisteringTheSameComponentTwiceIsABrokenInvariant",
    "EngineAssertDeathTest.ReachingThroughAStaleRefAborts",
    "Journals/JournalLossTest.*",
    // file locks (its C library grants every lock) and a WAL index shared by two connections
    // of one file (it has no shared memory mappings): a second connection reading mid-batch
    "PreferenceStoreTest.ADataFolderIsHeldByOneOwnerAtATime",
    "PreferenceStoreTest.ABatchCommitsAllItsWritesTogetherAtItsEnd",
  ];
  const withoutThreads = "-" + leftOut.join(":");
  // Node's own fetch would make the WebAssembly loader try a URL for a local file.
  const result = spawnSync(process.execPath, ["--no-experimental-fetch", resolve(options.engineTests), `--gtest_filter=${withoutThreads}`],
    { encoding: "utf8", maxBuffer: 1 << 26, cwd: resolve(options.engineTests, "..") });
  const ran = /\[==========\] (\d+) tests? from .* ran/.exec(result.stdout);
  // Each failure is named twice: where it failed and in the closing list.
  const failedTests = [...new Set([...result.stdout.matchAll(/^\[  FAILED  \] ([^\s,]+)/gm)].map((m) => m[1]).filter((n) => n.includes(".")))];
  const total = ran ? Number(ran[1]) : 0;
  passed += total - failedTests.length;
  failed += failedTests.length + (ran ? 0 : 1);
  console.log(ran ? `engine tests under Node: ${total - failedTests.length} passed, ${failedTests.length} failed${failedTests.length ? " (" + failedTests.join(", ") + ")" : ""}`
    : "FAIL engine tests under Node did not run: " + (result.stderr || "").split("\n").slice(-5).join(" "));
}

console.log(`web: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
