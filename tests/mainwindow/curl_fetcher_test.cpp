// The new-version check with the real curl against servers on loopback and a
// local file; never the network.
#include "mainwindow/curl_fetcher.h"
#include "resources/format_text.h"
#include "resources/texts.h"
#include "settings/program_options.h"
#include "support/program_signals.h"
#include "support/test_paths.h"
#include "support/time_limit.h"

#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QtGlobal>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace rq {
namespace {

// Answers every request with one status and body; or, when `silent`, accepts
// the connection and never answers.
class LoopbackServer {
public:
    LoopbackServer(QByteArray status, QByteArray body, bool silent = false)
        : status_(std::move(status)), body_(std::move(body)), silent_(silent) {
        server_.listen(QHostAddress::LocalHost);
        // Connections are accepted in Qt's event handling, which runs only while the test waits,
        // for example in qWaitFor.
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { accept(); });
    }
    std::string host() const { return "127.0.0.1:" + std::to_string(server_.serverPort()); }
    // Counts every accepted connection, silent or not, so a test can see that curl reached the
    // server.
    int requests = 0;

private:
    void accept() {
        // Drains all pending connections for one signal, since a single newConnection can stand
        // for several.
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            ++requests;
            // A silent server keeps the socket without ever reading from it, so curl waits until
            // its own time limit.
            if (silent_) continue;
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                request_ += socket->readAll();
                // The reply waits for the blank line that ends the request headers, which may
                // arrive over several reads.
                if (!request_.contains("\r\n\r\n")) return;
                // Content-Length and Connection: close, followed by the disconnect, tell curl
                // where the body ends.
                socket->write("HTTP/1.0 " + status_ +
                              "\r\nContent-Length: " + QByteArray::number(body_.size()) +
                              "\r\nConnection: close\r\n\r\n" + body_);
                socket->disconnectFromHost();
            });
        }
    }

    QTcpServer server_;
    QByteArray status_;
    QByteArray body_;
    bool silent_;
    QByteArray request_;
};

// A settings document with the given Version and VersionName "v" plus the version, and two server
// names that a successful check is expected to take over.
QByteArray settingsFile(int version) {
    return "<?xml version=\"1.0\"?>\n<RodiziQuillon>\n  <Version>" + QByteArray::number(version) +
           "</Version>\n  <VersionName>v" + QByteArray::number(version) +
           "</VersionName>\n  <Server1>next.example</Server1>\n  "
           "<Server2>fallback.example</Server2>\n</RodiziQuillon>\n";
}

// Passed to the check as the program's own version: a server version of 211 is announced, while
// 210 and 209 are not.
constexpr int kOurs = 210;
// A time limit for curl, or a sleep, that only a kill reaches within the test.
constexpr int kSecondsBeyondTheWait = static_cast<int>(test::kBeyondTheWait.count());
// The value the check is given for now; the tests set LastCheck relative to it and compare
// LastCheck against it.
constexpr int32_t kToday = 46000;

// curl's own time limit is the tests' wait limit: a busy machine never cuts
// an answer short.
TCurlOptions loopbackCurl() {
    TCurlOptions curl;
    // Only plain http is allowed, which is what the loopback servers speak.
    curl.Protocols = QStringLiteral("=http");
    curl.MaxSeconds = static_cast<int>(test::kWaitLimit.count());
    return curl;
}

// One check through curl over http; what it said, none when it never ended.
std::optional<std::string> check(TProgramOptions& options, QObject& owner,
                                 const TCurlOptions& curl = loopbackCurl()) {
    std::optional<std::string> said;
    CheckForNewVersion(
        options, kOurs, kToday, CurlFetcher(&owner, curl),
        [&](const std::string& message) { said = message; }, "http");
    // The answer arrives through the event loop, so the test waits for the callback instead of
    // reading it at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return said.has_value(); }, test::kWaitLimitMs))
        << "the check did not end";
    return said;
}

