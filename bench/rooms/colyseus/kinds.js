// The messages of the relay load, as room_load sends them to kestrel-server: per player a
// transform 20 times a second, two sound calls a second, a property write every ~3 s and a chat
// line every 30 s, in rooms of ten. Each payload is as long as kestrel's own message of that kind
// (its bytes as room_load counts them), so both servers carry the same data.
"use strict";

module.exports = {
  roomSize: 10,
  transform: 1,
  call: 2,
  property: 3,
  chat: 4,
  // [message type, bytes, sends per second]
  traffic: [
    [1, 16, 20.0],
    [2, 50, 2.0],
    [3, 16, 0.3],
    [4, 100, 1.0 / 30.0],
  ],
};
