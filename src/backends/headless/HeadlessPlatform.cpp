/*
 * Stands in for the operating system: link requests are logged, accepted ones are stored, and
 * network queries are answered from a flag.
 */
#include "backends/headless/HeadlessPlatform.h"

#include "engine/core/Log.h"

namespace headless {

bool HeadlessPlatform::OpenURL(const std::string& url) {
    // Returns before urls_ is touched, so openedUrls() lists only accepted links.
    if (refuseUrls_) {
        engine::Log::Debug("open URL " + url + ": refused");
        return false;
    }
    engine::Log::Debug("open URL " + url);
    urls_.push_back(url);
    return true;
}

engine::NetworkReachability HeadlessPlatform::Reachability() {
    return offline_ ? engine::NetworkReachability::NotReachable : engine::NetworkReachability::ReachableViaLocalArea;
}

bool HeadlessPlatform::StartSettingsActivity(const std::string& action) {
    activities_.push_back(action);
    return true;
}

}  // namespace headless
