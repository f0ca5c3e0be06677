// Headless Chromium driven over its DevTools protocol, through the pipe it opens on fds 3/4
// (--remote-debugging-pipe): no port to pick or race for, and no WebSocket client needed.
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

/// The Chromium to run: $CHROMIUM, else the first of the usual names on PATH.
export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || "").split(":")) {
    for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
      if (dir && existsSync(join(dir, name))) return join(dir, name);
    }
  }
  throw new Error("no Chromium found: install it (scripts/install-deps web) or set CHROMIUM");
}

export class Browser {
  /// Starts Chromium headless with a fresh, empty profile.
  static async launch() {
    const profile = mkdtempSync(join(tmpdir(), "styleduel-chromium-"));
    const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--remote-debugging-pipe", `--user-data-dir=${profile}`,
      "--autoplay-policy=no-user-gesture-required", "about:blank"];
    if (process.getuid?.() === 0) args.push("--no-sandbox");  // Chromium refuses to sandbox as root
    const child = spawn(findChromium(), args, { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
    const browser = new Browser(child, profile);
    await browser.send("Target.setDiscoverTargets", { discover: true });
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 0;
    this.waiting = new Map();
    this.listeners = [];
    this.stderr = "";
    child.stderr.on("data", (d) => { this.stderr = (this.stderr + d).slice(-4000); });
    let buffered = "";
    child.stdio[4].on("data", (chunk) => {
      buffered += chunk.toString("utf8");
      let end;
      while ((end = buffered.indexOf("\0")) >= 0) {
        const message = JSON.parse(buffered.slice(0, end));
        buffered = buffered.slice(end + 1);
        this.receive(message);
      }
    });
    child.on("exit", () => {
      for (const { reject } of this.waiting.values()) reject(new Error("Chromium exited:\n" + this.stderr));
      this.waiting.clear();
    });
  }

  receive(message) {
    if (message.id !== undefined) {
      const waiter = this.waiting.get(message.id);
      this.waiting.delete(message.id);
      if (!waiter) return;
      if (message.error) waiter.reject(new Error(`${waiter.method}: ${message.error.message}`));
      else waiter.resolve(message.result);
      return;
    }
    for (const listener of this.listeners) listener(message);
  }

  /// Sends one command (to a page when `sessionId` is given) and resolves with its result.
  send(method, params = {}, sessionId) {
    const id = ++this.nextId;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.waiting.set(id, { resolve, reject, method });
      this.child.stdio[3].write(JSON.stringify(message) + "\0");
    });
  }

  on(listener) { this.listeners.push(listener); }

  /// Opens a new tab and returns a Page for it.
  async newPage() {
    const { targetId } = await this.send("Target.createTarget", { url: "about:blank" });
    const { sessionId } = await this.send("Target.attachToTarget", { targetId, flatten: true });
    const page = new Page(this, sessionId);
    await page.send("Runtime.enable");
    await page.send("Page.enable");
    await page.send("Network.enable");
    return page;
  }

  async close() {
    try { await Promise.race([this.send("Browser.close"), new Promise((r) => setTimeout(r, 3000))]); } catch {}
    // The profile can only go once Chromium (and what it started) has let go of it.
    if (this.child.exitCode === null) {
      const exited = new Promise((r) => this.child.once("exit", r));
      this.child.kill();
      await Promise.race([exited, new Promise((r) => setTimeout(r, 3000))]);
    }
    try { rmSync(this.profile, { recursive: true, force: true, maxRetries: 5 }); } catch {}
  }
}

export class Page {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.console = [];
    this.fetched = new Map();  // url -> encoded bytes on the wire
    browser.on((m) => {
      if (m.sessionId !== sessionId) return;
      if (m.method === "Runtime.consoleAPICalled") {
        this.console.push(m.params.args.map((a) => a.value ?? a.description ?? "").join(" "));
      } else if (m.method === "Runtime.exceptionThrown") {
        this.console.push("exception: " + (m.params.exceptionDetails.exception?.description || m.params.exceptionDetails.text));
      } else if (m.method === "Network.responseReceived") {
        this.fetched.set(m.params.requestId, { url: m.params.response.url });
      }
    });
  }

  send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }

  /// Evaluates `expression` in the page and returns its value (awaiting a promise).
  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send("Runtime.evaluate",
      { expression, returnByValue: true, awaitPromise: true });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
    return result.value;
  }

  /// Waits until `expression` is truthy, checking every `every` ms; false after `timeoutMs`.
  async waitFor(expression, timeoutMs, every = 50) {
    const until = Date.now() + timeoutMs;
    while (Date.now() < until) {
      try { if (await this.evaluate(expression)) return true; } catch {}
      await new Promise((r) => setTimeout(r, every));
    }
    return false;
  }

  async navigate(url) {
    this.console = [];
    await this.send("Page.navigate", { url });
  }
}
