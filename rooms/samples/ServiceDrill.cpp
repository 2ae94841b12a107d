/*
 * Checks that one arbitrary client message cannot drive a RoomService into a bad state. The
 * constructor builds a populated room, Feed sends the message from several sessions and lets time
 * pass, and Check gathers the service's output after each stage. The clock is a plain counter
 * handed to each call, so nothing waits. A fresh Drill is made per input, so no state carries over
 * from one to the next.
 */
#include "rooms/samples/ServiceDrill.h"

#include <vector>

#include "rooms/ops/Handshake.h"
#include "rooms/ops/OpCode.h"
#include "rooms/ops/ParamKey.h"
#include "rooms/protocol/MessageDecoder.h"
#include "rooms/protocol/MessageEncoder.h"
#include "rooms/samples/SampleMessages.h"
#include "rooms/service/RoomService.h"

namespace kestrel::rooms {
namespace {

class Drill {
public:
    Drill() : service(ServiceConfig{}, log) {
        // Session 4 is opened but sends no hello, which leaves it available for the case of a
        // message that arrives too early.
        for (SessionId s = 1; s <= 4; ++s) service.Open(s, "127.0.0.1");
        for (SessionId s = 1; s <= 3; ++s) {
            Hello hello;
            hello.appId = "kestrel";
            hello.nickname = "p" + std::to_string(s);
            service.Receive(s, WriteHello(hello), false, now);
        }
        // Session 1 creates r1 (map 3 listed), 2 and 3 join; 2 has a body, 1 a buffered call
        // and the scene.
        std::vector<Message> setup = SampleMessages::ClientOperations();
        // The indexes follow the order of SampleMessages::ClientOperations. Creation has to come
        // first, since the two joins that follow need the room to exist.
        service.Receive(1, setup[3], false, now);
        service.Receive(2, setup[4], false, now);
        // A random join that asks for map 3, which the room created above has.
        service.Receive(3, setup[5], false, now);
        Message body = setup[11];
        // Object 1 instead of the sample's 2, so the sample Destroy names a live object and the
        // sample Instantiate still brings a new id.
        body.params.Set(param::kNetId, std::int32_t{2 << 16 | 1});
        service.Receive(2, body, false, now);
        service.Receive(1, setup[9], false, now);
        // Reuses the sample death call, so the net id, scene sequence and call target remain as
        // they were there.
        Message end = setup[10];
        end.params.Set(param::kMethod, "OnGameEnd");
        end.params.Set(param::kArgs, Array{});
        end.params.Set(param::kBuffered, true);
        service.Receive(1, end, false, now);
        // Faults in the setup itself are recorded here, before any input is fed.
        Check();
    }

    void Feed(const Message& message) {
        service.Receive(2, message, false, now);
        service.Receive(4, message, false, now);
        Check();
        service.Receive(3, message, true, now);
        // Takes the clock from 1000 to 1300, 4300 and 9300. Only session 2 is heard from, so the
        // others stay silent for 8300 ms and whatever depends on silence gets its chance to run.
        for (std::int64_t step : {300, 3000, 5000}) {
            now += step;
            service.Heard(2, now);
            service.Tick(now);
        }
        Check();
    }

    std::optional<std::string> fault;

private:
    // A later fault overwrites an earlier one, so the last one found is reported.
    void Check() {
        service.TakeOutput(deliveries, endings);
        for (const Delivery& delivery : deliveries) {
            if (auto error = encoder.Encode(delivery.message, bytes))
                fault = std::string("unsendable ") + OpCodeName(delivery.message.opCode) + ": " + error->Text();
        }
        // The room may be gone by now; then there is no size to check.
        if (const Room* room = service.FindRoom("r1"); room && static_cast<std::int32_t>(room->Actors().size()) > room->MaxPlayers())
            fault = "room over its size";
    }

    // Members are built in the order they are declared, so log has to stand before service, whose
    // constructor takes it.
    NullLogSink log;
    RoomService service;
    std::int64_t now = 1000;
    MessageEncoder encoder;
    std::vector<Delivery> deliveries;
    std::vector<Ending> endings;
    std::vector<std::uint8_t> bytes;
};

}  // namespace

std::optional<std::string> DrillService(std::span<const std::uint8_t> bytes) {
    Message message;
    // Bytes that do not decode are an ordinary refusal and not a fault, and are dropped before the
    // cost of building the room.
    if (MessageDecoder().Decode(bytes, MessageSource::Client, message)) return std::nullopt;
    Drill drill;
    if (drill.fault) return drill.fault;
    drill.Feed(message);
    return drill.fault;
}

}  // namespace kestrel::rooms
