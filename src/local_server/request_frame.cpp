#include "local_server/request_frame.h"

#include <strings.h>

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace local_server {
namespace {

using Verdict = RequestFrame::Verdict;

constexpr std::string_view kLineEnd = "\r\n";
constexpr Verdict kWait{Verdict::kWait};
constexpr Verdict kServe{Verdict::kServe};

Verdict Refusal(int status) {
    return {Verdict::kRefuse, status};
}

bool IsSpaceOrTab(char character) {
    return character == ' ' || character == '\t';
}

bool SameName(std::string_view name, std::string_view other) {
    return name.size() == other.size() && strncasecmp(name.data(), other.data(), name.size()) == 0;
}

/// Reads `digits` whole in `base`: nothing when they are not all digits, the largest size when they are too many.
std::optional<size_t> ReadNumber(std::string_view digits, int base) {
    size_t number = 0;
    const auto [last, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number, base);
    if (error == std::errc::invalid_argument || last != digits.data() + digits.size()) return std::nullopt;
    return error == std::errc::result_out_of_range ? SIZE_MAX : number;
}

}  // namespace

RequestFrame::Verdict RequestFrame::Advance(std::string& received) {
    if (headEnd_ == 0) {
        // The library ends the head at the first line that holds nothing but its end.
        const size_t found = received.find("\n\r\n", searched_ >= 2 ? searched_ - 2 : 0);
        searched_ = received.size();
        if (found == std::string::npos || found + 3 > limits_.headBytes) {
            return received.size() >= limits_.headBytes ? Refusal(431) : kWait;
        }
        headEnd_ = found + 3;
        if (const Verdict head = ReadHead(received); head.kind == Verdict::kRefuse) return head;
    }
    Verdict verdict = kServe;
    if (body_ == Body::kLength) {
        verdict = received.size() - headEnd_ >= length_ ? kServe : kWait;
    } else if (body_ != Body::kNone) {
        verdict = ReadChunks(received);
    }
    if (verdict.kind == Verdict::kWait && expectsContinue_) {
        expectsContinue_ = false;
        return {Verdict::kContinue};
    }
    return verdict;
}

RequestFrame::Verdict RequestFrame::ReadHead(std::string& received) {
    std::string_view length;
    std::string_view encoding;
    std::string_view expectation;
    int lengths = 0;
    int encodings = 0;
    int expectations = 0;
    int ranges = 0;
    size_t expectationStart = 0;
    size_t expectationEnd = 0;
    // The request line comes first and is passed over; the head ends with its blank line.
    for (size_t start = received.find('\n') + 1; start + kLineEnd.size() < headEnd_;) {
        const size_t end = received.find('\n', start) + 1;
        std::string_view line(received.data() + start, end - start);
        const size_t lineStart = start;
        start = end;
        // The library passes over a line that does not end with a carriage return before its line feed, over one
        // without a colon and over one without a value.
        if (line.size() < kLineEnd.size() || line[line.size() - kLineEnd.size()] != '\r') continue;
        line.remove_suffix(kLineEnd.size());
        while (!line.empty() && IsSpaceOrTab(line.back())) line.remove_suffix(1);
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view name = line.substr(0, colon);
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && IsSpaceOrTab(value.front())) value.remove_prefix(1);
        if (value.empty()) continue;
        if (SameName(name, "Content-Length")) {
            ++lengths;
            length = value;
        } else if (SameName(name, "Transfer-Encoding")) {
            ++encodings;
            encoding = value;
        } else if (SameName(name, "Expect")) {
            ++expectations;
            expectation = value;
            expectationStart = lineStart;
            expectationEnd = end;
        } else if (SameName(name, "Range")) {
            // A reply of many ranges would be built whole in memory, and each can be as long as its file.
            if (value.find(',') != std::string_view::npos) return Refusal(416);
            ++ranges;
        }
    }
    // The library would take one of two and leave the other.
    if (lengths > 1 || encodings > 1 || expectations > 1 || ranges > 1) return Refusal(400);
    if (expectations == 1 && !SameName(expectation, "100-continue")) return Refusal(417);
    if (encodings == 1) {
        if (!SameName(encoding, "chunked")) return Refusal(501);
        if (lengths == 1) return Refusal(400);
        body_ = Body::kChunkSize;
    } else if (lengths == 1) {
        // Not as the library reads it, which takes a sign, spaces and anything after the digits.
        const std::optional<size_t> bytes =
            length.find_first_not_of("0123456789") == std::string_view::npos ? ReadNumber(length, 10) : std::nullopt;
        if (!bytes) return Refusal(400);
        if (*bytes > limits_.bodyBytes) return Refusal(413);
        body_ = Body::kLength;
        length_ = *bytes;
    }
    if (expectations == 1) {
        received.erase(expectationStart, expectationEnd - expectationStart);
        headEnd_ -= expectationEnd - expectationStart;
        expectsContinue_ = true;
    }
    parsed_ = headEnd_;
    return kWait;
}

RequestFrame::Verdict RequestFrame::ReadChunks(const std::string& received) {
    for (;;) {
        if (body_ == Body::kChunkData) {
            if (received.size() - parsed_ < length_) break;
            if (received.compare(parsed_ + length_ - kLineEnd.size(), kLineEnd.size(), kLineEnd) != 0) {
                return Refusal(400);
            }
            parsed_ += length_;
            body_ = Body::kChunkSize;
            continue;
        }
        const size_t end = received.find('\n', parsed_);
        if (end == std::string::npos) break;
        std::string_view line(received.data() + parsed_, end + 1 - parsed_);
        parsed_ = end + 1;
        // The trailer's lines are passed over up to the blank one, as the library passes over them.
        if (body_ == Body::kTrailer) {
            if (line == kLineEnd) return kServe;
            continue;
        }
        // A size is hexadecimal digits alone, with nothing before them; an extension may follow after a semicolon.
        if (line.size() < kLineEnd.size() || line[line.size() - kLineEnd.size()] != '\r') return Refusal(400);
        line.remove_suffix(kLineEnd.size());
        const std::optional<size_t> bytes = ReadNumber(line.substr(0, line.find(';')), 16);
        if (!bytes) return Refusal(400);
        if (*bytes == 0) {
            body_ = Body::kTrailer;
        } else if (*bytes > limits_.bodyBytes || parsed_ - headEnd_ + *bytes + kLineEnd.size() > limits_.bodyBytes) {
            return Refusal(413);
        } else {
            body_ = Body::kChunkData;
            length_ = *bytes + kLineEnd.size();
        }
    }
    return received.size() - headEnd_ > limits_.bodyBytes ? Refusal(413) : kWait;
}

}  // namespace local_server
