/*
 * Pins down how a remote configuration document is parsed and how it is stored on disk. Parse
 * refuses a document as a whole when it is malformed, too large or not an object, but a single
 * unusable value costs only its own key, and the typed getters then answer with the caller's
 * fallback. Serialize has to produce text that Parse accepts again, even for input close to the
 * size limit. The cache tests cover the file side alone: it stores any text, replaces it whole and
 * applies its size limit on reading.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/sdk/SdkTest.h"
#include "sdk/remoteconfig/RemoteConfigCache.h"
#include "sdk/remoteconfig/RuntimeConfig.h"

using sdk::RuntimeConfig;

namespace {

TEST(RuntimeConfigTest, ReadsTypedValuesAndFallsBackOnMissingKeysAndOtherTypes) {
    std::string error;
    // 4294967296 is 2^32, one more than even an unsigned 32-bit integer can hold, so GetInt has to
    // return the fallback instead of a truncated 0.
    auto config = RuntimeConfig::Parse(
        R"({"flag": true, "count": 7, "big": 4294967296, "neg": -3, "ratio": 2.5, "label": "x", "wholeFloat": 30.0})",
        error);
    ASSERT_TRUE(config) << error;
    EXPECT_TRUE(config->GetBool("flag", false));
    EXPECT_TRUE(config->GetBool("missing", true));
    EXPECT_FALSE(config->GetBool("count", false)) << "a number is not a boolean";
    EXPECT_EQ(config->GetInt("count", 1), 7);
    EXPECT_EQ(config->GetInt("neg", 1), -3);
    EXPECT_EQ(config->GetInt("big", 1), 1) << "out of 32-bit range";
    EXPECT_EQ(config->GetInt("ratio", 1), 1) << "not a whole number";
    EXPECT_EQ(config->GetInt("wholeFloat", 1), 1) << "written as a float";
    EXPECT_FLOAT_EQ(config->GetFloat("ratio", 0), 2.5f);
    // The conversion goes one way: GetFloat accepts an integer, but GetInt refuses anything
    // written with a fraction, even 30.0.
    EXPECT_FLOAT_EQ(config->GetFloat("count", 0), 7.0f);
    EXPECT_FLOAT_EQ(config->GetFloat("label", 45.0f), 45.0f);
    EXPECT_EQ(config->GetString("label", ""), "x");
    EXPECT_TRUE(config->HasKey("label"));
    EXPECT_FALSE(config->HasKey("missing"));
}

TEST(RuntimeConfigTest, RefusesWholeDocumentsThatAreNotAnObject) {
    // The last two are valid JSON; they are refused because their top level is an array and a
    // number.
    const char* refused[] = {"", "{not json", "[true]", "42"};
    for (const char* text : refused) {
        std::string error;
        EXPECT_FALSE(RuntimeConfig::Parse(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    std::string error;
    EXPECT_TRUE(RuntimeConfig::Parse("{}", error)) << "an empty object is a document without keys";
}

TEST(RuntimeConfigTest, AValueThatIsNotAScalarLeavesOnlyItsOwnKeyOut) {
    std::string error;
    // A null counts as unusable just like an array or an object, and the scalars around these keys
    // must still be read.
    auto config = RuntimeConfig::Parse(
        R"({"AdTimer": [1], "isShowingBanner": false, "nested": {"a": 1}, "nothing": null, "minFrequency": 3})", error);
    ASSERT_TRUE(config) << error;
    EXPECT_FALSE(config->GetBool("isShowingBanner", true));
    EXPECT_EQ(config->GetInt("minFrequency", 1), 3);
    EXPECT_FLOAT_EQ(config->GetFloat("AdTimer", 45.0f), 45.0f);
    EXPECT_FALSE(config->HasKey("nested"));
    EXPECT_EQ(config->ignoredKeys(), (std::vector<std::string>{"AdTimer", "nested", "nothing"}));
}

TEST(RuntimeConfigTest, RefusesDocumentsAboveTheSizeLimit) {
    // Trailing spaces are legal JSON, so size is the only ground for refusal.
    std::string padding(RuntimeConfig::kMaxDocumentBytes, ' ');
    std::string error;
    EXPECT_FALSE(RuntimeConfig::Parse("{\"AdTimer\": 30}" + padding, error));
    EXPECT_NE(error.find("larger"), std::string::npos);
    // The object takes 15 bytes and the padding is cut by 20, which makes a document 5 bytes below
    // the limit.
    EXPECT_TRUE(RuntimeConfig::Parse("{\"AdTimer\": 30}" + padding.substr(20), error)) << error;
}

TEST(RuntimeConfigTest, SerializeReadsBackTheSameValues) {
    std::string error;
    auto config = RuntimeConfig::Parse(R"({"a": true, "b": 3, "c": 1.5, "d": "text"})", error);
    ASSERT_TRUE(config);
    auto again = RuntimeConfig::Parse(config->Serialize(), error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->GetKeys(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_TRUE(again->GetBool("a"));
    EXPECT_EQ(again->GetInt("b"), 3);
    EXPECT_FLOAT_EQ(again->GetFloat("c"), 1.5f);
    EXPECT_EQ(again->GetString("d"), "text");
    // A config that was never parsed must also serialize to a readable document.
    EXPECT_TRUE(RuntimeConfig::Parse(RuntimeConfig{}.Serialize(), error)) << error;
}

TEST(RuntimeConfigTest, ATakenDocumentNearTheSizeLimitReadsBackFromItsCachedForm) {
    // Compact, and full of numbers that any re-encoding writes longer (1e5 as 100000.0).
    std::string text = "{";
    // An entry is 8 characters plus the digits of its index, so the 20 bytes held back leave room
    // for one last entry and the closing brace.
    for (int i = 0; text.size() + 20 < RuntimeConfig::kMaxDocumentBytes; ++i)
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1e5";
    text += "}";
    std::string error;
    auto config = RuntimeConfig::Parse(text, error);
    ASSERT_TRUE(config) << error;
    // A re-encoding that writes 1e5 as 100000.0 would grow well past the limit, and Parse would
    // then refuse the service's own cached text.
    auto again = RuntimeConfig::Parse(config->Serialize(), error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->GetKeys(), config->GetKeys());
    EXPECT_FLOAT_EQ(again->GetFloat("k0"), 1e5f);
}

class RemoteConfigCacheTest : public SdkTest {};

TEST_F(RemoteConfigCacheTest, WriteReplacesTheCacheWholeAndLeavesNoTemporaryFiles) {
    std::string error;
    ASSERT_TRUE(sdk::RemoteConfigCache::Write(dataDir_.string(), R"({"a": 1})", error)) << error;
    ASSERT_TRUE(sdk::RemoteConfigCache::Write(dataDir_.string(), R"({"a": 2})", error)) << error;
    EXPECT_EQ(sdk::RemoteConfigCache::Read(dataDir_.string(), 1024), std::optional<std::string>(R"({"a": 2})"));
    // Every directory entry is counted, so a temporary file left by either write would show up
    // here.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir_)) {
        ++files;
        EXPECT_EQ(entry.path().filename(), "remote-config-cache.json");
    }
    EXPECT_EQ(files, 1);
}

TEST_F(RemoteConfigCacheTest, ReadGivesNothingForAMissingOrOversizedCache) {
    EXPECT_FALSE(sdk::RemoteConfigCache::Read(dataDir_.string(), 1024));
    std::string error;
    // Write takes 2000 spaces without complaint, as it checks neither content nor size; the 1024
    // byte limit given to Read is what rejects them.
    ASSERT_TRUE(sdk::RemoteConfigCache::Write(dataDir_.string(), std::string(2000, ' '), error));
    EXPECT_FALSE(sdk::RemoteConfigCache::Read(dataDir_.string(), 1024));
}

TEST_F(RemoteConfigCacheTest, WriteIntoAMissingDirectoryFailsWithAReason) {
    std::string error;
    // Write does not create the directory; it returns false and fills in the reason.
    EXPECT_FALSE(sdk::RemoteConfigCache::Write((dataDir_ / "absent").string(), "{}", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
