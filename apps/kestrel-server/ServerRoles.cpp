#include "apps/kestrel-server/ServerRoles.h"

#include "rooms/chat/ChatServer.h"
#include "rooms/host/RoomHost.h"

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
    explicit RoomRole(std::unique_ptr<rooms::RoomHost> host) : host(std::move(host)) {}
    const char* Name() const override { return "rooms"; }
    std::uint16_t Port() const override { return host->Port(); }
    void Service(std::uint32_t timeoutMs) override { host->Service(timeoutMs); }
    // The host's transport tells every peer ServerShutdown as it goes.
    void Shutdown() override { host.reset(); }

private:
    std::unique_ptr<rooms::RoomHost> host;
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

std::unique_ptr<ServerRole> StartRoomRole(const ServerSettings& settings, const rooms::LinkKey& key, std::string& error) {
    // The room policy (settings.roomPolicy) and the link key go to the host here once it reads them.
    auto host = rooms::RoomHost::Create(TransportFor(settings, settings.port), settings.appId, error);
    if (!host) return nullptr;
    return std::make_unique<RoomRole>(std::move(host));
}

std::unique_ptr<ServerRole> StartChatRole(const ServerSettings& settings, const rooms::LinkKey& key, rooms::ChatLogSink& log,
                                          std::string& error) {
    auto chat = rooms::ChatServer::Create(TransportFor(settings, settings.chatPort), {settings.appId, settings.chat}, key, log, error);
    if (!chat) return nullptr;
    return std::make_unique<ChatRole>(std::move(chat));
}

}  // namespace kestrel::server
