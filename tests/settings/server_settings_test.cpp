/*
 * Checks the server-settings reader against hand-built texts. settingsFile wraps child elements in
 * the XML declaration and the RodiziQuillon root, each on a line of its own, and each test feeds
 * that or a raw string to ReadServerSettings or IsServerSettingsText. A result that tests false
 * means the whole text was refused. An accepted result can still have an empty Server1 or Server2
 * when that value is not a plain host name. The tests pin down the root-line rule, refusal of
 * malformed or oversized input, reference decoding and how the second server is picked.
 */
#include "settings/server_settings.h"

#include <gtest/gtest.h>

#include <string>

namespace rq {
namespace {

// The newlines after the declaration and the root start tag matter because the root tag must stand
// on its own line; children are inserted as given, so callers supply their own spacing.
std::string settingsFile(const std::string& children) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RodiziQuillon>\n" + children +
           "</RodiziQuillon>\n";
}

TEST(ServerSettings, AValidFileGivesVersionNameAndServers) {
    // Whitespace around 213 is allowed, &amp; decodes to a plain ampersand, and the comment
    // between elements is skipped.
    const auto settings = ReadServerSettings(settingsFile(
        "  <Version> 213 </Version>\n  <VersionName>5.14 &amp; more</VersionName>\n"
        "  <!-- the servers to ask next time -->\n"
        "  <Server1>one.example.org</Server1>\n  <Server2>two.example.org</Server2>\n"));
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->LatestVersionNumber, 213);
    EXPECT_EQ(settings->VersionName, "5.14 & more");
    EXPECT_EQ(settings->Server1, "one.example.org");
    EXPECT_EQ(settings->Server2, "two.example.org");
}

TEST(ServerSettings, TheRootTagMustStandOnALineOfItsOwn) {
    // A CRLF line end counts as a line end, while a declaration on the same line, an attribute on
    // the root, a leading space or empty text each fail the check.
    EXPECT_TRUE(IsServerSettingsText("<?xml version=\"1.0\"?>\r\n<RodiziQuillon>\r\n"));
    EXPECT_FALSE(IsServerSettingsText("<?xml version=\"1.0\"?><RodiziQuillon>\n"));
    EXPECT_FALSE(IsServerSettingsText("<RodiziQuillon version=\"2\">\n"));
    EXPECT_FALSE(IsServerSettingsText(" <RodiziQuillon>\n"));
    EXPECT_FALSE(IsServerSettingsText(""));
    // ReadServerSettings applies the same root-line rule, so a valid body does not save a root
    // that breaks it.
    EXPECT_FALSE(ReadServerSettings(
        "<?xml version=\"1.0\"?><RodiziQuillon><Version>9</Version></RodiziQuillon>"));
    EXPECT_FALSE(
        ReadServerSettings("<RodiziQuillon a=\"1\">\n<Version>9</Version></RodiziQuillon>\n"));
}

TEST(ServerSettings, WhatIsNoSettingsFileIsRefused) {
    const char* refused[] = {
        "<html>\n<RodiziQuillon>\n</html>\n",                            // another root
        "<RodiziQuillon>\n<Version>12</Version>\n",                      // cut off
        "<RodiziQuillon>\n<Version>12</Versio></RodiziQuillon>\n",       // end tag differs
        "<RodiziQuillon>\n<VersionName>x</VersionName></RodiziQuillon>", // no version
        "<RodiziQuillon>\n<Version>twelve</Version></RodiziQuillon>",
        "<RodiziQuillon>\n<Version>12a</Version></RodiziQuillon>",
        "<RodiziQuillon>\n<Version>-3</Version></RodiziQuillon>",
        "<RodiziQuillon>\n<Version>99999999999</Version></RodiziQuillon>",
        "<RodiziQuillon>\n<Version>1&bogus;</Version></RodiziQuillon>",
        "<!DOCTYPE x [<!ENTITY e \"5\">]>\n<RodiziQuillon>\n<Version>&e;</Version></RodiziQuillon>",
        "<RodiziQuillon>\n<Version>1</Version></RodiziQuillon>trailing",
    };
    for (const char* text : refused)
        EXPECT_FALSE(ReadServerSettings(text)) << text;
    // Forty nested empty elements after a valid version must be refused, so any depth limit lies
    // at forty levels or fewer.
    std::string deep = "<RodiziQuillon>\n<Version>1</Version>";
    for (int i = 0; i < 40; ++i)
        deep += "<a>";
    for (int i = 0; i < 40; ++i)
        deep += "</a>";
    EXPECT_FALSE(ReadServerSettings(deep + "</RodiziQuillon>"));
    // The padding alone equals ServerSettingsMaxBytes, so with the wrapper added the otherwise
    // valid text is over the limit.
    EXPECT_FALSE(ReadServerSettings(
        settingsFile("<Version>1</Version>" + std::string(ServerSettingsMaxBytes, ' '))));
}

TEST(ServerSettings, OnlyPlainHostNamesAreTakenAsServers) {
    // A bad server value empties only that field, while the file and the other server are still
    // accepted.
    const auto settings = ReadServerSettings(
        settingsFile("<Version>1</Version><Server1>evil.example/path?x=1</Server1>"
                     "<Server2>good-host.example</Server2>"));
    ASSERT_TRUE(settings);
    EXPECT_FALSE(settings->Server1);
    EXPECT_EQ(settings->Server2, "good-host.example");
    // User info, a port, an empty value, a space and option-like text each leave Server1 empty.
    for (const char* host : {"user@host", "host:8080", "", "a b", "-x http://x"}) {
        const auto s = ReadServerSettings(
            settingsFile(std::string("<Version>1</Version><Server1>") + host + "</Server1>"));
        ASSERT_TRUE(s) << host;
        EXPECT_FALSE(s->Server1) << host;
    }
}

TEST(ServerSettings, TheSecondServerIsTheElementAfterTheFirst) {
    // Server2 is taken from whatever element follows Server1, here Fallback, and a CDATA section
    // comes back literally with its angle brackets.
    const auto settings = ReadServerSettings(
        settingsFile("<Server1>a.example</Server1><Fallback>b.example</Fallback>"
                     "<Version>7</Version><VersionName><![CDATA[seven <beta>]]></VersionName>"));
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->Server2, "b.example");
    EXPECT_EQ(settings->VersionName, "seven <beta>");
    // With Server1 as the last child there is no following element, so Server2 stays empty.
    const auto last = ReadServerSettings(settingsFile("<Version>7</Version><Server1>a</Server1>"));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->Server1, "a");
    EXPECT_FALSE(last->Server2);
}

TEST(ServerSettings, CharacterReferencesAreDecoded) {
    // &#50; and &#x31; decode to 2 and 1, so the text becomes 21 and the number 21; &#xE9; and
    // &#233; give the same character.
    const auto settings = ReadServerSettings(
        settingsFile("<Version>&#50;&#x31;</Version><VersionName>&#xE9;t&#233;</VersionName>"));
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->LatestVersionNumber, 21);
    EXPECT_EQ(settings->VersionName, "\u00E9t\u00E9");
    // A stray byte is read as Windows-1252, as in every outside text.
    const auto stray = ReadServerSettings(
        settingsFile("<Version>1</Version><VersionName>\xE9t\u00E9</VersionName>"));
    ASSERT_TRUE(stray);
    EXPECT_EQ(stray->VersionName, "\u00E9t\u00E9");
}

} // namespace
} // namespace rq
