#pragma once
// The content update's fetch over libcurl: one blocking GET per call on the
// calling thread (the update thread), no shared handle.
//
// [X] https with peer and host verification   [X] http to loopback only,
// [X] no redirects, status 200 only                when the request allows it
// [X] body cap, time-out                       [X] body to a sink as it comes
// [X] abort when the cancel flag is raised     [ ] resumed downloads

#include "MacDynamicContentLib/ContentFetcher.h"

namespace Nuzo {

class CurlContentFetcher : public DynamicContent::ContentFetcher {
public:
    CurlContentFetcher();
    DynamicContent::FetchResult Fetch(const DynamicContent::FetchRequest& request) override;
};

} // namespace Nuzo
