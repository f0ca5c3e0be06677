// The remote settings document: fetched over the network (or from a file), so any bytes may
// arrive. A document is taken whole or refused whole; what is taken reads back the same after
// the cache's round trip (Serialize, then Parse), which is how the game sees it next launch.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "sdk/remoteconfig/RuntimeConfig.h"

namespace {

// The keys the game reads (RemoteValues), plus whatever the document carries.
constexpr const char* kGameKeys[] = {"isShowingBanner", "isShowingMediumBanner", "isShowingInter",
                                     "isShowingRewarded", "firstCheck", "secondCheck", "thirdCheck",
                                     "fourthCheck", "fifthCheck", "sixthCheck", "isShowingAppOpen",
                                     "minFrequency", "maxFrequency", "AdTimer"};

bool SameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void RequireSameReads(const sdk::RuntimeConfig& a, const sdk::RuntimeConfig& b, const std::string& key) {
    fuzz::Require(a.HasKey(key) == b.HasKey(key), "the round trip keeps the keys");
    fuzz::Require(a.GetBool(key, true) == b.GetBool(key, true), "the round trip keeps booleans");
    fuzz::Require(a.GetInt(key, -7) == b.GetInt(key, -7), "the round trip keeps whole numbers");
    fuzz::Require(SameFloat(a.GetFloat(key, 45.0f), b.GetFloat(key, 45.0f)), "the round trip keeps numbers");
    fuzz::Require(a.GetString(key, "?") == b.GetString(key, "?"), "the round trip keeps strings");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::optional<sdk::RuntimeConfig> config = sdk::RuntimeConfig::Parse(fuzz::AsText(data, size), error);
    if (!config) {
        fuzz::Require(!error.empty(), "a refused document has a reason");
        return 0;
    }
    fuzz::Require(size <= sdk::RuntimeConfig::kMaxDocumentBytes, "oversized documents are refused");

    std::string cached = config->Serialize();
    std::string againError;
    std::optional<sdk::RuntimeConfig> again = sdk::RuntimeConfig::Parse(cached, againError);
    // The cache is read back under the same size limit, so the serialised form must pass it too.
    if (!again) {
        std::fprintf(stderr, "cached form of %zu bytes refused: %s\n", cached.size(), againError.c_str());
        fuzz::Require(false, "a taken document reads back from its cached form");
    }
    fuzz::Require(again->GetKeys() == config->GetKeys(), "the round trip keeps the keys");
    for (const char* key : kGameKeys) RequireSameReads(*config, *again, key);
    for (const std::string& key : config->GetKeys()) RequireSameReads(*config, *again, key);
    return 0;
}