TProgramOptions optionsFor(const std::string& host) {
    TProgramOptions options;
    // Both servers point at the loopback server, so the check reaches it whichever server it
    // tries.
    options.Server1 = options.Server2 = host;
    options.BaseURL = "https://www.rodizi-quillon.example";
    // LastCheck starts 30 below kToday, so any change the check makes to it shows in the
    // expectations.
    options.LastCheck = kToday - 30;
    return options;
}

TEST(CurlVersionCheck, NewerSameAndOlderVersionsFromALoopbackServer) {
    QObject owner;
    {
        LoopbackServer server("200 OK", settingsFile(kOurs + 1));
        TProgramOptions options = optionsFor(server.host());
        // A newer version is announced with its name and the base URL; LastCheck moves to kToday
        // and Server1 takes the name given in the answer.
        EXPECT_EQ(check(options, owner),
                  FormatText(Tx(TextId::sb_newversionavail),
                             {"v211", "https://www.rodizi-quillon.example"}));
        EXPECT_EQ(options.LastCheck, kToday);
        EXPECT_EQ(options.Server1, "next.example");
    }
    {
        LoopbackServer server("200 OK", settingsFile(kOurs));
        TProgramOptions options = optionsFor(server.host());
        // Here LastCheck starts 3 below kToday; after a check that finds the same version, the
        // test expects it to be 1.
        options.LastCheck = kToday - 3;
        EXPECT_EQ(check(options, owner), "");
        EXPECT_EQ(options.LastCheck, 1);
    }
    {
        LoopbackServer server("200 OK", settingsFile(kOurs - 1));
        TProgramOptions options = optionsFor(server.host());
        // An older version: nothing is said and LastCheck keeps its starting value.
        EXPECT_EQ(check(options, owner), "");
        EXPECT_EQ(options.LastCheck, kToday - 30);
    }
}

TEST(CurlVersionCheck, BrokenAnswersAreSilentAndChangeNothing) {
    QObject owner;
    // Each answer is unusable: a version that is not a number, an unclosed root, an attribute on
    // the root, a 404 with a good body, and an empty body.
    const QByteArray broken[][2] = {
        {"200 OK", "<RodiziQuillon>\n<Version>2x1</Version>\n</RodiziQuillon>\n"},
        {"200 OK", "<RodiziQuillon>\n<Version>211</Version>\n"}, // cut off
        {"200 OK", "<RodiziQuillon version=\"2\">\n<Version>211</Version></RodiziQuillon>\n"},
        {"404 Not Found", settingsFile(kOurs + 1)},
        {"200 OK", ""},
    };
    for (const auto& [status, body] : broken) {
        LoopbackServer server(status, body);
        TProgramOptions options = optionsFor(server.host());
        EXPECT_EQ(check(options, owner), "") << body.toStdString();
        EXPECT_EQ(options.LastCheck, kToday - 30);
        // Server1 keeps the loopback host, because a broken answer takes over no server names.
        EXPECT_EQ(options.Server1, server.host());
    }
}

// Without its time limit curl would wait for the silent server for ever:
// the check ends, and says nothing.
TEST(CurlVersionCheck, ASilentServerIsLeftWithinTheTimeLimit) {
    QObject owner;
    LoopbackServer server("200 OK", {}, true);
    TProgramOptions options = optionsFor(server.host());
    TCurlOptions curl = loopbackCurl();
    // Two seconds keeps the test short; the check must still end through curl's limit, since this
    // server never answers.
    curl.MaxSeconds = 2;
    EXPECT_EQ(check(options, owner, curl), "");
    // One connection shows that curl did reach the server before its limit ended it.
    EXPECT_EQ(server.requests, 1);
}

