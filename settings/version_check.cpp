/*
 * Runs the new-version check. CheckForNewVersion lists the servers' addresses and hands them, in a
 * CheckRun held by shared_ptr, to tryServer. tryServer fetches one address at a time and moves on
 * whenever an answer is missing or is not a valid settings file. The first valid file goes through
 * ApplyServerSettings, which keeps the file's servers and lets DecideVersionMessage set LastCheck
 * and choose whether to announce.
 */
#include "settings/version_check.h"

#include "resources/format_text.h"
#include "resources/texts.h"
#include "settings/program_options.h"

#include <memory>

namespace rq {

TVersionDecision DecideVersionMessage(int versionNumber, int latestVersionNumber, int32_t lastCheck,
                                      int32_t today, int days) {
    // In 64 bits: a LastCheck read from a damaged file may be near the limit.
    const int64_t quietUntil = static_cast<int64_t>(lastCheck) + days;
    if (versionNumber < latestVersionNumber && quietUntil < today) return {true, today};
    if (versionNumber == latestVersionNumber && quietUntil > today) return {false, 1};
    return {false, lastCheck};
}

std::vector<std::string> ServerSettingsUrls(const TProgramOptions& options,
                                            const std::string& scheme) {
    const auto url = [&](const std::string& server) {
        return scheme + "://" + server + "/" + options.ServerSettingsFile;
    };
    std::vector<std::string> urls = {url(options.Server1)};
    if (options.Server2 != options.Server1) urls.push_back(url(options.Server2));
    return urls;
}

std::string ApplyServerSettings(TProgramOptions& options, const TServerSettings& settings,
                                int versionNumber, int32_t today) {
    // Servers change even when nothing is announced; this run's URLs were listed already, so the
    // new ones take effect next start.
    if (settings.Server1) options.Server1 = *settings.Server1;
    if (settings.Server2) options.Server2 = *settings.Server2;
    const TVersionDecision decision =
        DecideVersionMessage(versionNumber, settings.LatestVersionNumber, options.LastCheck, today,
                             options.VersionCheckDays);
    options.LastCheck = decision.LastCheck;
    if (!decision.Announce) return {};
    return FormatText(Tx(TextId::sb_newversionavail), {settings.VersionName, options.BaseURL});
}

namespace {

struct CheckRun {
    TProgramOptions& options;
    int versionNumber;
    int32_t today;
    TFetcher fetch;
    std::function<void(std::string)> finished;
    std::vector<std::string> urls;
};

void tryServer(const std::shared_ptr<CheckRun>& run, std::size_t index) {
    if (index >= run->urls.size()) {
        run->finished({});
        return;
    }
    // The callback holds its own copy of run, which keeps the state alive until the last fetch
    // answers. A fetcher that answers at once recurses at most once per address.
    run->fetch(run->urls[index], [run, index](std::optional<std::string> body) {
        const std::optional<TServerSettings> settings =
            body ? ReadServerSettings(*body) : std::nullopt;
        if (!settings) {
            tryServer(run, index + 1);
            return;
        }
        run->finished(ApplyServerSettings(run->options, *settings, run->versionNumber, run->today));
    });
}

} // namespace

void CheckForNewVersion(TProgramOptions& options, int versionNumber, int32_t today,
                        const TFetcher& fetch, std::function<void(std::string message)> finished,
                        const std::string& scheme) {
    auto run = std::make_shared<CheckRun>(CheckRun{options, versionNumber, today, fetch,
                                                   std::move(finished),
                                                   ServerSettingsUrls(options, scheme)});
    tryServer(run, 0);
}

} // namespace rq
