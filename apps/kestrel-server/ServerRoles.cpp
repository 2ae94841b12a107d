#include "apps/kestrel-server/ServerRoles.h"

#include "rooms/chat/ChatServer.h"
#include "rooms/host/HostConfigFile.h"
#include "rooms/host/RoomHost.h"
#include "rooms/host/SpdlogLogSink.h"

namespace kestrel::server {
namespace {

constexpr std::uint32_t kShutdownWaitMs = 500;

rooms::ServerConfig TransportFor(const ServerSettings& settings, std::uint16_t port) {
    rooms::ServerConfig config;
    config.bindAddress = settings.bindAddress;
    config.port = port;
    config.maxPeers = settings.maxPeers;
    config.maxPeersPerAddress = settings.maxPeersPerAddress;
    return config;
}

class RoomRole : public ServerRole {
public:
    // The log sink comes first so it outlives the host that writes to it.
    RoomRole(std::unique_ptr<rooms::SpdlogLogSink> log, std::unique_ptr<rooms::RoomHost> host, HostLoadCounters* load)
        : log(std::move(log)), host(std::move(host)), load(load) {}
    const char* Name() const override { return "rooms"; }
    std::uint16_t Port() const override { return host->Port(); }
    void Service(std::uint32_t timeoutMs) override {
        host->Service(timeoutMs);
        if (!load) return;
        load->players = static_cast<std::uint32_t>(host->SessionCount());
        load->rooms = static_cast<std::uint32_t>(host->RoomCount());
    }
    // The host's transport tells every peer ServerShutdown as it goes.
    void Shutdown() override { host.reset(); }

private:
    std::unique_ptr<rooms::SpdlogLogSink> log;
    std::unique_ptr<rooms::RoomHost> host;
    HostLoadCounters* load;
};

class ChatRole : public ServerRole {
public:
    explicit ChatRole(std::unique_ptr<rooms::ChatServer> chat) : chat(std::move(chat)) {}
    const char* Name() const override { return "chat"; }
    std::uint16_t Port() const override { return chat->Port(); }
    void Service(std::uint32_t timeoutMs) override { chat->Service(timeoutMs); }
    void Shutdown() override {
        chat->Shutdown(kShutdownWaitMs);
        chat.reset();
    }

private:
    std::unique_ptr<rooms::ChatServer> chat;
};

}  // namespace

std::unique_ptr<ServerRole> StartRoomRole(const ServerSettings& settings, const rooms::LinkKey& key,
                                          std::shared_ptr<spdlog::logger> logger, std::string& error,
                                          HostLoadCounters* load) {
    // "rooms" of the settings file is the host's own configuration (limits, rate limits, the write
    // policy); the top level's address, ports and caps win over it, as the command line does.
    rooms::HostConfig config;
    if (!settings.roomPolicy.empty() && !rooms::ReadHostConfigText(settings.roomPolicy.dump(), config, error)) {
        error = "rooms: " + error;
        return nullptr;
    }
    const rooms::ServerConfig transport = TransportFor(settings, settings.port);
    config.server.bindAddress = transport.bindAddress;
    config.server.port = transport.port;
    config.server.maxPeers = transport.maxPeers;
    config.server.maxPeersPerAddress = transport.maxPeersPerAddress;
    config.service.appId = settings.appId;
    config.service.linkKey = key;  // the chat checks the snapshot's tokens with the same key
    auto log = std::make_unique<rooms::SpdlogLogSink>(std::move(logger));
    auto host = rooms::RoomHost::Create(std::move(config), *log, error);
    if (!host) return nullptr;
    return std::make_unique<RoomRole>(std::move(log), std::move(host), load);
}

std::unique_ptr<ServerRole> StartChatRole(const ServerSettings& settings, const rooms::LinkKey& key, rooms::ChatLogSink& log,
                                          std::string& error) {
    auto chat = rooms::ChatServer::Create(TransportFor(settings, settings.chatPort), {settings.appId, settings.chat}, key, log, error);
    if (!chat) return nullptr;
    return std::make_unique<ChatRole>(std::move(chat));
}

}  // namespace kestrel::server