TEST(CurlFetcher, ReadsALocalFileAndRefusesSchemesNotAllowed) {
    const std::filesystem::path file = std::filesystem::absolute("settings.xml");
    std::ofstream(file) << settingsFile(kOurs).toStdString();
    QObject owner;
    const auto fetch = [&](const QString& protocols) {
        TCurlOptions curl;
        curl.Protocols = protocols;
        // The outer optional records whether the callback ran; the inner one is the body, which is
        // none on failure.
        std::optional<std::optional<std::string>> answer;
        CurlFetcher(&owner, curl)("file://" + file.string(),
                                  [&](std::optional<std::string> body) { answer = body; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, test::kWaitLimitMs))
            << "no answer with " << protocols.toStdString();
        // If no answer came, none is returned, the same as for a refused fetch.
        return answer.value_or(std::nullopt);
    };
    EXPECT_EQ(fetch(QStringLiteral("=file")), settingsFile(kOurs).toStdString());
    // With only https allowed, the file scheme is refused and the fetch yields none.
    EXPECT_EQ(fetch(QStringLiteral("=https")), std::nullopt);
}

TEST(CurlFetcher, AnAnswerLongerThanTheLimitIsNone) {
    QObject owner;
    // A 200 KiB body against a 1000-byte limit: the fetch yields none rather than a cut body.
    LoopbackServer server("200 OK", QByteArray(200 * 1024, 'x'));
    TCurlOptions curl = loopbackCurl();
    curl.MaxBytes = 1000;
    std::optional<std::optional<std::string>> answer;
    CurlFetcher(&owner, curl)("http://" + server.host() + "/RodiziQuillonSettings.xml",
                              [&](std::optional<std::string> body) { answer = body; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, test::kWaitLimitMs));
    EXPECT_EQ(*answer, std::nullopt);
}

TEST(CurlFetcher, AMissingProgramIsNoAnswer) {
    QObject owner;
    TCurlOptions curl;
    // A program path that does not exist: the start fails, yet the callback still runs, with none.
    curl.Program = QStringLiteral("/nonexistent/curl");
    std::optional<std::optional<std::string>> answer;
    CurlFetcher(&owner, curl)("https://www.rodizi-quillon.example/x",
                              [&](std::optional<std::string> body) { answer = body; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, test::kWaitLimitMs));
    EXPECT_EQ(*answer, std::nullopt);
}

// The processes this one started that run `name` now.
std::vector<pid_t> childrenRunning(const std::string& name) {
    std::vector<pid_t> children;
    // Each process appears under /proc as an entry named by its numeric id; other entries are
    // skipped.
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string pid = entry.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream in(entry.path() / "stat");
        std::string stat;
        std::getline(in, stat);
        // "pid (name) state parent ...": the name may hold blanks and brackets.
        const std::size_t open = stat.find('('), close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close < open) continue;
        char state = 0;
        pid_t parent = 0;
        // After the name come the one-letter state and then the parent's pid.
        std::istringstream(stat.substr(close + 1)) >> state >> parent;
        // Only direct children of the test process whose name matches exactly are counted.
        if (parent == ::getpid() && stat.substr(open + 1, close - open - 1) == name)
            children.push_back(std::stoi(pid));
    }
    return children;
}

// curl gets none of the program's held-back or ignored signals: TERM ends it
// at once, and the check gets no answer.
TEST(CurlFetcher, CurlStartsWithTheDefaultSignalsAndEndsOnTerm) {
    QObject owner;
    LoopbackServer server("200 OK", {}, true);
    TCurlOptions curl = loopbackCurl();
    // curl's limit lies beyond the wait, so only the TERM below can end it in time.
    curl.MaxSeconds = kSecondsBeyondTheWait;
    std::optional<std::optional<std::string>> answer;
    {
        // curl is started while the program's signal setup is in force, so the masks below show
        // what curl inherited from it.
        const test::ProgramSignals program;
        CurlFetcher(&owner, curl)("http://" + server.host() + "/RodiziQuillonSettings.xml",
                                  [&](std::optional<std::string> body) { answer = body; });
    }
    std::vector<pid_t> curls;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            curls = childrenRunning("curl");
            // Waits for both the process and its request, so curl is known to be running and
            // connected before its masks are read.
            return !curls.empty() && server.requests > 0;
        },
        test::kWaitLimitMs));
    ASSERT_EQ(curls.size(), 1u);
    const auto masks = test::SignalMasksOf(curls[0]);
    ASSERT_TRUE(masks.has_value());
    // None of the signals the program blocks or ignores may be blocked or ignored in curl.
    EXPECT_EQ(masks->Blocked & test::ProgramSignals::Bits(), 0u);
    EXPECT_EQ(masks->Ignored & test::ProgramSignals::Bits(), 0u);

    ASSERT_EQ(::kill(curls[0], SIGTERM), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, test::kWaitLimitMs))
        << "TERM did not end curl";
    // value_or supplies a text when no answer came, so the comparison with none fails in that case
    // too.
    EXPECT_EQ(answer.value_or("still running"), std::nullopt);
}

