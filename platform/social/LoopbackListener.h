#pragma once
// A one-answer HTTP listener on 127.0.0.1, on a port the system picks, for a
// browser coming back from a page the game opened. It never blocks: Poll
// accepts, reads and answers what has already arrived and returns at once, so
// the game's update step can call it like the HTTP transport's pump.
//
// Every GET is shown to a judge, which answers it with a short page. Once the
// judge takes a request the listener closes its port and drops every other
// connection, so no second answer can reach it; the taken request's page is
// still sent, on this poll or the next ones.
//
// A poll does a bounded amount of work however many clients stream at it:
// it accepts no more connections than it keeps, reads each one's head
// only up to the size limit, and stops after a few milliseconds, going on
// with the connections it did not reach at the next poll.
//
//   [X] 127.0.0.1 only, the port the system picks
//   [X] GET only; request heads of at most 8 KiB; at most 16 connections,
//       the next ones waiting in the system's queue (as long as the system
//       allows) until a place frees
//   [X] a connection that sends no complete request head within 2 s, or
//       more than 8 KiB without one, is dropped (the latter told so
//       first), and any connection after 10 s
//   [X] when every place is taken and more connections wait, the one that
//       has waited longest for a whole head makes room, once what it sent
//       has been read: a browser sends its head at once, so a crowd of slow
//       clients cannot keep it queued, nor is its head dropped unread
//   [ ] keep-alive, request bodies, IPv6

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Nuzo {

class LoopbackListener {
public:
    struct Verdict {
        int status = 404;
        std::string page;   // the HTML the browser shows
        bool taken = false; // the answer waited for: stop listening
    };
    // Judges a request by its target (the path with its query, as sent).
    using Judge = std::function<Verdict(const std::string& target)>;

    // The clock the connections' ages are measured on.
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    explicit LoopbackListener(Clock clock = {}) : mClock(std::move(clock)) {}
    // Closes every socket; a page still being sent is cut off.
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    // Starts listening; false when no socket could be bound.
    bool Open();
    int Port() const { return mPort; }
    bool Listening() const { return mListener >= 0; }
    // The connections accepted and not yet done with.
    size_t Connections() const { return mConnections.size(); }

    // Moves every connection on without waiting. The target of the request
    // the judge took, on the poll that took it; otherwise none.
    std::optional<std::string> Poll(const Judge& judge);

private:
    struct Connection {
        int socket = -1;
        std::string received;
        std::string reply; // what is left to send; empty: still reading
        std::chrono::steady_clock::time_point accepted;
        bool read = false; // what had arrived has been read at least once
    };

    std::chrono::steady_clock::time_point Now() const;
    // Accepts the clients waiting, as long as there are places or
    // connections that give way to them.
    void AcceptWaiting(const Judge& judge, std::optional<std::string>& taken);
    size_t OpenConnections() const;
    // The connection to give way: of those read before, the one held longest
    // that, once what it has sent since is read, still has no whole head.
    // None when there is no such connection, or when reading them freed a
    // place or took the answer.
    std::optional<size_t> ReadLongestDawdler(const Judge& judge, std::optional<std::string>& taken);
    // Of the connections read at least once, the one that has waited
    // longest for a whole head, as far as has been read; none when there is
    // no such connection.
    std::optional<size_t> LongestDawdler() const;
    // Moves one connection on: reads, judges once the head is complete, writes.
    void Serve(Connection& connection, const Judge& judge, std::optional<std::string>& taken);
    // Reads what arrived, at most up to the size limit; the judge's verdict
    // once the request head is complete.
    void Read(Connection& connection, const Judge& judge, std::optional<std::string>& taken);
    // False once the connection is done with (sent, failed or too slow).
    bool Write(Connection& connection);
    void StopListening();
    static void Close(Connection& connection);

    Clock mClock;
    int mListener = -1;
    int mPort = 0;
    std::vector<Connection> mConnections;
};

} // namespace Nuzo
