#pragma once
// The new-version check: once per start the configured server is asked for
// its settings file; a newer version is announced at most once every
// VersionCheckDays days. The download is done by a fetcher the caller hands
// in (the program's runs curl in the background), so the check never holds
// up the program and its tests run against a server on loopback.

#include "settings/server_settings.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rq {

struct TProgramOptions;

// What the check does with LastCheck and whether it speaks.
struct TVersionDecision {
    bool Announce = false;
    int32_t LastCheck = 0;
};

// A newer version is announced when LastCheck + days lies before today, and
// today becomes LastCheck. The same version as ours with an announcement
// less than `days` ago sets LastCheck to 1, so that the next newer version is
// announced at once. Anything else changes nothing.
TVersionDecision DecideVersionMessage(int versionNumber, int latestVersionNumber, int32_t lastCheck,
                                      int32_t today, int days);

// The addresses to try in order: Server1, then Server2 when it differs.
std::vector<std::string> ServerSettingsUrls(const TProgramOptions& options,
                                            const std::string& scheme = "https");

// Takes what a settings file says: the servers it names are kept for the next
// start (BaseURL stays as it is for this run), LastCheck follows
// DecideVersionMessage. The text to show, or empty.
std::string ApplyServerSettings(TProgramOptions& options, const TServerSettings& settings,
                                int versionNumber, int32_t today);

// Fetches one address and calls `done` once, with the answer or with none
// (no answer, an error, too large, out of time). It may call `done` before it
// returns or later, from the caller's event loop.
using TFetchDone = std::function<void(std::optional<std::string> body)>;
using TFetcher = std::function<void(const std::string& url, TFetchDone done)>;

// The whole check: the first server whose answer is a valid settings file
// decides; when none does, nothing changes and nothing is said. `finished`
// gets the text to show (empty for none) once the check is over. `options`
// must outlive the check.
void CheckForNewVersion(TProgramOptions& options, int versionNumber, int32_t today,
                        const TFetcher& fetch, std::function<void(std::string message)> finished,
                        const std::string& scheme = "https");

} // namespace rq