// What Qt says while a test runs.
std::vector<std::string> qtWarnings;
// Installed only around the owner's destruction; the test clears qtWarnings before installing it.
void keepQtWarning(QtMsgType, const QMessageLogContext&, const QString& text) {
    qtWarnings.push_back(text.toStdString());
}

// Whether the event loop sees the end of a process started now; it has then
// served the end of every child that ended before.
bool eventLoopSawAProcessEnd() {
    QProcess later;
    bool ended = false;
    QObject::connect(&later, &QProcess::finished, [&ended] { ended = true; });
    // true exits at once, so the wait ends as soon as the event loop handles a process end.
    later.start(QStringLiteral("true"), {});
    return QTest::qWaitFor([&] { return ended; }, test::kWaitLimitMs);
}

// The owner goes (the window closes) while curl still works: curl is ended
// with the download, no answer comes, and nothing runs on what is gone.
TEST(CurlFetcher, EndingTheOwnerEndsARunningCurlWithoutAnAnswer) {
    test::TempDir dir;
    const auto pidFile = dir / "pid";
    const auto stub = dir / "curl";
    // The stub writes its pid to a .part file and then renames it, so the test never reads a
    // half-written pid; exec lets sleep keep that pid, so it is the process that must end.
    std::ofstream(stub) << "#!/bin/sh\necho $$ >'" << pidFile.string() << ".part'\nmv '"
                        << pidFile.string() << ".part' '" << pidFile.string() << "'\nexec sleep "
                        << kSecondsBeyondTheWait << "\n";
    // owner_all includes the execute bit, so the stub can be started as curl.
    std::filesystem::permissions(stub, std::filesystem::perms::owner_all);
    TCurlOptions curl;
    curl.Program = QString::fromStdString(stub.string());
    curl.MaxSeconds = kSecondsBeyondTheWait;
    // The owner is kept on the heap so it can be destroyed during the fetch by reset().
    auto owner = std::make_unique<QObject>();
    int answers = 0;
    CurlFetcher(owner.get(), curl)("https://www.rodizi-quillon.example/x",
                                   [&](std::optional<std::string>) { ++answers; });
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return std::filesystem::exists(pidFile); }, test::kWaitLimitMs));
    pid_t pid = 0;
    std::ifstream(pidFile) >> pid;
    ASSERT_GT(pid, 0);

    qtWarnings.clear();
    // Qt messages are captured across the owner's destruction; the previous handler is put back
    // afterwards.
    const QtMessageHandler before = qInstallMessageHandler(keepQtWarning);
    // Destroying the owner stands for the window closing while the stub still sleeps.
    owner.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return test::ProcessEnded(pid); }, test::kWaitLimitMs))
        << "curl still runs";
    // An answer would come once the event loop saw curl end.
    EXPECT_TRUE(eventLoopSawAProcessEnd());
    qInstallMessageHandler(before);
    EXPECT_EQ(answers, 0);
    // No Qt warning may appear, such as QProcess's warning about a process destroyed while still
    // running.
    EXPECT_THAT(qtWarnings, ::testing::IsEmpty());
}

} // namespace
} // namespace rq
