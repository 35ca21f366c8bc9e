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
// A browser sends its request at once; a connection that dawdles is not one.
constexpr std::chrono::seconds kConnectionTimeLimit{10};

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
        listen(mListener, static_cast<int>(kMaxConnections)) != 0 ||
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

std::optional<std::string> LoopbackListener::Poll(const Judge& judge) {
    std::optional<std::string> taken;
    if (Listening()) AcceptWaiting();
    const auto now = std::chrono::steady_clock::now();
    for (Connection& connection : mConnections) {
        if (connection.socket < 0) continue;
        if (now - connection.accepted > kConnectionTimeLimit) {
            Close(connection);
            continue;
        }
        if (connection.reply.empty()) {
            const bool takenBefore = taken.has_value();
            Read(connection, judge, taken);
            if (taken && !takenBefore) {
                // The one answer has come: nobody else gets a say.
                StopListening();
                for (Connection& other : mConnections)
                    if (&other != &connection && other.reply.empty()) Close(other);
            }
        }
        if (!connection.reply.empty() && !Write(connection)) Close(connection);
    }
    std::erase_if(mConnections, [](const Connection& connection) { return connection.socket < 0; });
    return taken;
}

void LoopbackListener::AcceptWaiting() {
    for (;;) {
        const int socket = accept4(mListener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (socket < 0) return;
        if (mConnections.size() >= kMaxConnections) {
            close(socket);
            continue;
        }
        mConnections.push_back({socket, {}, {}, std::chrono::steady_clock::now()});
    }
}

void LoopbackListener::Read(Connection& connection, const Judge& judge, std::optional<std::string>& taken) {
    // Everything that has arrived is read, what lies past the largest head
    // dropped: closing on unread bytes would reset the connection and lose
    // the reply on its way.
    bool peerDone = false;
    char buffer[4096];
    for (;;) {
        const ssize_t count = recv(connection.socket, buffer, sizeof(buffer), MSG_DONTWAIT);
        if (count > 0) {
            if (connection.received.size() <= kMaxRequestHead)
                connection.received.append(buffer, static_cast<size_t>(count));
            continue;
        }
        if (count == 0)
            peerDone = true;
        else if (errno == EINTR)
            continue;
        else if (errno != EAGAIN && errno != EWOULDBLOCK)
            peerDone = true;
        break;
    }
    const size_t headEnd = connection.received.find("\r\n\r\n");
    if (headEnd == std::string::npos || headEnd > kMaxRequestHead) {
        if (connection.received.size() > kMaxRequestHead)
            connection.reply = Response(431, PlainPage("The request is too large."));
        else if (peerDone)
            Close(connection);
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
