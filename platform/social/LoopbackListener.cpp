#include "platform/social/LoopbackListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace Nuzo {

namespace {

constexpr size_t kMaxRequestHead = 8192;
constexpr size_t kMaxConnections = 16;
// A browser sends its request head at once, so a connection without a whole
// head after this long is not one: it only holds a place another needs.
constexpr std::chrono::seconds kRequestHeadTimeLimit{2};
// And takes the short reply at once: a connection still open after this
// long is dropped, whatever it is doing.
constexpr std::chrono::seconds kConnectionTimeLimit{10};
// What one poll may spend on its connections before it leaves the rest to
// the next poll: a small part of an update step.
constexpr std::chrono::milliseconds kPollTimeBudget{2};
// What is read past a head too large, at most, so that a browser that sent
// it in one go hears why it was refused instead of a reset.
constexpr size_t kMaxDrainedAfterRefusal = 16384;
constexpr size_t kReadChunk = 4096;

const char* ReasonPhrase(int status) {
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 431: return "Request Header Fields Too Large";
    default: return "Error";
    }
}

std::string Response(int status, const std::string& page) {
    return "HTTP/1.1 " + std::to_string(status) + " " + ReasonPhrase(status) +
           "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " + std::to_string(page.size()) +
           "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" + page;
}

std::string PlainPage(const char* text) {
    return std::string("<!DOCTYPE html><html><body><p>") + text + "</p></body></html>";
}

// The target of a "GET /path?query HTTP/1.1" head; none for any other head,
// with the refusal to send in its place.
std::optional<std::string> RequestTarget(const std::string& head, LoopbackListener::Verdict& refusal) {
    const std::string line = head.substr(0, head.find_first_of("\r\n"));
    const size_t methodEnd = line.find(' ');
    const size_t targetEnd = methodEnd == std::string::npos ? std::string::npos : line.find(' ', methodEnd + 1);
    refusal = {400, PlainPage("Bad request."), false};
    if (targetEnd == std::string::npos || line.compare(targetEnd + 1, 7, "HTTP/1.") != 0) return std::nullopt;
    std::string target = line.substr(methodEnd + 1, targetEnd - methodEnd - 1);
    if (target.empty() || target.front() != '/') return std::nullopt;
    if (line.compare(0, methodEnd, "GET") != 0) {
        refusal = {405, PlainPage("Only GET is answered here."), false};
        return std::nullopt;
    }
    return target;
}

} // namespace

LoopbackListener::~LoopbackListener() {
    StopListening();
    for (Connection& connection : mConnections) Close(connection);
}

