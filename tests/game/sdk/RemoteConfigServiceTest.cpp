/*
 * Runs remote configuration fetches against local files and small loopback servers, and checks
 * where each result came from. A worker does the fetch, but the result reaches FetchCompleted only
 * while a frame runs, so a test starts a fetch, waits for the workers, steps a frame and then
 * inspects what the fixture's listener collected. A good answer is reported as Remote and replaces
 * the cache file; without one the service falls back to Cached, and to Default when no usable
 * cache exists. Further tests cover reset, shutdown during a transfer, and frame-paced delivery.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Time.h"

#include "game/sdk/SdkTest.h"
#include "game/sdk/TinyHttpServer.h"
#include "sdk/remoteconfig/RemoteConfigService.h"

using sdk::ConfigOrigin;
using sdk::ConfigResponse;
using sdk::RemoteConfigService;

namespace {

/// Fetch tests: every fetch runs on a worker thread, so these belong to the SdkThread suites.
class SdkThreadRemoteConfigTest : public SdkTest {
protected:
    // The base SetUp resets the service, so the listener is attached only afterwards. It adds one
    // entry to each of the three vectors per delivery, which keeps their indices in step.
    void SetUp() override {
        SdkTest::SetUp();
        listening = RemoteConfigService::FetchCompleted.Subscribe([this](const ConfigResponse& response) {
            responses.push_back(response);
            deliveredOn.push_back(std::this_thread::get_id());
            // Read inside the callback on purpose: it shows that the new values are in place
            // before listeners are told. The fallback -1 marks a missing key.
            adTimerSeen.push_back(RemoteConfigService::appConfig().GetFloat("AdTimer", -1));
        });
    }

    /// Fetches from `source` and returns the origin of the delivered result.
    ConfigOrigin FetchFrom(const std::string& source) {
        // Expects exactly one delivery per call. A single frame is run after the workers finish,
        // so this helper does not suit frame-paced mode, where the result is held back for longer.
        RemoteConfigService::SetSource(source);
        size_t before = responses.size();
        RemoteConfigService::FetchConfigs({}, {});
        FinishFetches();
        EXPECT_EQ(responses.size(), before + 1);
        // The empty case is only a guard: the expectation above does not stop the function, and
        // back() on an empty vector is undefined.
        return responses.empty() ? ConfigOrigin::Default : responses.back().requestOrigin;
    }

    static size_t WarningsContaining(const std::string& fragment) {
        size_t n = 0;
        for (const auto& line : engine::Log::Lines())
            if (line.level == engine::LogLevel::Warning && line.text.find(fragment) != std::string::npos) ++n;
        return n;
    }

    std::vector<ConfigResponse> responses;
    engine::Connection listening;
    std::vector<std::thread::id> deliveredOn;
    std::vector<float> adTimerSeen;
};

TEST_F(SdkThreadRemoteConfigTest, ResultArrivesOnTheFrameLoopWithItsValuesAlreadyReadable) {
    std::string file = WriteFile("config.json", R"({"AdTimer": 30})");
    RemoteConfigService::SetSource(file);
    RemoteConfigService::FetchConfigs({}, {});
    // The worker is done at this point, so the empty list proves that delivery waits for a frame
    // and not for the transfer.
    RemoteConfigService::WaitForWorkers();
    EXPECT_TRUE(responses.empty()) << "nothing is delivered outside a frame";
    Step(1);
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(responses[0].requestOrigin, ConfigOrigin::Remote);
    EXPECT_EQ(deliveredOn[0], std::this_thread::get_id());
    EXPECT_FLOAT_EQ(adTimerSeen[0], 30.0f);
    EXPECT_EQ(RemoteConfigService::fetchCount(), 1);
}

TEST_F(SdkThreadRemoteConfigTest, NoSourceAndNoCacheGiveTheDefaultOriginWithoutValues) {
    EXPECT_EQ(FetchFrom(""), ConfigOrigin::Default);
    EXPECT_TRUE(RemoteConfigService::appConfig().GetKeys().empty());
    // A missing file and an unsupported scheme end like an empty source, and none of the three may
    // leave a cache file behind.
    EXPECT_EQ(FetchFrom((contentDir_ / "absent.json").string()), ConfigOrigin::Default);
    EXPECT_EQ(FetchFrom("ftp://example.invalid/config"), ConfigOrigin::Default);
    EXPECT_FALSE(std::filesystem::exists(CachePath()));
}

TEST_F(SdkThreadRemoteConfigTest, AGoodAnswerBecomesTheCacheThatLaterFailuresFallBackTo) {
    const std::string answer = R"({"AdTimer": 12.5, "isShowingAppOpen": false})";
    TinyHttpServer server(200, answer);
    EXPECT_EQ(FetchFrom(server.url()), ConfigOrigin::Remote);
    EXPECT_EQ(server.served(), 1);
    ASSERT_TRUE(std::filesystem::exists(CachePath()));
    EXPECT_EQ(ReadText(CachePath()), answer) << "the cache keeps the answer's own bytes, which passed the size limit";

    // Nothing answers on this port, so the values stored from the previous fetch have to come back
    // from the cache.
    EXPECT_EQ(FetchFrom("http://127.0.0.1:" + std::to_string(TinyHttpServer::ClosedPort()) + "/"), ConfigOrigin::Cached);
    EXPECT_FLOAT_EQ(adTimerSeen.back(), 12.5f) << "the cached values are what the service then holds";
    EXPECT_FALSE(RemoteConfigService::appConfig().GetBool("isShowingAppOpen", true));
    EXPECT_EQ(FetchFrom(""), ConfigOrigin::Cached) << "no source counts as no answer";
}

TEST_F(SdkThreadRemoteConfigTest, ServerErrorsAreNoAnswer) {
    // The body is a valid document, so the status code alone must rule it out; the value 99 may
    // neither be used nor cached.
    TinyHttpServer server(500, R"({"AdTimer": 99})");
    EXPECT_EQ(FetchFrom(server.url()), ConfigOrigin::Default);
    EXPECT_FALSE(std::filesystem::exists(CachePath()));
}

// One unusable answer, with a fragment of the warning it must cause.
struct BadAnswer {
    const char* what;
    std::string body;
    const char* warning;
};

TEST_F(SdkThreadRemoteConfigTest, MalformedOrOversizedAnswersAreIgnoredWholeAndLoggedOnce) {
    // In the malformed text AdTimer stands before the break, so a parser that kept what it had
    // read so far would let 99 through. The oversized one is well-formed, with 70 * 1024 = 71680
    // bytes of padding, and fails on size alone.
    const BadAnswer answers[] = {
        {"malformed", R"({"AdTimer": 99, "isShowingBanner": fals)", "malformed"},
        {"oversized", "{\"AdTimer\": 99, \"pad\": \"" + std::string(70 * 1024, 'x') + "\"}", "larger"},
    };
    std::string good = R"({"AdTimer": 20})";
    std::string file = WriteFile("good.json", good);
    // Fills the cache with AdTimer 20, the value that each bad answer below has to fall back to.
    ASSERT_EQ(FetchFrom(file), ConfigOrigin::Remote);
    std::string cacheBefore = ReadText(CachePath());

    for (const BadAnswer& answer : answers) {
        SCOPED_TRACE(answer.what);
        // Cleared before each fetch, so the count of one warning belongs to that fetch alone.
        engine::Log::Clear();
        {
            TinyHttpServer server(200, answer.body);
            EXPECT_EQ(FetchFrom(server.url()), ConfigOrigin::Cached);
        }
        EXPECT_FLOAT_EQ(adTimerSeen.back(), 20.0f) << "nothing of the bad answer is used";
        EXPECT_EQ(ReadText(CachePath()), cacheBefore) << "the cache keeps the last good answer";
        EXPECT_EQ(WarningsContaining(answer.warning), 1u);

        engine::Log::Clear();
        std::string badFile = WriteFile("bad.json", answer.body);
        EXPECT_EQ(FetchFrom(badFile), ConfigOrigin::Cached) << "from a file too";
        EXPECT_EQ(WarningsContaining(answer.warning), 1u);
    }

    // With the cache gone there is nothing to fall back to, so the same bad answer now gives
    // Default and AdTimer reads as the missing-key value -1.
    std::filesystem::remove(CachePath());
    TinyHttpServer server(200, answers[0].body);
    EXPECT_EQ(FetchFrom(server.url()), ConfigOrigin::Default);
    EXPECT_FLOAT_EQ(adTimerSeen.back(), -1.0f);
}

TEST_F(SdkThreadRemoteConfigTest, AnUnusableCacheIsIgnored) {
    // The stream is a temporary and closes here, so the broken text is on disk before the fetch
    // looks for a cache.
    std::ofstream(CachePath()) << "{broken";
    EXPECT_EQ(FetchFrom(""), ConfigOrigin::Default);
    EXPECT_EQ(WarningsContaining("cache"), 1u);
}

TEST_F(SdkThreadRemoteConfigTest, AResultStartedBeforeAResetIsNeverDelivered) {
    RemoteConfigService::FetchConfigs({}, {});
    // Comes while the result is still undelivered, as no frame has run since the fetch began.
    RemoteConfigService::ResetForTesting();
    // Subscribes again after the reset, so that a stale result would be seen if it were still
    // delivered in the two frames below.
    auto listening1 = RemoteConfigService::FetchCompleted.Subscribe([this](const ConfigResponse& r) { responses.push_back(r); });
    responses.clear();
    Step(2);
    EXPECT_TRUE(responses.empty());
}

TEST_F(SdkThreadRemoteConfigTest, ShutdownCancelsATransferThatHearsNothingAndDeliversNothing) {
    using namespace std::chrono;
    for (const char* scheme : {"http", "https"}) {
        SCOPED_TRACE(scheme);
        // The server never replies, so the transfer can end only by cancellation or time-out. With
        // https the client is already held up in the TLS handshake, a different point from waiting
        // for a plain response.
        TinyHttpServer::Silent server;
        RemoteConfigService::SetSource(server.url(scheme));
        RemoteConfigService::FetchConfigs({}, {});
        Step(2);
        std::this_thread::sleep_for(milliseconds(50));  // connected, waiting for an answer
        // Only Shutdown is timed. The 2 s limit lies well under the 5 s time-out, which tells a
        // cancelled transfer from one that ran out.
        auto start = steady_clock::now();
        RemoteConfigService::Shutdown();
        EXPECT_LT(steady_clock::now() - start, seconds(2)) << "the transfer's 5 s time-out was waited out";
        Step(2);
        EXPECT_TRUE(responses.empty());
    }
    EXPECT_EQ(FetchFrom(""), ConfigOrigin::Default) << "fetches work again after a shutdown";
}

TEST_F(SdkThreadRemoteConfigTest, FramePacedResultsArriveOnTheSameFrameWhateverTheSourceSpeed) {
    RemoteConfigService::SetFramePaced(true);
    const float dt = 1.0f / 60.0f;
    std::vector<int> framesTaken;
    // The delay is real time spent in the server, while the frames below advance by a fixed dt;
    // pacing must keep the first from affecting the second.
    for (int delayMs : {0, 400}) {
        SCOPED_TRACE(delayMs);
        TinyHttpServer server(200, R"({"AdTimer": 20})", 1, std::chrono::milliseconds(delayMs));
        RemoteConfigService::SetSource(server.url());
        responses.clear();
        double started = engine::Time::unscaledTime();
        RemoteConfigService::FetchConfigs({}, {});
        int frames = 0;
        // The cap of 600 frames at 1/60 s is 10 s of engine time, which ends the loop if no result
        // ever comes.
        while (responses.empty() && frames < 600) {
            Step(1, dt);
            ++frames;
        }
        ASSERT_EQ(responses.size(), 1u);
        EXPECT_EQ(responses.back().requestOrigin, ConfigOrigin::Remote);
        double arrived = engine::Time::unscaledTime() - started;
        // The small tolerance absorbs rounding in the summed frame times.
        EXPECT_GE(arrived + 1e-6, RemoteConfigService::kPacedLatency);
        // Delivery can happen only on a frame, so it may fall up to one dt after the latency has
        // passed; the extra half frame allows for rounding.
        EXPECT_LT(arrived, RemoteConfigService::kPacedLatency + dt * 1.5);
        framesTaken.push_back(frames);
    }
    // Equal frame counts are the real requirement: an immediate answer and one delayed by 400 ms
    // must arrive on the same frame.
    EXPECT_EQ(framesTaken[0], framesTaken[1]);
}

}  // namespace
