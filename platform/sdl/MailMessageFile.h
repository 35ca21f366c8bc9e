#pragma once
// A mail kept as a message file (".eml") for the player to send: an RFC
// 5322 message in two MIME parts, the short text and a file attached in
// Base64, so that every byte of the file (whatever it holds, however long
// its lines) reaches the mail program that opens the message as it is. The
// file is read piece by piece, never whole.

#include <string>

#include "NuzoAppFramework/log/LogMailBody.h"

namespace Nuzo {

struct MailMessage {
    std::string recipient;
    std::string subject;
    std::string text;           // the first part, plain UTF-8 text
    std::string attachmentPath; // read as the message is written
};

// The text with its line breaks made blanks: a header value, or a one-line
// argument, can then add nothing after it.
std::string OneLine(std::string text);

// Hands the message to the sink, lines ending in CR LF; header values lose
// any line breaks. False when the sink refused a piece, or the attachment
// could not be read (reason says why).
bool WriteMailMessage(const MailMessage& message, const LogMailBody::ByteSink& sink, std::string& reason);

} // namespace Nuzo