bool LoopbackListener::Open() {
    if (Listening()) return true;
    mListener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (mListener < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (bind(mListener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        // The longest queue the system allows (it caps a larger request to
        // its own limit): a browser that comes while the places are taken
        // waits in it, instead of having its connection attempts dropped
        // and retried ever more slowly.
        listen(mListener, SOMAXCONN) != 0 ||
        getsockname(mListener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        StopListening();
        return false;
    }
    mPort = ntohs(address.sin_port);
    return true;
}

void LoopbackListener::StopListening() {
    if (mListener >= 0) close(mListener);
    mListener = -1;
}

void LoopbackListener::Close(Connection& connection) {
    if (connection.socket >= 0) close(connection.socket);
    connection.socket = -1;
}

std::chrono::steady_clock::time_point LoopbackListener::Now() const {
    return mClock ? mClock() : std::chrono::steady_clock::now();
}

std::optional<std::string> LoopbackListener::Poll(const Judge& judge) {
    std::optional<std::string> taken;
    if (Listening()) AcceptWaiting(judge, taken);
    const auto start = std::chrono::steady_clock::now();
    size_t served = 0;
    for (; served < mConnections.size(); ++served) {
        if (served > 0 && std::chrono::steady_clock::now() - start > kPollTimeBudget) break;
        Serve(mConnections[served], judge, taken);
    }
    // The connections this poll did not reach come first at the next one.
    std::rotate(mConnections.begin(), mConnections.begin() + static_cast<std::ptrdiff_t>(served), mConnections.end());
    std::erase_if(mConnections, [](const Connection& connection) { return connection.socket < 0; });
    return taken;
}

void LoopbackListener::Serve(Connection& connection, const Judge& judge, std::optional<std::string>& taken) {
    if (connection.socket < 0) return;
    // What has arrived is read before the connection's age is judged: a
    // game step held up must not cost a browser whose head came in time.
    const auto age = Now() - connection.accepted;
    if (!connection.reply.empty()) {
        if (age > kConnectionTimeLimit) Close(connection);
    } else {
        const bool takenBefore = taken.has_value();
        Read(connection, judge, taken);
        if (taken && !takenBefore) {
            // The one answer has come: nobody else gets a say.
            StopListening();
            for (Connection& other : mConnections)
                if (&other != &connection && other.reply.empty()) Close(other);
        }
        if (connection.reply.empty() && age > kRequestHeadTimeLimit) Close(connection);
    }
    if (connection.socket >= 0 && !connection.reply.empty() && !Write(connection)) Close(connection);
}

void LoopbackListener::AcceptWaiting(const Judge& judge, std::optional<std::string>& taken) {
    // A poll takes in no more than it can keep. A client that finds every
    // place taken waits in the system's queue, in order: refusing it would
    // reset a browser whose answer came while dawdling clients held every
    // place. While clients wait, a place held by a connection still without
    // a whole head goes to the next of them, the longest held first; only a
    // connection read on an earlier poll gives way, so a poll takes in no
    // more connections than it has places.
    while (Listening()) {
        std::optional<size_t> giveWay;
        if (OpenConnections() >= kMaxConnections) {
            giveWay = ReadLongestDawdler(judge, taken);
            if (!giveWay) {
                if (OpenConnections() >= kMaxConnections) return;
                continue; // reading freed a place, or took the answer
            }
        }
        const int socket = accept4(mListener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (socket < 0) return;
        // Left in the list, closed, until the poll's end.
        if (giveWay) Close(mConnections[*giveWay]);
        mConnections.push_back({socket, {}, {}, Now(), false});
    }
}

size_t LoopbackListener::OpenConnections() const {
    return static_cast<size_t>(std::ranges::count_if(mConnections, [](const Connection& connection) {
        return connection.socket >= 0;
    }));
}

std::optional<size_t> LoopbackListener::ReadLongestDawdler(const Judge& judge, std::optional<std::string>& taken) {
    // A connection read once while empty may have its whole head waiting
    // since: the browser's answer must be read, not closed unread. A
    // dawdler that sent a byte more is read too, and still gives way.
    while (std::optional<size_t> candidate = LongestDawdler()) {
        Serve(mConnections[*candidate], judge, taken);
        const Connection& connection = mConnections[*candidate];
        if (connection.socket < 0 || !Listening()) return std::nullopt;
        if (connection.reply.empty()) return candidate;
    }
    return std::nullopt;
}

std::optional<size_t> LoopbackListener::LongestDawdler() const {
    std::optional<size_t> longest;
    for (size_t i = 0; i < mConnections.size(); ++i) {
        const Connection& connection = mConnections[i];
        if (connection.socket < 0 || !connection.read || !connection.reply.empty()) continue;
        if (!longest || connection.accepted < mConnections[*longest].accepted) longest = i;
    }
    return longest;
}

namespace {

// One read of at most `limit` bytes: the count, 0 once the peer has closed
// or failed, -1 when nothing more has arrived yet.
ssize_t ReadSome(int socket, char* buffer, size_t limit) {
    for (;;) {
        const ssize_t count = recv(socket, buffer, limit, MSG_DONTWAIT);
        if (count >= 0) return count;
        if (errno == EINTR) continue;
        return errno == EAGAIN || errno == EWOULDBLOCK ? -1 : 0;
    }
}

} // namespace

void LoopbackListener::Read(Connection& connection, const Judge& judge, std::optional<std::string>& taken) {
    // Only the head is read, and never more than one byte past the largest
    // head: a client that streams cannot keep the poll reading.
    connection.read = true;
    bool peerDone = false;
    char buffer[kReadChunk];
    size_t headEnd = std::string::npos;
    while (headEnd == std::string::npos && connection.received.size() <= kMaxRequestHead) {
        const size_t room = kMaxRequestHead + 1 - connection.received.size();
        const ssize_t count = ReadSome(connection.socket, buffer, std::min(sizeof(buffer), room));
        if (count <= 0) {
            peerDone = count == 0;
            break;
        }
        const size_t searchFrom = connection.received.size() < 3 ? 0 : connection.received.size() - 3;
        connection.received.append(buffer, static_cast<size_t>(count));
        headEnd = connection.received.find("\r\n\r\n", searchFrom);
    }
    if (headEnd == std::string::npos || headEnd > kMaxRequestHead) {
        if (connection.received.size() > kMaxRequestHead) {
            connection.reply = Response(431, PlainPage("The request is too large."));
            // Closing on unread bytes resets the connection and may lose the
            // refusal on its way: what follows is read away, up to a bound.
            for (size_t drained = 0; drained < kMaxDrainedAfterRefusal;) {
                const ssize_t count = ReadSome(connection.socket, buffer, sizeof(buffer));
                if (count <= 0) break;
                drained += static_cast<size_t>(count);
            }
        } else if (peerDone) {
            Close(connection);
        }
        return;
    }
    Verdict verdict;
    std::optional<std::string> target = RequestTarget(connection.received.substr(0, headEnd), verdict);
    if (target) verdict = judge(*target);
    connection.reply = Response(verdict.status, verdict.page);
    if (verdict.taken && !taken) taken = std::move(target);
}

bool LoopbackListener::Write(Connection& connection) {
    const ssize_t sent =
        send(connection.socket, connection.reply.data(), connection.reply.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (sent < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    connection.reply.erase(0, static_cast<size_t>(sent));
    return !connection.reply.empty();
}

} // namespace Nuzo
