/*
 * Sends events through the analytics front ends and compares the two places they end up: the
 * analytics.jsonl file in the current data directory and the recorder's in-memory records. The
 * file is the full history, while the memory side is capped and can be cleared without touching
 * the file. The tests depend on SdkTest having emptied the recorder and pointed the data path at a
 * private directory, because they compare exact line and record counts.
 */
#include <gtest/gtest.h>

#include <thread>

#include "game/sdk/SdkTest.h"

using sdk::AnalyticsRecorder;
using Json = nlohmann::ordered_json;

namespace {

class AnalyticsRecorderTest : public SdkTest {};
// Adds no behaviour; the separate suite name sets the test that starts threads apart from the
// single-threaded ones.
class SdkThreadAnalyticsRecorderTest : public AnalyticsRecorderTest {};

TEST_F(AnalyticsRecorderTest, EachEventIsOneLineWithTimeServiceKindNameFirstThenItsFields) {
    sdk::PrimaryAnalytics::NewDesignEvent("Loading_Event");
    sdk::PrimaryAnalytics::NewProgressionEvent(sdk::ProgressionStatus::Fail, "Failed_Level_3", 99);
    sdk::SecondaryAnalytics::LogEvent("Loading_Event");
    // The nearest float to 0.4 widens to the double 0.4000000059604645, so the exact comparison
    // below shows that the log keeps the widened value without rounding it.
    sdk::EventAnalytics::LogEvent("progress", "percent", static_cast<double>(0.4f));

    auto lines = ReadLines(dataDir_ / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 4u);
    std::vector<Json> parsed;
    for (const std::string& line : lines) {
        Json j = Json::parse(line);
        std::vector<std::string> keys;
        // Json is ordered_json, which iterates in the order of the text. The default nlohmann type
        // sorts its keys and would hide a wrong field order.
        for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
        ASSERT_GE(keys.size(), 4u) << line;
        EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 4),
                  (std::vector<std::string>{"t", "service", "kind", "name"}))
            << line;
        EXPECT_TRUE(j["t"].is_number()) << line;
        parsed.push_back(j);
    }
    EXPECT_EQ(parsed[0]["service"], "primary");
    EXPECT_EQ(parsed[0]["kind"], "design");
    EXPECT_EQ(parsed[0]["name"], "Loading_Event");
    EXPECT_EQ(parsed[1]["kind"], "progression");
    EXPECT_EQ(parsed[1]["status"], "fail");
    EXPECT_EQ(parsed[1]["score"], 99);
    EXPECT_EQ(parsed[2]["service"], "secondary");
    EXPECT_EQ(parsed[2]["kind"], "custom");
    EXPECT_EQ(parsed[3]["service"], "event");
    EXPECT_EQ(parsed[3]["kind"], "named");
    EXPECT_EQ(parsed[3]["params"]["percent"].get<double>(), 0.4000000059604645);
    // Uses "not later than" because two events sent in quick succession may carry the same time.
    EXPECT_LE(parsed[0]["t"].get<double>(), parsed[3]["t"].get<double>());

    auto records = AnalyticsRecorder::Records();
    ASSERT_EQ(records.size(), 4u);
    // Rendering a kept record again must give the very text that was logged, so Line has to be
    // deterministic and the record complete.
    for (size_t i = 0; i < records.size(); ++i) EXPECT_EQ(AnalyticsRecorder::Line(records[i]), lines[i]);
    EXPECT_EQ(AnalyticsRecorder::Records("secondary").size(), 1u);
}

