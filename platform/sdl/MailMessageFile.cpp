/*
 * Builds a two-part MIME message and pushes it through a sink in order. WriteMailMessage puts the
 * headers and the text part together in memory and sends them, WriteBase64File then streams the
 * attachment chunk by chunk, and the closing boundary goes last. The first step that fails stops
 * the rest, so the sink may already hold part of a message when the result is false.
 */
#include "platform/sdl/MailMessageFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "NetText/NetText.h"

namespace Nuzo {

namespace {

// No line of Base64 holds "=_", so the boundary can never appear in a part.
constexpr const char* kBoundary = "=_QokLogMail_=";
// 57 bytes make one line of 76 Base64 characters.
constexpr size_t kLineBytes = 57;
// A multiple of 57, and so of 3: a full chunk encodes to 4096 whole lines without padding, and the
// chunks join into one Base64 stream.
constexpr size_t kChunkBytes = kLineBytes * 4096;

std::string WithCrLf(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A break that already has its CR gets no second one: "a\nb\r\n" becomes "a\r\nb\r\n".
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

// Reads until the buffer is full or the file ends; the bytes read, or -1.
ssize_t ReadFull(int fd, char* buffer, size_t size) {
    // One read may return less than asked before the file ends. WriteBase64File takes a short
    // chunk for the last one, so the buffer is filled here first.
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, buffer + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(got);
}

// The file in Base64 lines of 76 characters.
bool WriteBase64File(const std::string& path, const LogMailBody::ByteSink& sink, std::string& reason) {
    // O_NOFOLLOW makes the open fail when the path's last component is a symbolic link.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        reason = "reading " + path + ": " + std::strerror(errno);
        return false;
    }
    std::string chunk(kChunkBytes, '\0');
    bool ok = true;
    for (;;) {
        const ssize_t got = ReadFull(fd, chunk.data(), chunk.size());
        if (got < 0) {
            reason = "reading " + path + ": " + std::strerror(errno);
            ok = false;
            break;
        }
        if (got == 0) break;
        const bool last = static_cast<size_t>(got) < kChunkBytes;
        chunk.resize(static_cast<size_t>(got));
        const std::string encoded = Base64Encode(chunk);
        std::string lines;
        // Two bytes of CR LF for 76 characters is 1/38 more; the last 2 cover a partial line.
        lines.reserve(encoded.size() + encoded.size() / 38 + 2);
        for (size_t at = 0; at < encoded.size(); at += 76) lines.append(encoded, at, 76).append("\r\n");
        if (!sink(lines.data(), lines.size())) {
            ok = false;
            break;
        }
        if (last) break;
    }
    ::close(fd);
    return ok;
}

} // namespace

std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

bool WriteMailMessage(const MailMessage& message, const LogMailBody::ByteSink& sink, std::string& reason) {
    // Still empty after a failure when it was the sink that refused.
    reason.clear();
    const std::string name = OneLine(std::filesystem::path(message.attachmentPath).filename().string());
    std::string head;
    head += "To: " + OneLine(message.recipient) + "\r\n";
    head += "Subject: " + OneLine(message.subject) + "\r\n";
    head += "MIME-Version: 1.0\r\n";
    head += std::string("Content-Type: multipart/mixed; boundary=\"") + kBoundary + "\"\r\n\r\n";
    head += std::string("--") + kBoundary + "\r\n";
    head += "Content-Type: text/plain; charset=UTF-8\r\n";
    head += "Content-Transfer-Encoding: 8bit\r\n\r\n";
    head += WithCrLf(message.text) + "\r\n";
    head += std::string("--") + kBoundary + "\r\n";
    head += "Content-Type: text/plain; charset=UTF-8; name=\"" + name + "\"\r\n";
    head += "Content-Disposition: attachment; filename=\"" + name + "\"\r\n";
    head += "Content-Transfer-Encoding: base64\r\n\r\n";
    // Starts on a new line even after an empty attachment, since the head itself ends in CR LF.
    const std::string tail = std::string("--") + kBoundary + "--\r\n";
    return sink(head.data(), head.size()) && WriteBase64File(message.attachmentPath, sink, reason) &&
           sink(tail.data(), tail.size());
}

} // namespace Nuzo
