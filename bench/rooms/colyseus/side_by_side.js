// The same relay load against kestrel-server (through room_load) and against Colyseus (through
// load.js), back to back on this machine, each server pinned to one core and its clients to the
// others. Prints a table per player count, then the players per core at equal p99 and the ratio.
//
//   node side_by_side.js --kestrel-server PATH --room-load PATH [--players 100,200,300,500,1000] [--seconds 10]
//                        [--budget-ms 50] [--server-core C] [--workers W]
//
// Players per core is players / (the server's CPU in cores); on a core the server does not fill
// this assumes the cost grows in proportion, which the next player count checks.
"use strict";

const { spawn, spawnSync } = require("child_process");
const dgram = require("dgram");
const fs = require("fs");
const net = require("net");
const os = require("os");
const path = require("path");

const kRunTimeoutSeconds = 120; // one load run, warm-up included
const kStartTimeoutMs = 10000;
// Each player hears 9 others' 20 Hz transforms; a run that delivers less than this share of them
// is overloaded somewhere, whatever its latency says.
const kExpectedRelaysPerSecond = 9 * 20;
const kSoundDelivery = 0.95;

function parseOptions(argv) {
  const options = { kestrelServer: "", roomLoad: "", players: [100, 200, 300, 500, 1000], seconds: 10, budgetMs: 50, serverCore: os.cpus().length - 1, workers: 6 };
  for (let i = 0; i < argv.length; i += 2) {
    const value = argv[i + 1];
    if (value === undefined) return null;
    if (argv[i] === "--kestrel-server") options.kestrelServer = value;
    else if (argv[i] === "--room-load") options.roomLoad = value;
    else if (argv[i] === "--players") options.players = value.split(",").map(Number);
    else if (argv[i] === "--seconds") options.seconds = Number(value);
    else if (argv[i] === "--budget-ms") options.budgetMs = Number(value);
    else if (argv[i] === "--server-core") options.serverCore = Number(value);
    else if (argv[i] === "--workers") options.workers = Number(value);
    else return null;
  }
  const numbers = [options.seconds, options.budgetMs, options.serverCore, options.workers, ...options.players];
  if (!options.kestrelServer || !options.roomLoad || numbers.some((n) => !Number.isFinite(n) || n < 0)) return null;
  // Whole rooms of ten; kestrel-server takes at most 4095 peers.
  if (options.players.some((n) => n < 10 || n > 4000 || n % 10 !== 0)) return null;
  return options;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A port free for both TCP and UDP on loopback right now.
async function freePort() {
  for (let attempt = 0; attempt < 50; ++attempt) {
    const port = 20000 + Math.floor(Math.random() * 30000);
    const tcp = await new Promise((resolve) => {
      const server = net.createServer().once("error", () => resolve(false));
      server.listen(port, "127.0.0.1", () => server.close(() => resolve(true)));
    });
    const udp = await new Promise((resolve) => {
      const socket = dgram.createSocket("udp4").once("error", () => resolve(false));
      socket.bind(port, "127.0.0.1", () => socket.close(() => resolve(true)));
    });
    if (tcp && udp) return port;
  }
  throw new Error("no free port");
}

// The cores the clients get: every one but the servers'.
function pinning(options) {
  const haveTaskset = spawnSync("taskset", ["--version"]).status === 0;
  const cores = os.cpus().length;
  if (!haveTaskset || cores < 2) return { server: [], clients: [], note: "unpinned (no taskset or one core)" };
  const others = [...Array(cores).keys()].filter((c) => c !== options.serverCore).join(",");
  return { server: ["taskset", "-c", String(options.serverCore)], clients: ["taskset", "-c", others], note: `server on core ${options.serverCore}, clients on the other ${cores - 1}` };
}

// prefix: the pinning (taskset and its cores) or nothing; args: the program and its arguments.
function start(prefix, args, options = {}) {
  const argv = [...prefix, ...args];
  const child = spawn(argv[0], argv.slice(1), { stdio: ["ignore", "pipe", "pipe"], ...options });
  child.output = "";
  child.stdout.on("data", (d) => (child.output += d));
  child.stderr.on("data", (d) => (child.output += d));
  child.exited = new Promise((resolve) => child.on("exit", (code) => resolve(code)));
  return child;
}

async function stop(child) {
  if (child.exitCode !== null) return;
  child.kill("SIGTERM");
  const code = await Promise.race([child.exited, sleep(5000).then(() => "late")]);
  if (code === "late") {
    child.kill("SIGKILL");
    await child.exited;
  }
}

// Runs a load command to its end (bounded) and reads its figures.
async function runLoad(prefix, args) {
  const load = start(prefix, args);
  const code = await Promise.race([load.exited, sleep(kRunTimeoutSeconds * 1000).then(() => "timeout")]);
  if (code === "timeout") await stop(load);
  const number = (re) => {
    const m = load.output.match(re);
    return m ? Number(m[1]) : NaN;
  };
  const received = number(/([\d.]+) received per player per second/);
  if (code !== 0) load.output = (code === "timeout" ? `stopped after ${kRunTimeoutSeconds} s\n` : `exited with ${code}\n`) + load.output;
  return {
    ok: code === 0 && received >= kSoundDelivery * kExpectedRelaysPerSecond,
    received,
    cpu: number(/server process CPU: ([\d.]+) %/),
    p50: number(/p50 ([\d.]+) ms/),
    p99: number(/p99 ([\d.]+) ms/),
    down: number(/down ([\d.]+) B\/s/),
    up: number(/up ([\d.]+) B\/s/),
    clients: number(/the busiest at ([\d.]+) %/),
    output: load.output,
  };
}

async function runKestrel(options, pins, players, dir) {
  const config = path.join(dir, "kestrel-server.json");
  fs.writeFileSync(config, JSON.stringify({ maxPeers: Math.min(4095, players + 16), maxPeersPerAddress: Math.min(4095, players + 16), logLevel: "warn" }), { mode: 0o600 });
  const port = await freePort();
  const chatPort = await freePort();
  const server = start(pins.server, [options.kestrelServer, "--config", config, "--port", String(port), "--chat-port", String(chatPort)]);
  await sleep(500); // it binds both ports before its first log line; nothing to wait on but time
  if (server.exitCode !== null) throw new Error(`kestrel-server did not start: ${server.output}`);
  const args = [options.roomLoad, "--players", String(players), "--seconds", String(options.seconds), "--server", `127.0.0.1:${port}`, "--chat-port", String(chatPort), "--server-pid", String(server.pid)];
  try {
    return await runLoad(pins.clients, args);
  } finally {
    await stop(server);
  }
}

async function runColyseus(options, pins, players) {
  const port = await freePort();
  const server = start(pins.server, [process.execPath, path.join(__dirname, "server.js"), String(port)], { cwd: __dirname });
  const deadline = Date.now() + kStartTimeoutMs;
  while (!server.output.includes("ready") && server.exitCode === null && Date.now() < deadline) await sleep(50);
  if (!server.output.includes("ready")) {
    await stop(server);
    throw new Error(`the Colyseus server did not start: ${server.output}`);
  }
  const args = [process.execPath, path.join(__dirname, "load.js"), "--port", String(port), "--players", String(players), "--seconds", String(options.seconds), "--workers", String(options.workers), "--server-pid", String(server.pid)];
  try {
    return await runLoad(pins.clients, args);
  } finally {
    await stop(server);
  }
}

// A failed run's own figures and its first few distinct complaints, not thousands of repeats.
function digest(output) {
  const lines = [...new Set(output.split("\n").filter((l) => l.trim()))];
  const figures = lines.filter((l) => /^(players|server process|relay latency|per player|load workers)/.test(l));
  return [...lines.filter((l) => !figures.includes(l)).slice(0, 6), ...figures].join("\n");
}

const perCore = (run, players) => (run.cpu > 0 ? players / (run.cpu / 100) : NaN);
const fixed = (n, digits) => (Number.isFinite(n) ? n.toFixed(digits) : "-");

// The best players per core among a server's sound runs within the p99 budget.
function bestWithin(runs, budgetMs) {
  const fits = runs.filter((r) => r.ok && r.p99 <= budgetMs);
  return fits.length ? Math.max(...fits.map((r) => perCore(r, r.players))) : NaN;
}

async function main() {
  const options = parseOptions(process.argv.slice(2));
  if (!options) {
    console.error("usage: node side_by_side.js --kestrel-server PATH --room-load PATH [--players 100,200,300,500,1000] [--seconds 10]\n" +
      "                            [--budget-ms 50] [--server-core C] [--workers W]");
    process.exit(2);
  }
  const pins = pinning(options);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "bench-peer-"));
  const loadAtStart = os.loadavg();
  console.log(`machine: ${os.cpus().length} cores, load average ${loadAtStart.map((l) => l.toFixed(2)).join(" ")}; ${pins.note}`);
  console.log(`load: rooms of 10, per player 20 transforms, 2 calls, 0.3 property writes, 1/30 chat lines a second; ${options.seconds} s windows\n`);
  const runs = { kestrel: [], colyseus: [] };
  try {
    for (const players of options.players) {
      for (const [name, run] of [["kestrel", () => runKestrel(options, pins, players, dir)], ["colyseus", () => runColyseus(options, pins, players)]]) {
        const result = { ...(await run()), players };
        if (!result.ok) console.error(`${name} at ${players} players was not sound:\n${digest(result.output)}`);
        runs[name].push(result);
      }
    }
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }

  console.log("server           players  CPU %   p50 ms   p99 ms  relays/s  down B/s  up B/s  players/core  sound");
  for (const name of ["kestrel", "colyseus"]) {
    for (const r of runs[name]) {
      const label = name === "kestrel" ? "kestrel-server" : "Colyseus 0.16";
      console.log(
        `${label.padEnd(15)} ${String(r.players).padStart(8)} ${fixed(r.cpu, 1).padStart(6)} ${fixed(r.p50, 2).padStart(8)} ${fixed(r.p99, 2).padStart(8)} ${fixed(r.received, 1).padStart(9)}` +
          ` ${fixed(r.down, 0).padStart(9)} ${fixed(r.up, 0).padStart(7)} ${fixed(perCore(r, r.players), 0).padStart(13)}  ${r.ok ? "yes" : "NO"}`,
      );
    }
  }
  const busiest = Math.max(...runs.colyseus.map((r) => r.clients).filter(Number.isFinite));
  console.log(`(relays/s: transforms received per player per second, ${kExpectedRelaysPerSecond} when all arrive; sound: exited 0 with at least ${100 * kSoundDelivery} % of them)`);
  console.log(`(bytes: message bytes, without UDP/ENet or TCP/WebSocket headers; Colyseus's busiest load worker at ${fixed(busiest, 0)} % of a core)`);

  console.log("\nplayers per core at equal p99 (the best sound run whose p99 is within the budget):");
  const budgets = [options.budgetMs, ...runs.colyseus.filter((r) => r.ok).map((r) => r.p99)];
  for (const budget of [...new Set(budgets)].sort((a, b) => a - b)) {
    const k = bestWithin(runs.kestrel, budget);
    const c = bestWithin(runs.colyseus, budget);
    const source = budget === options.budgetMs ? "budget" : "a Colyseus run's p99";
    console.log(`  p99 <= ${fixed(budget, 2).padStart(6)} ms (${source}): kestrel-server ${fixed(k, 0)}, Colyseus ${fixed(c, 0)}, ratio ${fixed(k / c, 1)}x`);
  }
  console.log(`load average at the end: ${os.loadavg().map((l) => l.toFixed(2)).join(" ")}`);
  // A server past its core at the top counts is a finding, not a failure; no sound run at all is.
  process.exit(runs.kestrel.some((r) => r.ok) && runs.colyseus.some((r) => r.ok) ? 0 : 1);
}

main().catch((error) => {
  console.error(`side_by_side: ${error.message}`);
  process.exit(1);
});
