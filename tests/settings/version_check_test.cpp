/*
 * Tests the new-version check in two layers. DecideVersionMessage is a pure rule that takes our
 * version, the latest version, LastCheck, today and a day interval, and returns whether to
 * announce and what LastCheck becomes. CheckForNewVersion fetches the server settings file and
 * reports through a callback. The fetcher here answers from a table before returning, so each
 * run() finishes at once. That lets a test read the message, the addresses asked and the changed
 * options right after the call.
 */
#include "resources/format_text.h"
#include "resources/texts.h"
#include "settings/program_options.h"
#include "settings/version_check.h"

#include <gtest/gtest.h>

#include <map>

namespace rq {
namespace {

// Our version: 211 stands for a newer release and 209 for an older one.
constexpr int kOurs = 210;
// A day number; every LastCheck below is counted in days relative to it.
constexpr int32_t kToday = 46000;

// As the cases trace it, a newer version is announced only when more than 14 days have passed: 15
// days ago announces and sets LastCheck to today, while exactly 14 keeps it. A LastCheck far in
// the future gives a negative gap and announces nothing. Our own version within 14 days resets
// LastCheck to 1, the same value as the never-told case.
TEST(VersionDecision, FollowsTheFourteenDayRule) {
    struct Case {
        int latest;
        int32_t lastCheck;
        bool announce;
        int32_t newLastCheck;
    };
    const Case cases[] = {
        {211, kToday - 10, false, kToday - 10}, // newer, told 10 days ago
        {211, kToday - 15, true, kToday},       // newer, told 15 days ago
        {211, kToday - 14, false, kToday - 14}, // exactly 14 days: not yet
        {211, 1, true, kToday},                 // never told
        {210, kToday - 3, false, 1},            // ours, told 3 days ago: forget it
        {210, kToday - 14, false, kToday - 14},
        {210, kToday - 20, false, kToday - 20},
        {209, kToday - 3, false, kToday - 3}, // older: nothing
        {209, 1, false, 1},
        {211, 2147483600, false, 2147483600}, // a LastCheck far in the future
    };
    for (const Case& c : cases) {
        const TVersionDecision d = DecideVersionMessage(kOurs, c.latest, c.lastCheck, kToday, 14);
        EXPECT_EQ(d.Announce, c.announce) << c.latest << " " << c.lastCheck;
        EXPECT_EQ(d.LastCheck, c.newLastCheck) << c.latest << " " << c.lastCheck;
    }
}

// Builds a minimal settings file with Version, a VersionName of "v" plus the number, and any extra
// elements such as Server1/Server2 placed before the closing tag.
std::string serverSettingsFile(int version, const std::string& servers = "") {
    return "<RodiziQuillon>\n<Version>" + std::to_string(version) + "</Version><VersionName>v" +
           std::to_string(version) + "</VersionName>" + servers + "</RodiziQuillon>\n";
}

// Answers from a table, at once; records the addresses asked.
struct TableFetcher {
    std::map<std::string, std::optional<std::string>> answers;
    std::vector<std::string> asked;
    TFetcher fetcher() {
        // Captures this, so the TableFetcher must outlive every fetch made through it; an address
        // missing from the table is answered with nullopt.
        return [this](const std::string& url, TFetchDone done) {
            asked.push_back(url);
            const auto found = answers.find(url);
            done(found == answers.end() ? std::nullopt : found->second);
        };
    }
};

class VersionCheck : public ::testing::Test {
protected:
    VersionCheck() {
        options.Server1 = "one.example";
        options.Server2 = "two.example";
        options.BaseURL = "https://one.example";
        options.LastCheck = kToday - 30;
    }
    // The check run to its end; what it said.
    std::optional<std::string> run() {
        std::optional<std::string> said;
        CheckForNewVersion(options, kOurs, kToday, fetch.fetcher(),
                           [&](std::string message) { said = message; });
        return said;
    }
    static std::string url(const std::string& host) {
        return "https://" + host + "/RodiziQuillonSettings.xml";
    }

    TProgramOptions options;
    TableFetcher fetch;
};

TEST_F(VersionCheck, ANewerVersionIsAnnouncedWithTheServersAddress) {
    fetch.answers[url("one.example")] = serverSettingsFile(
        211, "<Server1>next.example</Server1><Server2>fallback.example</Server2>");
    // The message is built from VersionName and BaseURL, not from the numeric version or the
    // server name.
    EXPECT_EQ(run(), FormatText(Tx(TextId::sb_newversionavail), {"v211", "https://one.example"}));
    EXPECT_EQ(fetch.asked, std::vector<std::string>{url("one.example")});
    EXPECT_EQ(options.LastCheck, kToday);
    // Kept for the next start; this run's address stays.
    EXPECT_EQ(options.Server1, "next.example");
    EXPECT_EQ(options.Server2, "fallback.example");
    EXPECT_EQ(options.BaseURL, "https://one.example");
}

TEST_F(VersionCheck, TheFallbackIsAskedWhenTheFirstServerFails) {
    // An answer that is not a settings file counts as a failure, just as a missing one does, so
    // the second server is asked.
    fetch.answers[url("one.example")] = "<html>\nNot found\n</html>\n";
    fetch.answers[url("two.example")] = serverSettingsFile(209);
    EXPECT_EQ(run(), "");
    EXPECT_EQ(fetch.asked, (std::vector<std::string>{url("one.example"), url("two.example")}));
    // An older version on the server leaves LastCheck unchanged.
    EXPECT_EQ(options.LastCheck, kToday - 30);
}

TEST_F(VersionCheck, AFailedCheckIsSilentAndChangesNothing) {
    EXPECT_EQ(run(), "");
    EXPECT_EQ(fetch.asked.size(), 2u);
    EXPECT_EQ(options.LastCheck, kToday - 30);
    EXPECT_EQ(options.Server1, "one.example");

    // When both servers are the same address, it is asked only once.
    options.Server2 = options.Server1;
    fetch.asked.clear();
    EXPECT_EQ(run(), "");
    EXPECT_EQ(fetch.asked, std::vector<std::string>{url("one.example")});
}

TEST_F(VersionCheck, OurOwnVersionSoonAfterAnAnnouncementResetsLastCheck) {
    options.LastCheck = kToday - 3;
    fetch.answers[url("one.example")] = serverSettingsFile(kOurs);
    EXPECT_EQ(run(), "");
    EXPECT_EQ(options.LastCheck, 1);
}

// ServerSettingsUrls takes the scheme as an argument, and two equal servers give a single URL.
TEST(VersionCheckUrls, TheSchemeCanBeChosen) {
    TProgramOptions options;
    options.Server1 = options.Server2 = "127.0.0.1:8080";
    EXPECT_EQ(ServerSettingsUrls(options, "http"),
              std::vector<std::string>{"http://127.0.0.1:8080/RodiziQuillonSettings.xml"});
}

} // namespace
} // namespace rq
