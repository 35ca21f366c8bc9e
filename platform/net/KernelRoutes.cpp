#include "platform/net/KernelRoutes.h"

#include "source/online/net/ReachabilityMonitor.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Nuzo {

namespace {

// Large enough for any single report of the groups below (a link report is
// the largest, about two kilobytes).
constexpr size_t kReceiveBufferSize = 16384;

// The kernel answers a routing question at once; a second is a kernel that
// is not answering.
constexpr time_t kAnswerSeconds = 1;

const unsigned kChangeGroups[] = {RTNLGRP_LINK,       RTNLGRP_IPV4_IFADDR, RTNLGRP_IPV6_IFADDR, RTNLGRP_IPV4_ROUTE,
                                  RTNLGRP_IPV6_ROUTE, RTNLGRP_IPV4_RULE,   RTNLGRP_IPV6_RULE};

sockaddr_nl KernelAddress() {
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    return kernel;
}

int OpenRouteSocket(int extraType) {
    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | extraType, NETLINK_ROUTE);
    if (fd < 0) return -1;
    const sockaddr_nl self = KernelAddress(); // port 0: the kernel assigns one
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&self), sizeof self) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Receives one datagram; its length, or -1 (with errno). Datagrams from any
// sender but the kernel are dropped and count as nothing received.
ssize_t ReceiveFromKernel(int fd, void* buffer, size_t size, int flags, bool* truncated) {
    sockaddr_nl sender{};
    iovec part{buffer, size};
    msghdr message{};
    message.msg_name = &sender;
    message.msg_namelen = sizeof sender;
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    const ssize_t got = ::recvmsg(fd, &message, flags);
    if (got < 0) return got;
    if (sender.nl_pid != 0) return 0;
    *truncated = (message.msg_flags & MSG_TRUNC) != 0;
    return got;
}

// The attribute of the type in a run of attributes, or null.
const rtattr* FindAttribute(const rtattr* attribute, int length, unsigned short type) {
    for (; RTA_OK(attribute, length); attribute = RTA_NEXT(attribute, length))
        if (attribute->rta_type == type) return attribute;
    return nullptr;
}

} // namespace

bool RouteQuery::Open() {
    if (mSocket >= 0) return true;
    mSocket = OpenRouteSocket(0);
    if (mSocket < 0) return false;
    sockaddr_nl self{};
    socklen_t length = sizeof self;
    const timeval wait{kAnswerSeconds, 0};
    if (::getsockname(mSocket, reinterpret_cast<sockaddr*>(&self), &length) != 0 ||
        ::setsockopt(mSocket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait) != 0) {
        ::close(mSocket);
        mSocket = -1;
        return false;
    }
    mPortId = self.nl_pid;
    return true;
}

RouteQuery::~RouteQuery() {
    if (mSocket >= 0) ::close(mSocket);
}

namespace {

// One question to the kernel and its answer: the answer's message (a copy
// in the buffer), or null when there was none in time.
const nlmsghdr* Ask(int fd, uint32_t portId, nlmsghdr& question, uint32_t sequence, char* buffer) {
    question.nlmsg_flags = NLM_F_REQUEST;
    question.nlmsg_seq = sequence;
    const sockaddr_nl kernel = KernelAddress();
    if (::sendto(fd, &question, question.nlmsg_len, 0, reinterpret_cast<const sockaddr*>(&kernel), sizeof kernel) !=
        static_cast<ssize_t>(question.nlmsg_len))
        return nullptr;
    while (true) {
        bool truncated = false;
        const ssize_t got = ReceiveFromKernel(fd, buffer, kReceiveBufferSize, 0, &truncated);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return nullptr;
        if (truncated) continue;
        // Answers to earlier questions that came too late are skipped.
        size_t offset = 0;
        while (offset + sizeof(nlmsghdr) <= static_cast<size_t>(got)) {
            const auto* reply = reinterpret_cast<const nlmsghdr*>(buffer + offset);
            if (reply->nlmsg_len < sizeof(nlmsghdr) || reply->nlmsg_len > static_cast<size_t>(got) - offset) break;
            if (reply->nlmsg_seq == sequence && reply->nlmsg_pid == portId) return reply;
            offset += NLMSG_ALIGN(reply->nlmsg_len);
        }
    }
}

} // namespace

