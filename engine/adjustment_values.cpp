/*
 * Reads a comma text into the 40 adjustment values and writes them back as comma text. FieldsText
 * holds the current text and LoadedFieldsText the text last loaded, and IsModified compares the
 * two.
 */
#include "engine/adjustment_values.h"

#include "engine/comma_text.h"
#include "engine/numbers.h"

#include <vector>

namespace rq {

const char* const DefaultAdjustmentValues =
    "3,2,1,5,3,1,-1,-1,-1,-1,0,0,-1,-1,-1,-1,0,0,-1,-1,3,2,1,1,1,1,0,1,0,1,0,0,0,1,1,0,1,1,1,1";

namespace {

// An item that does not parse as an integer counts as 0, the same as an empty item.
std::int32_t itemValue(const std::string& item) {
    int value = 0;
    return TryTextToInt(item, value) ? value : 0;
}

const std::vector<std::string>& defaultItems() {
    // The default text is split once and kept for all later calls.
    static const std::vector<std::string> items = SplitCommaText(DefaultAdjustmentValues);
    return items;
}

} // namespace

void TAdjustmentValues::SetFields(const std::string& Text) {
    FieldsText = Text;
    // Both texts are set, so a freshly loaded set does not count as modified.
    LoadedFieldsText = Text;
    const std::vector<std::string> items = SplitCommaText(Text);
    const std::vector<std::string>& defaults = defaultItems();
    for (std::size_t i = 0; i < Values.size(); ++i)
        Values[i] = itemValue(i < items.size() ? items[i] : defaults[i]);
}

// The rebuilt text uses commas with no spaces and always has 40 items. Loading "5" and then
// calling GetFields(false) therefore makes IsModified true, even though no value changed.
std::string TAdjustmentValues::GetFields(bool KeepText) {
    if (!KeepText) {
        std::string text;
        for (std::size_t i = 0; i < Values.size(); ++i) {
            if (i > 0) text += ',';
            text += std::to_string(Values[i]);
        }
        FieldsText = std::move(text);
    }
    return FieldsText;
}

TAdjustmentValues TAdjustmentValues::Defaults() {
    TAdjustmentValues values;
    // The built-in text is read through SetFields, so it also becomes the loaded text.
    values.SetFields(DefaultAdjustmentValues);
    return values;
}

} // namespace rq
