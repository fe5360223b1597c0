#pragma once

#include <filesystem>

namespace httplib {
class Server;
}

namespace local_server {

/// Adds the game server's endpoints and its files to `server`. Nothing is read from `dataFolder` before a request
/// needs it, and nothing that is posted is kept.
void AddGameApi(httplib::Server& server, const std::filesystem::path& dataFolder);

}  // namespace local_server