TEST_F(AnalyticsRecorderTest, TheLogIsAppendedToAndFollowsTheDataDirectory) {
    std::filesystem::path first = dataDir_ / "analytics.jsonl";
    // The temporary stream closes at the end of this statement, so the earlier line is on disk
    // before the recorder appends to the file.
    std::ofstream(first) << "{\"earlier\":\"run\"}\n";
    sdk::PrimaryAnalytics::NewDesignEvent("A");
    AnalyticsRecorder::Clear();
    EXPECT_EQ(ReadLines(first).size(), 2u) << "clearing the recorder leaves the file alone";

    auto other = contentDir_ / "other";
    std::filesystem::create_directories(other);
    // Moves the data path between two events; the recorder has to notice this by itself, as
    // nothing tells it to reopen its log.
    engine::Application::persistentDataPath(other.string());
    sdk::PrimaryAnalytics::NewDesignEvent("B");
    EXPECT_EQ(ReadLines(first).size(), 2u);
    ASSERT_EQ(ReadLines(other / "analytics.jsonl").size(), 1u);
    EXPECT_EQ(Json::parse(ReadLines(other / "analytics.jsonl")[0])["name"], "B");
}

TEST_F(AnalyticsRecorderTest, ALongRunKeepsOnlyTheRecentRecordsInMemoryAndEveryLineInTheLog) {
    // Twice the cap plus five forces old records out whatever the size of the cap.
    const size_t events = AnalyticsRecorder::kKeptRecords * 2 + 5;
    for (size_t i = 0; i < events; ++i) sdk::PrimaryAnalytics::NewDesignEvent("E" + std::to_string(i));

    auto records = AnalyticsRecorder::Records();
    // The lower bound leaves the recorder free to drop old records in blocks of up to half the cap
    // instead of one at a time.
    EXPECT_GE(records.size(), AnalyticsRecorder::kKeptRecords / 2);
    EXPECT_LE(records.size(), AnalyticsRecorder::kKeptRecords);
    EXPECT_EQ(records.back().name, "E" + std::to_string(events - 1));
    EXPECT_EQ(ReadLines(dataDir_ / "analytics.jsonl").size(), events);
}

TEST_F(AnalyticsRecorderTest, NamesWithQuotesNewlinesAndBadBytesStayOneValidLine) {
    // A raw newline would split the event over two lines, and the byte 0xff never occurs in valid
    // UTF-8, so both must be escaped or replaced on writing.
    sdk::PrimaryAnalytics::NewDesignEvent("say \"hi\"\nnext\xff");
    auto lines = ReadLines(dataDir_ / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FALSE(Json::parse(lines[0], nullptr, false).is_discarded());
}

TEST_F(AnalyticsRecorderTest, AnUnwritableDataDirectoryIsReportedOnceAndEventsStillRecorded) {
    // Neither directory level is created, so the log file cannot be opened there.
    engine::Application::persistentDataPath((contentDir_ / "missing" / "dir").string());
    sdk::PrimaryAnalytics::NewDesignEvent("A");
    sdk::PrimaryAnalytics::NewDesignEvent("B");
    size_t warnings = 0;
    for (const auto& line : engine::Log::Lines())
        if (line.level == engine::LogLevel::Warning && line.text.find("event log") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1u);
    EXPECT_EQ(AnalyticsRecorder::Records().size(), 2u);
}

TEST_F(SdkThreadAnalyticsRecorderTest, EventsFromManyThreadsAreEachOneWholeLine) {
    constexpr int kThreads = 4, kEach = 200;
    std::vector<std::thread> threads;
    // The thread number is captured by value, since the loop goes on changing t while the threads
    // run.
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kEach; ++i)
                sdk::PrimaryAnalytics::NewAdEvent(sdk::AdAction::FailedShow, sdk::AdType::Interstitial,
                                                  "thread" + std::to_string(t), std::to_string(i));
        });
    // All writers must have finished before the file is read, or the count of 4 * 200 = 800 lines
    // could come up short.
    for (auto& thread : threads) thread.join();
    auto lines = ReadLines(dataDir_ / "analytics.jsonl");
    ASSERT_EQ(lines.size(), static_cast<size_t>(kThreads * kEach));
    for (const std::string& line : lines) {
        Json j = Json::parse(line, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << line;
        EXPECT_EQ(j["kind"], "ad");
    }
    // Holds only while kKeptRecords is at least 800; a smaller cap would trim the records but not
    // the file.
    EXPECT_EQ(AnalyticsRecorder::Records().size(), lines.size());
}

}  // namespace
