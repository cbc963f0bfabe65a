// Holdings, deals, double-dummy and par texts, lead items, numbers and the
// hand-definition dialog's entry checks read texts that come from imported
// files, the database or the keyboard: any bytes must give a value or a
// refusal, never a crash, a hang or a read past the input. The first byte
// chooses the card language.
#include "engine/call_codes.h"
#include "engine/card_codes.h"
#include "engine/dd_texts.h"
#include "engine/deal_text.h"
#include "engine/display_texts.h"
#include "engine/holding_text.h"
#include "engine/lead_items.h"
#include "engine/numbers.h"
#include "engine/pattern_entry_checks.h"
#include "engine/pattern_line_edit.h"
#include "engine/vocabulary.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const rq::TLang lang = data[0] % rq::LanguageCount;
    const std::string_view text = rq::fuzz::Text(data + 1, size - 1);
    rq::fuzz::SilentPort port;

    (void)rq::ParseHolding(text, lang, &port);
    (void)rq::HoldingDisplayText(text, true, lang);
    std::string noCard;
    (void)rq::HoldingFromDisplay(text, lang, &noCard);
    (void)rq::HoldingToMask(text);
    (void)rq::MergeHoldings(text, text.substr(text.size() / 2));
    (void)rq::CardFromText(text);
    (void)rq::StoredCards(text, lang);
    (void)rq::ShownCards(text, lang);
    (void)rq::CheckCardEntry(text, text.substr(text.size() / 2), lang, &port);
    (void)rq::HonorTextOK(text);
    (void)rq::CheckShapeText(text);
    (void)rq::LengthFieldText(text);

    for (rq::THand seat : {rq::North, rq::East, rq::South, rq::West})
        (void)rq::HandOfDeal(text, seat);
    ddTableResults table{};
    (void)rq::TextToDDSTable(text, table);
    (void)rq::DDSParScoreToText(text);
    (void)rq::DDSParContractsToText(text);
    (void)rq::DDTricksText(text, data[0] % 4, data[0] % 5);
    (void)rq::TricksFromDDTable(text, data[0] % 4, data[0] % 5);
    (void)rq::ParContractsText(text);
    (void)rq::VulDisplayText(text);
    (void)rq::SeatDisplayText(text);
    (void)rq::VulFromText(text);
    (void)rq::HandFromString(text);
    (void)rq::StrainFromChar(text);

    std::string card;
    (void)rq::LeadTricks(text, card);
    int whole = 0;
    double real = 0;
    (void)rq::TryTextToInt(text, whole);
    (void)rq::TryTextToFloat(text, real);
    (void)rq::TextToReal(text, real);
    return 0;
}