std::optional<unsigned> RouteQuery::FlagsFor(const sockaddr_storage& address) {
    if (mSocket < 0) return std::nullopt;
    const void* bytes = nullptr;
    size_t size = 0;
    if (address.ss_family == AF_INET) {
        bytes = &reinterpret_cast<const sockaddr_in&>(address).sin_addr;
        size = sizeof(in_addr);
    } else if (address.ss_family == AF_INET6) {
        bytes = &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr;
        size = sizeof(in6_addr);
    } else {
        return std::nullopt;
    }
    struct {
        nlmsghdr header;
        rtmsg route;
        char attributes[RTA_SPACE(sizeof(in6_addr))];
    } question{};
    question.header.nlmsg_type = RTM_GETROUTE;
    question.route.rtm_family = static_cast<unsigned char>(address.ss_family);
    question.route.rtm_dst_len = static_cast<unsigned char>(size * 8);
    auto* destination = reinterpret_cast<rtattr*>(question.attributes);
    destination->rta_type = RTA_DST;
    destination->rta_len = static_cast<unsigned short>(RTA_LENGTH(size));
    std::memcpy(RTA_DATA(destination), bytes, size);
    question.header.nlmsg_len = NLMSG_LENGTH(sizeof(rtmsg)) + RTA_SPACE(size);

    alignas(nlmsghdr) char buffer[kReceiveBufferSize];
    const nlmsghdr* answer = Ask(mSocket, mPortId, question.header, ++mSequence, buffer);
    if (answer == nullptr) return std::nullopt;
    // An error answer is the kernel saying it has no route.
    if (answer->nlmsg_type != RTM_NEWROUTE || answer->nlmsg_len < NLMSG_LENGTH(sizeof(rtmsg))) return 0u;
    const auto* route = static_cast<const rtmsg*>(NLMSG_DATA(answer));
    if (route->rtm_type != RTN_LOCAL && route->rtm_type != RTN_UNICAST) return 0u;
    const int attributesLength = static_cast<int>(RTM_PAYLOAD(answer));
    const rtattr* device = FindAttribute(RTM_RTA(route), attributesLength, RTA_OIF);
    if (device != nullptr && RTA_PAYLOAD(device) >= sizeof(int)) {
        // A route through a link that is down or has no carrier carries
        // nothing (the kernel keeps this machine's own addresses routed
        // while the loopback link is down).
        int index = 0;
        std::memcpy(&index, RTA_DATA(device), sizeof index);
        const std::optional<bool> running = LinkRunning(index);
        if (!running) return std::nullopt;
        if (!*running) return 0u;
    }
    if (route->rtm_type == RTN_LOCAL)
        return kReachabilityReachable | kReachabilityIsLocalAddress | kReachabilityIsDirect;
    const bool throughGateway = FindAttribute(RTM_RTA(route), attributesLength, RTA_GATEWAY) != nullptr;
    return kReachabilityReachable | (throughGateway ? 0u : static_cast<unsigned>(kReachabilityIsDirect));
}

std::optional<bool> RouteQuery::LinkRunning(int index) {
    struct {
        nlmsghdr header;
        ifinfomsg link;
    } question{};
    question.header.nlmsg_type = RTM_GETLINK;
    question.header.nlmsg_len = NLMSG_LENGTH(sizeof(ifinfomsg));
    question.link.ifi_family = AF_UNSPEC;
    question.link.ifi_index = index;
    alignas(nlmsghdr) char buffer[kReceiveBufferSize];
    const nlmsghdr* answer = Ask(mSocket, mPortId, question.header, ++mSequence, buffer);
    if (answer == nullptr) return std::nullopt;
    if (answer->nlmsg_type != RTM_NEWLINK || answer->nlmsg_len < NLMSG_LENGTH(sizeof(ifinfomsg))) return false;
    const unsigned flags = static_cast<const ifinfomsg*>(NLMSG_DATA(answer))->ifi_flags;
    return (flags & (IFF_UP | IFF_RUNNING)) == (IFF_UP | IFF_RUNNING);
}

bool RouteChangeSocket::Open() {
    if (mSocket >= 0) return true;
    mSocket = OpenRouteSocket(SOCK_NONBLOCK);
    if (mSocket < 0) return false;
    for (unsigned group : kChangeGroups) {
        if (::setsockopt(mSocket, SOL_NETLINK, NETLINK_ADD_MEMBERSHIP, &group, sizeof group) != 0) {
            ::close(mSocket);
            mSocket = -1;
            return false;
        }
    }
    return true;
}

RouteChangeSocket::~RouteChangeSocket() {
    if (mSocket >= 0) ::close(mSocket);
}

bool RouteChangeSocket::TakeChanges() {
    if (mSocket < 0) return false;
    bool changed = false;
    alignas(nlmsghdr) char buffer[kReceiveBufferSize];
    while (true) {
        bool truncated = false;
        const ssize_t got = ReceiveFromKernel(mSocket, buffer, sizeof buffer, MSG_DONTWAIT, &truncated);
        if (got < 0 && errno == EINTR) continue;
        // Reports were lost (the socket's queue overflowed): something
        // changed, and what no longer matters.
        if (got < 0 && errno == ENOBUFS) {
            changed = true;
            continue;
        }
        if (got < 0) return changed;
        if (got > 0) changed = true;
    }
}

} // namespace Nuzo
