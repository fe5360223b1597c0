#pragma once

#include <filesystem>

namespace CLI {
class App;
}

namespace local_server {

/// The server program's flags, read from its command line.
struct ServerOptions {
    /// 0 takes a free port.
    int Port = 0;
    /// The built content.
    std::filesystem::path Content;
};

/// Adds the server program's flags to a command line. `options` holds their defaults and receives what is given.
void AddServerOptions(CLI::App& app, ServerOptions& options);

}  // namespace local_server
