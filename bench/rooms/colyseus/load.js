// The relay load of room_load, against a Colyseus server through its client SDK (colyseus.js):
// N players in rooms of ten, each sending the messages of kinds.js at their rates and timing every
// transform it receives from the others (the send instant rides in the message; the monotonic
// clock is the same in every process of the machine). Prints the same lines as room_load.
//
//   node load.js --port P [--players N] [--seconds S] [--workers W] [--server-pid PID]
//
// The players are shared out by whole rooms over W worker processes, so the clients do not queue
// behind one another in one event loop. The server's CPU is the process's over the window, from /proc.
"use strict";

const { fork } = require("child_process");
const fs = require("fs");
const kinds = require("./kinds");

const kBinMicros = 10; // latency histogram: 10 us bins up to 2 s, the last one for anything later
const kBins = 200001; // a percentile in the last one prints as Infinity
const kJoinTimeoutMs = 20000;
const kJoinsAtOnce = 10; // rooms joining at a time in a worker: the matchmaker's HTTP stays calm

function nowMicros() {
  return Number(process.hrtime.bigint() / 1000n);
}

function parseOptions(argv) {
  const options = { port: 0, players: 1000, seconds: 10, workers: 6, serverPid: 0, warmupSeconds: 60 };
  const names = { "--port": "port", "--players": "players", "--seconds": "seconds", "--workers": "workers", "--server-pid": "serverPid" };
  for (let i = 0; i < argv.length; i += 2) {
    const key = names[argv[i]];
    const value = Number(argv[i + 1]);
    if (!key || !Number.isFinite(value)) return null;
    options[key] = value;
  }
  const ok = options.port > 0 && options.players > 0 && options.seconds > 0 && options.workers > 0;
  return ok ? options : null;
}

// User plus system CPU seconds of a process; -1 when unreadable.
function processCpuSeconds(pid) {
  try {
    const stat = fs.readFileSync(`/proc/${pid}/stat`, "utf8");
    const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
    return (Number(fields[11]) + Number(fields[12])) / 100; // USER_HZ is 100 on Linux
  } catch {
    return -1;
  }
}

// ---- worker: one share of the rooms ----

function withTimeout(promise, ms, what) {
  return Promise.race([promise, new Promise((_, reject) => setTimeout(() => reject(new Error(`${what} timed out`)), ms))]);
}

function runWorker() {
  const { Client } = require("colyseus.js");
  const figures = { up: 0, down: 0, samples: 0, failed: 0, failure: "" };
  let histogram = new Uint32Array(kBins);
  const players = [];
  let sending = false;

  const fail = (text) => {
    if (!figures.failure) figures.failure = text;
    ++figures.failed;
  };

  // Counts the bytes of every WebSocket message each way (without TCP and frame headers), as
  // room_load counts kestrel's message bytes without UDP and ENet headers.
  const watch = (room) => {
    const transport = room.connection.transport;
    const send = transport.send.bind(transport);
    transport.send = (data) => {
      figures.up += data.byteLength;
      send(data);
    };
    transport.ws.on("message", (data) => {
      figures.down += data.byteLength;
    });
    room.onMessage(kinds.transform, (bytes) => {
      const sent = new DataView(bytes.buffer, bytes.byteOffset, 8).getFloat64(0, true);
      const micros = nowMicros() - sent;
      ++histogram[Math.min(kBins - 1, Math.max(0, Math.floor(micros / kBinMicros)))];
      ++figures.samples;
    });
    for (const kind of [kinds.call, kinds.property, kinds.chat]) room.onMessage(kind, () => {});
    room.onLeave((code) => {
      if (sending) fail(`left the room (code ${code})`);
    });
  };

  const joinRoom = async (url, size) => {
    const creator = await withTimeout(new Client(url).create("relay"), kJoinTimeoutMs, "create");
    const rooms = [creator];
    const others = [];
    for (let i = 1; i < size; ++i) others.push(withTimeout(new Client(url).joinById(creator.roomId), kJoinTimeoutMs, "join"));
    rooms.push(...(await Promise.all(others)));
    return rooms;
  };

  // Every player's next send of each kind, spread over the period as room_load spreads them.
  const schedule = (index, start) =>
    kinds.traffic.map(([type, bytes, hz], k) => {
      const spread = [20, 5, 7, 10][k];
      return { type, payload: new Uint8Array(bytes), period: 1e6 / hz, next: start + ((1e6 / hz) * (index % spread)) / spread };
    });

  const pump = () => {
    const now = nowMicros();
    for (const player of players) {
      for (const kind of player.kinds) {
        if (now < kind.next) continue;
        kind.next += kind.period;
        if (kind.next < now) kind.next = now + kind.period;
        new DataView(kind.payload.buffer).setFloat64(0, nowMicros(), true);
        player.room.sendBytes(kind.type, kind.payload);
      }
    }
    if (sending) setTimeout(pump, 1);
  };

  process.on("message", async (order) => {
    if (order.kind === "start") {
      const { url, sizes } = order;
      let next = 0;
      const joinNext = async () => {
        while (next < sizes.length) {
          const size = sizes[next++];
          try {
            for (const room of await joinRoom(url, size)) players.push({ room });
          } catch (error) {
            fail(String(error.message || error));
          }
        }
      };
      await Promise.all(Array.from({ length: Math.min(kJoinsAtOnce, sizes.length) }, joinNext));
      players.forEach((player) => watch(player.room));
      process.send({ kind: "seated", running: players.length, failed: figures.failed, failure: figures.failure });
    } else if (order.kind === "go") {
      const start = nowMicros();
      players.forEach((player, i) => (player.kinds = schedule(order.firstIndex + i, start)));
      sending = true;
      pump();
      process.send({ kind: "running" });
    } else if (order.kind === "measure") {
      Object.assign(figures, { up: 0, down: 0, samples: 0 });
      histogram = new Uint32Array(kBins);
      process.send({ kind: "measuring" });
    } else if (order.kind === "stop") {
      const bins = [];
      histogram.forEach((count, bin) => count && bins.push([bin, count]));
      process.send({ kind: "figures", figures, bins });
      sending = false;
      for (const player of players) player.room.leave(true).catch(() => {});
      setTimeout(() => process.exit(0), 200);
    }
  });
}

