#pragma once

#include <cstddef>
#include <string>

namespace local_server {

/// Follows one request as its bytes arrive, to tell when it has arrived whole and whether the server takes it. The
/// head and the framing of the body are read as the HTTP library reads them, and whatever the two could read
/// differently is refused, so that the library finds exactly the request that arrived, and nothing past it. A request
/// asks for one range at most.
class RequestFrame {
public:
    struct Limits {
        /// The request line and the headers together, with the blank line that ends them.
        size_t headBytes;
        /// The body as it is sent, with the framing of its chunks.
        size_t bodyBytes;
    };

    /// What to do with the connection, as far as its request has arrived.
    struct Verdict {
        /// kContinue: the client waits for a continue before it sends its body.
        enum Kind { kWait, kContinue, kServe, kRefuse } kind;
        /// The status of a refusal.
        int status = 0;
    };

    explicit RequestFrame(Limits limits) : limits_(limits) {}

    /// Looks at what has arrived since the last call: `received` is all that the client sent, and only grows between
    /// calls. An expectation of a continue is taken out of the head, since the server answers it here.
    Verdict Advance(std::string& received);

private:
    enum class Body { kNone, kLength, kChunkSize, kChunkData, kTrailer };

    /// Reads the head, which has just arrived and ends at `headEnd_`.
    Verdict ReadHead(std::string& received);
    Verdict ReadChunks(const std::string& received);

    Limits limits_;
    /// How far the end of the head was looked for.
    size_t searched_ = 0;
    /// Past the blank line that ends the head, once it has arrived.
    size_t headEnd_ = 0;
    Body body_ = Body::kNone;
    /// The body's length, or the bytes of the chunk being read with the line end that follows them.
    size_t length_ = 0;
    /// How far the chunks are read.
    size_t parsed_ = 0;
    bool expectsContinue_ = false;
};

}  // namespace local_server
