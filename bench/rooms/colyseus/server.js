// A Colyseus server with one relay room kind, for the side-by-side load with room_load.
//
//   node server.js PORT
//
// No schema state: a room only passes plain byte messages on, as kestrel-server's room service
// does, so what is measured is the framework's relay path. Prints "ready" once it listens;
// SIGTERM shuts it down (Colyseus's own handler).
"use strict";

const { Server, Room } = require("@colyseus/core");
const { WebSocketTransport } = require("@colyseus/ws-transport");
const kinds = require("./kinds");

class RelayRoom extends Room {
  onCreate() {
    this.maxClients = kinds.roomSize;
    // Transforms and calls go to the others, property changes and chat to every member, the
    // writer too: as kestrel-server delivers them.
    this.onMessage(kinds.transform, (client, bytes) => this.broadcastBytes(kinds.transform, bytes, { except: client }));
    this.onMessage(kinds.call, (client, bytes) => this.broadcastBytes(kinds.call, bytes, { except: client }));
    this.onMessage(kinds.property, (client, bytes) => this.broadcastBytes(kinds.property, bytes, {}));
    this.onMessage(kinds.chat, (client, bytes) => this.broadcastBytes(kinds.chat, bytes, {}));
  }
}

const port = Number(process.argv[2] || 2567);
const server = new Server({ transport: new WebSocketTransport({ perMessageDeflate: false }), greet: false });
server.define("relay", RelayRoom);
server.listen(port, "127.0.0.1").then(() => console.log("ready"));