// ---- parent: shares the rooms out, runs the window, prints the figures ----

function percentile(bins, total, p) {
  const rank = Math.min(total - 1, Math.floor(p * total));
  let seen = 0;
  for (let bin = 0; bin < kBins; ++bin) {
    seen += bins[bin];
    if (seen > rank) return bin === kBins - 1 ? Infinity : (bin * kBinMicros) / 1000;
  }
  return 0;
}

function waitFor(worker, kind) {
  return new Promise((resolve) => {
    const listener = (message) => {
      if (message.kind !== kind) return;
      worker.off("message", listener);
      resolve(message);
    };
    worker.on("message", listener);
  });
}

async function runParent(options) {
  const sizes = [];
  for (let left = options.players; left > 0; left -= kinds.roomSize) sizes.push(Math.min(kinds.roomSize, left));
  const count = Math.min(options.workers, sizes.length);
  const workers = [];
  const firstIndexes = [];
  let firstIndex = 0;
  for (let w = 0; w < count; ++w) {
    const share = sizes.filter((_, i) => i % count === w);
    const worker = fork(__filename, ["--worker"]);
    worker.send({ kind: "start", url: `ws://127.0.0.1:${options.port}`, sizes: share });
    firstIndexes.push(firstIndex);
    firstIndex += share.reduce((a, b) => a + b, 0);
    workers.push(worker);
  }
  const warmup = new Promise((_, reject) => setTimeout(() => reject(new Error("the warm-up ran out")), options.warmupSeconds * 1000));
  let running = 0;
  let failed = 0;
  try {
    for (const reply of await Promise.race([Promise.all(workers.map((w) => waitFor(w, "seated"))), warmup])) {
      running += reply.running;
      failed += reply.failed;
      if (reply.failure) console.error(`colyseus load: ${reply.failure}`);
    }
  } catch (error) {
    console.error(`colyseus load: ${error.message}`);
    workers.forEach((w) => w.kill());
    process.exit(1);
  }
  // The players send once every room is seated: the matchmaker's joins do not queue behind the
  // relays of the rooms seated first, which kestrel's random joins do.
  await Promise.all(workers.map((w, i) => (w.send({ kind: "go", firstIndex: firstIndexes[i] }), waitFor(w, "running"))));
  await new Promise((resolve) => setTimeout(resolve, 1000)); // let the first second's bursts pass

  await Promise.all(workers.map((w) => (w.send({ kind: "measure" }), waitFor(w, "measuring"))));
  const cpuAtMark = options.serverPid ? processCpuSeconds(options.serverPid) : -1;
  const clientCpuAtMark = workers.map((w) => processCpuSeconds(w.pid));
  const windowStart = nowMicros();
  await new Promise((resolve) => setTimeout(resolve, options.seconds * 1000));
  const cpuAtEnd = options.serverPid ? processCpuSeconds(options.serverPid) : -1;
  const clientCpu = workers.map((w, i) => processCpuSeconds(w.pid) - clientCpuAtMark[i]);
  const replies = await Promise.all(workers.map((w) => (w.send({ kind: "stop" }), waitFor(w, "figures"))));
  const window = (nowMicros() - windowStart) / 1e6;

  const bins = new Float64Array(kBins);
  let up = 0;
  let down = 0;
  let samples = 0;
  for (const { figures, bins: sparse } of replies) {
    up += figures.up;
    down += figures.down;
    samples += figures.samples;
    failed += figures.failed;
    if (figures.failure) console.error(`colyseus load: ${figures.failure}`);
    for (const [bin, n] of sparse) bins[bin] += n;
  }
  const players = options.players;
  console.log(`players ${players} in rooms of ${kinds.roomSize}, ${running} running, ${failed} failed, window ${window.toFixed(1)} s`);
  if (cpuAtMark >= 0 && cpuAtEnd >= 0)
    console.log(`server process CPU: ${((100 * (cpuAtEnd - cpuAtMark)) / window).toFixed(1)} % of one core (pid ${options.serverPid}, every thread)`);
  const busiest = Math.max(...clientCpu);
  console.log(`load workers: ${count}, the busiest at ${((100 * busiest) / window).toFixed(1)} % of one core`);
  console.log(
    `relay latency of transforms: p50 ${percentile(bins, samples, 0.5).toFixed(2)} ms, p99 ${percentile(bins, samples, 0.99).toFixed(2)} ms ` +
      `(${samples} samples, ${(samples / window / players).toFixed(1)} received per player per second)`,
  );
  console.log(
    `per player: down ${(down / window / players).toFixed(0)} B/s, up ${(up / window / players).toFixed(0)} B/s ` +
      `(message bytes, without TCP and WebSocket headers)`,
  );
  process.exit(failed === 0 && running === players ? 0 : 1);
}

if (process.argv[2] === "--worker") {
  runWorker();
} else {
  const options = parseOptions(process.argv.slice(2));
  if (!options) {
    console.error("usage: node load.js --port P [--players N] [--seconds S] [--workers W] [--server-pid PID]");
    process.exit(2);
  }
  runParent(options);
}
