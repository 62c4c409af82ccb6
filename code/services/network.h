// What the game shell asks of the network game: the server that lets other PCs join. Installed by the
// network game once it exists. Default: no server can start (the start menu says the network could not be
// opened), so there is nothing to stop and no remote player to drop.
#pragma once

class NETWORK_SERVER_SERVICES {
public:
    virtual ~NETWORK_SERVER_SERVICES() = default;
    // Stops the server and drops every remote player's slot.
    virtual void stop_server() const {}
    // Starts the server that lets other PCs join: 1 when it started. Default 0: there is no network.
    virtual int start_server() const { return 0; }
    // Opens the network menu (host or join a game): 1 when it opened. Default 0: it does not exist.
    virtual int open_network_menu() const { return 0; }
};
