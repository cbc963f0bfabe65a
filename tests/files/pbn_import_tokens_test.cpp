/*
 * Tests the scanner that splits one PBN line into tags and text runs, the single-tag scanner that
 * reports why a tag cannot be read, and the helpers that normalize calls, contracts, cards and
 * dates and decide whether a trailing "=" is a soft break. Each test feeds literal lines to these
 * functions and compares results, with items flattening a scanned line into strings so ElementsAre
 * can match it. An open comment carries from one scan to the next through InComment, which is
 * passed back as the second argument.
 */
#include "files/pbn_import_tokens.h"

#include <gmock/gmock.h>

namespace rq {
namespace {

using ::testing::ElementsAre;

// Tags as "Name=Value", text runs as "'text'".
std::vector<std::string> items(const TPbnLine& line) {
    std::vector<std::string> result;
    for (const TPbnItem& item : line.Items)
        result.push_back(item.IsTag() ? item.Name + "=" + item.Value : "'" + item.Value + "'");
    return result;
}

// A ";" drops the rest of the line and a "%" at the start drops the whole line, so the Event tags
// after them never appear.
TEST(PbnLineScan, TagsCommentsAndTextOfOneLine) {
    EXPECT_THAT(items(ScanPbnLine("[Board \"1\"][Dealer \"N\"] ; remark [Event \"x\"]", false)),
                ElementsAre("Board=1", "Dealer=N"));
    EXPECT_THAT(items(ScanPbnLine("[Event \"a \\\"b\\\" \\\\ c\"] {note} 1C Pass", false)),
                ElementsAre("Event=a \"b\" \\ c", "'1C Pass'"));
    // A backslash before any character other than a quote or backslash stays in the value as
    // written.
    EXPECT_THAT(items(ScanPbnLine("[OptimumResultTable \"Declarer;Denomination\\2R\"]", false)),
                ElementsAre("OptimumResultTable=Declarer;Denomination\\2R"));
    EXPECT_THAT(items(ScanPbnLine("%[Event \"x\"]", false)), ElementsAre());
    EXPECT_THAT(items(ScanPbnLine("[Event]", false)), ElementsAre("Event="));

    // A "{" with no "}" sets InComment, yet the text before it is still kept.
    const TPbnLine open = ScanPbnLine("1C {starts here", false);
    EXPECT_TRUE(open.InComment);
    EXPECT_THAT(items(open), ElementsAre("'1C'"));
    // Passing true starts the scan inside the comment, so "still }" is dropped and only Pass is
    // kept.
    const TPbnLine closed = ScanPbnLine("still } Pass", true);
    EXPECT_FALSE(closed.InComment);
    EXPECT_THAT(items(closed), ElementsAre("'Pass'"));
    // A "%" line met inside a comment leaves the comment open.
    EXPECT_TRUE(ScanPbnLine("%", true).InComment);

    // Each line lacks a closing quote, a closing bracket, a name or quotes, so the scan marks it
    // Unclosed.
    for (const char* broken : {"[Event \"Club", "[Event \"Club\" x]", "[ \"x\"]", "[Event x"})
        EXPECT_TRUE(ScanPbnLine(broken, false).Unclosed) << broken;
    // The name of a tag left open, as far as it goes.
    EXPECT_EQ(ScanPbnLine("[Deal", false).UnclosedName, "Deal");
    // Only the tag left open is named; the closed Board tag before it is not.
    EXPECT_EQ(ScanPbnLine("[Board \"1\"] [Deal \"N:", false).UnclosedName, "Deal");
    EXPECT_EQ(ScanPbnLine("[ \"x\"]", false).UnclosedName, "");
}

// The game store tells why a tag cannot be read, and keeps a value as written
// between its quotes.
TEST(PbnLineScan, ATagAndWhyItCannotBeRead) {
    // Starting at index 2 skips "x "; End is 16, the index just past the Board tag's "]", so the
    // Deal tag is left for a later call.
    const TPbnTagScan tag = ScanPbnTag("x [Board \" 02 \"] [Deal \"N:\"]", 2);
    EXPECT_EQ(tag.Fault, TPbnTagFault::None);
    EXPECT_EQ(tag.Name, "Board");
    EXPECT_EQ(tag.Value, " 02 ");
    EXPECT_EQ(tag.End, 16u);
    EXPECT_EQ(ScanPbnTag("[ \"x\"]", 0).Fault, TPbnTagFault::NoName);
    EXPECT_EQ(ScanPbnTag("[Event \"Club", 0).Fault, TPbnTagFault::NoClosingQuote);
    EXPECT_EQ(ScanPbnTag("[Event \"Club\"", 0).Fault, TPbnTagFault::NoClosingBracket);
    // A value without quotes is reported as a missing bracket, not a missing quote.
    EXPECT_EQ(ScanPbnTag("[Event x]", 0).Fault, TPbnTagFault::NoClosingBracket);

    for (const char* stray : {"c }", "hello", "\"N:AKQJ\"]"})
        EXPECT_TRUE(PbnStrayText(stray)) << stray;
    // Blanks, a "*" end mark, a "%" remark and pre markup in either case do not count as stray
    // text.
    for (const char* none : {" ", "*", "% remark", "<pre>", "</PRE>"})
        EXPECT_FALSE(PbnStrayText(none)) << none;
}

// A quote ends the value only where a "]" follows it and, after that, another tag, a comment or
// the line's end.
TEST(PbnLineScan, QuotesThatAreNotEscapedStayInTheValue) {
    struct Case {
        const char* line;
        std::vector<std::string> items;
    };
    const std::vector<Case> cases = {
        {"[North \"Joe \"the Ace\" Bloggs\"]", {"North=Joe \"the Ace\" Bloggs"}},
        {"[North \"\"Ace\"\"]", {"North=\"Ace\""}},
        // Another tag, a comment or nothing after the "]" ends the value there.
        {"[North \"Sam \"Slam\" Smith\"][Dealer \"E\"]", {"North=Sam \"Slam\" Smith", "Dealer=E"}},
        {"[North \"a \"b\" c\" ] ; remark", {"North=a \"b\" c"}},
        {"[North \"a \"b\"] c\"]", {"North=a \"b\"] c"}},
        // Escapes are read as before.
        {"[North \"a \\\"b\\\" \"c\" \\\\\"]", {"North=a \"b\" \"c\" \\"}},
    };
    for (const Case& c : cases) {
        const TPbnLine scan = ScanPbnLine(c.line, false);
        // None of these lines is Unclosed, even with quotes inside the value.
        EXPECT_FALSE(scan.Unclosed) << c.line;
        EXPECT_EQ(items(scan), c.items) << c.line;
    }
}

// Calls drop suffixes such as "!" and map words like "rdbl" to X forms; "8C" fails on its level
// and "1NTX" because a call carries no double. Contracts allow blanks and lowercase, with at most
// XX.
TEST(PbnTokens, CallsContractsCardsAndDates) {
    EXPECT_EQ(NormalizeCall("pass"), "P");
    EXPECT_EQ(NormalizeCall("1nt"), "1N");
    EXPECT_EQ(NormalizeCall("D!"), "X");
    EXPECT_EQ(NormalizeCall("rdbl"), "XX");
    EXPECT_EQ(NormalizeCall("8C"), std::nullopt);
    EXPECT_EQ(NormalizeCall("1NTX"), std::nullopt);
    EXPECT_EQ(NormalizeContract(" 4 sxx "), "4SXX");
    EXPECT_EQ(NormalizeContract("7NTXX"), "7NXX");
    EXPECT_EQ(NormalizeContract("4SXXX"), std::nullopt);
    EXPECT_EQ(NormalizeContract("4SY"), std::nullopt);
    // A ten becomes "T", and a card must give its suit before its rank.
    EXPECT_EQ(NormalizeCard("h10"), "HT");
    EXPECT_EQ(NormalizeCard("AS"), std::nullopt);
    EXPECT_EQ(NormalizePbnDate("2012.08.??"), "2012.08.??");
    EXPECT_EQ(NormalizePbnDate("2021-08-23"), "2021.08.23");
    EXPECT_EQ(NormalizePbnDate(""), "");
    EXPECT_EQ(NormalizePbnDate("2021.13.01"), std::nullopt);
    EXPECT_EQ(NormalizePbnDate("yesterday"), std::nullopt);

    // Notes gets the number from "=2=", while Marks keeps every suffix in order, note reference
    // and "$14" glyph included.
    const TPbnToken token = SplitPbnToken("3NT!=2=$14?");
    EXPECT_EQ(token.Core, "3NT");
    EXPECT_THAT(token.Notes, ElementsAre(2));
    EXPECT_EQ(token.Marks, "!=2=$14?");
    // A token that is only a note reference has an empty core.
    EXPECT_EQ(SplitPbnToken("=1").Core, "");
}

// A section line ending in "=" tells a soft break only where its last token
// is none as it stands and the next line goes on with its rest; the file's
// own tokens, comments and result marks are no cut.
TEST(PbnTokens, SectionTokensCutBySoftBreaks) {
    struct Case {
        const char* shows;
        const char* line;
        const char* next;
        // auction picks whether tokens are read as calls or as cards.
        bool auction;
        bool cut;
    };
    const std::vector<Case> cases = {
        {"a card cut after its suit", "HK SA D=", "Q C2 C3 C4", false, true},
        {"a call cut after its level", "Pass 1=", "NT Pass", true, true},
        {"a pass cut", "1S Pa=", "ss 2S Pass", true, true},
        {"a double that a cut makes a note's start", "1S D=", "bl Pass", true, true},
        {"a cut after a whole note reference", "1NT =1==", "Pass", true, true},
        {"a cut inside a glyph", "2H $1=", "2 Pass", true, true},
        {"a note reference with no number", "1S ==", "1= Pass", true, true},
        {"a card where a call stands", "1S SA=1=", "Pass", true, true},
        {"a mark that is no note reference, text after it", "1S Pass =A=", "Pass", true, true},
        {"an \"=\" after a blank", "1S Pass =", "Pass", true, false},
        {"a result mark before an empty line", "4S Pass Pass Pass =", "", true, false},
        {"a result mark in the play before a tag", "S2 S3 S4 SA =", "[Result \"9\"]", false, false},
        {"a mark that is no note reference before an empty line", "1S Pass =A=", "", true, false},
        {"a mark that is no note reference before a tag", "1S Pass =A=", "[Play \"W\"]", true,
         false},
        {"a cut before a line that begins with a blank", "1S Pa=", " ss", true, false},
        {"a cut before a comment", "1S Pa=", "{ss}", true, false},
        {"a cut before a remark", "1S Pa=", "; ss", true, false},
        {"a note reference after a call", "Pass 1NT =1=", "Pass", true, false},
        {"a note reference on the call", "Pass 2C=12=", "Pass", true, false},
        {"the end marks and seats without call", "- + * AP=1=", "Pass", true, false},
        {"calls with suffixes and glyphs", "X! XX? Pass$1=1=", "Pass", true, false},
        {"a note reference in the play", "S2 S3 S4 SA =1=", "HK", false, false},
        {"an unknown card and the end mark", "- *=2=", "HK", false, false},
        {"a comment closed after the cut", "1S Pa= {x}", "ss", true, false},
        {"a comment that ends in \"=\"", "1S {made =}", "Pass", true, false},
        {"a comment left open", "1S {made =", "Pass", true, false},
        {"a remark", "1S ; 4S=", "Pass", true, false},
        {"a tag after the calls", "1S [Note \"1:a=\"]", "Pass", true, false},
    };
    for (const Case& c : cases) {
        const TPbnLine scan = ScanPbnLine(c.line, false);
        // Each line is scanned with no comment open before it, and the cut is expected only where
        // the next line starts right away with the rest of the token.
        EXPECT_EQ(PbnSectionTokenCut(c.line, scan, c.auction, c.next), c.cut) << c.shows;
    }
}

} // namespace
} // namespace rq
