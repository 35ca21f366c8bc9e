#pragma once
// What a downloaded manifest may ask for. A manifest lists the addresses of
// the files to fetch in "URI" elements; each address must lie under the
// product's base address, with plain path segments only, and its last
// segment becomes the local file name.

#include <optional>
#include <string>
#include <vector>

namespace DynamicContent {

// True when the body is meant as a manifest (its first non-blank character
// opens a tag); a plain file such as "latest.txt" names nothing.
bool LooksLikeManifest(const std::string& body);

// The text of every "URI" element, trimmed of surrounding white space, in
// document order. False when the XML does not read cleanly.
bool ReadManifestURIs(const std::string& body, std::vector<std::string>* uris);

// The local file name for a resource address: its last path segment, when
// the address starts with the root (which ends with '/') and every segment
// after it is made of [A-Za-z0-9._-], is not "." or "..", and the last does
// not start with '.'. Nothing otherwise.
std::optional<std::string> ResourceFileName(const std::string& uri, const std::string& root);

} // namespace DynamicContent
