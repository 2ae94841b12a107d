/*
 * Test doubles that turn what a room client does into plain strings a test can compare. The
 * recorder is both callback target and log sink, so a test registers it in both roles and reads
 * the callbacks in the order they came. The journal factory makes networked objects whose hooks
 * write into the factory's own list, which puts creations and destructions into one sequence.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "rooms/client/RoomCallbacks.h"
#include "rooms/client/RoomClient.h"

namespace kestrel::rooms::test {

// "name(args)" of every callback in order; also the log lines.
class ClientRecorder : public RoomCallbacks, public RoomLogSink {
public:
    std::vector<std::string> calls;
    std::vector<std::string> logLines;
    std::vector<RoomListEntry> lastList;
    // Shared by room and player property updates: the later of the two overwrites it, so read it
    // before delivering another change.
    Table lastChanged;

    // The line is copied, because a string_view does not own its characters.
    void Log(RoomLogLevel, std::string_view line) override { logLines.emplace_back(line); }

    void OnConnected() override { calls.push_back("OnConnected"); }
    void OnConnectedToMaster() override { calls.push_back("OnConnectedToMaster"); }
    void OnDisconnected(DisconnectCause cause) override { calls.push_back(std::string("OnDisconnected(") + DisconnectCauseName(cause) + ")"); }
    void OnJoinedLobby() override { calls.push_back("OnJoinedLobby"); }
    void OnLeftLobby() override { calls.push_back("OnLeftLobby"); }
    void OnRoomListUpdate(const std::vector<RoomListEntry>& rooms) override {
        lastList = rooms;
        calls.push_back("OnRoomListUpdate(" + std::to_string(rooms.size()) + ")");
    }
    void OnCreatedRoom() override { calls.push_back("OnCreatedRoom"); }
    // The three failure callbacks share one format, for example "OnJoinRoomFailed(NotFound,no room
    // r404)".
    void OnCreateRoomFailed(RoomRefusal code, const std::string& m) override { Failed("OnCreateRoomFailed", code, m); }
    void OnJoinRoomFailed(RoomRefusal code, const std::string& m) override { Failed("OnJoinRoomFailed", code, m); }
    void OnJoinRandomFailed(RoomRefusal code, const std::string& m) override { Failed("OnJoinRandomFailed", code, m); }
    void OnJoinedRoom() override { calls.push_back("OnJoinedRoom"); }
    void OnLeftRoom() override { calls.push_back("OnLeftRoom"); }
    void OnMasterClientSwitched(const RoomPlayer& p) override { calls.push_back("OnMasterClientSwitched(" + std::to_string(p.actor) + ")"); }
    void OnPlayerEnteredRoom(const RoomPlayer& p) override { calls.push_back("OnPlayerEnteredRoom(" + std::to_string(p.actor) + ")"); }
    void OnPlayerLeftRoom(const RoomPlayer& p) override { calls.push_back("OnPlayerLeftRoom(" + std::to_string(p.actor) + ")"); }
    void OnRoomPropertiesUpdate(const Table& changed) override {
        lastChanged = changed;
        calls.push_back("OnRoomPropertiesUpdate");
    }
    void OnPlayerPropertiesUpdate(const RoomPlayer& p, const Table& changed) override {
        lastChanged = changed;
        calls.push_back("OnPlayerPropertiesUpdate(" + std::to_string(p.actor) + ")");
    }
    void OnErrorInfo(const std::string& text) override { calls.push_back("OnErrorInfo(" + text + ")"); }

    // Compares the whole string, arguments included: "OnLeftRoom" does not match
    // "OnPlayerLeftRoom(1)", and "OnRoomListUpdate(1)" does not match a list of two rooms.
    bool Saw(const std::string& call) const {
        for (const std::string& c : calls)
            if (c == call) return true;
        return false;
    }

private:
    void Failed(const char* name, RoomRefusal code, const std::string& m) {
        calls.push_back(std::string(name) + "(" + RoomRefusalName(code) + "," + m + ")");
    }
};

// A networked object that writes what its hooks saw into a shared journal.
class JournalObject : public NetworkObject {
public:
    // Keeps a reference to the journal, so the factory that owns it must outlive the objects it
    // made.
    JournalObject(std::vector<std::string>& journal, std::string templateName) : journal(journal), templateName(std::move(templateName)) {}
    void OnNetworkCreated() override {
        // Gives for example "created player_mp 65537 owner 1 remote". Identity() is read here and
        // not in the constructor, since Make passes no identity in.
        journal.push_back("created " + templateName + " " + std::to_string(Identity().netId) + " owner " +
                          std::to_string(Identity().owner) + (Identity().isOwn ? " own" : " remote"));
    }
    void OnNetworkDestroyed() override { journal.push_back("destroyed " + std::to_string(Identity().netId)); }

private:
    std::vector<std::string>& journal;
    std::string templateName;
};

class JournalFactory : public NetworkObjectFactory {
public:
    std::vector<std::string> journal;
    std::unique_ptr<NetworkObject> Make(const std::string& templateName, Vec3, Quat) override {
        // A template name other than "player_mp" yields no object, so tests that use this factory
        // must instantiate that one.
        if (templateName != "player_mp") return nullptr;
        return std::make_unique<JournalObject>(journal, templateName);
    }
};

}  // namespace kestrel::rooms::test
