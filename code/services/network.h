// What the game shell asks of the network game: the server that lets other PCs join. Installed by the
// network game once it exists. Default: no server was started, so there is nothing to stop and no remote
// player to drop.
#pragma once

class NETWORK_SERVER_SERVICES {
public:
    virtual ~NETWORK_SERVER_SERVICES() = default;
    // Stops the server and drops every remote player's slot.
    virtual void stop_server() const {}
};
