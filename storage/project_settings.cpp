/*
 * Moves a project's settings between a TEditableRow and a TProjectSettings, and compares two
 * settings. Each ProjectColumns entry pairs a column name with a member pointer held in a variant,
 * and the field's type picks the text, bool or int accessor. The contract texts sit outside that
 * table and are matched to ContractColumns by index.
 */
#include "storage/project_settings.h"

#include "storage/editable_row.h"

#include <cstddef>
#include <type_traits>

namespace rq {

TProjectSettings ReadProjectSettings(const TEditableRow& row) {
    TProjectSettings settings;
    for (const TProjectColumn& column : ProjectColumns) {
        std::visit(
            [&](auto member) {
                using Field = std::remove_reference_t<decltype(settings.*member)>;
                // Any field neither text nor bool is taken as an int, narrowed from what GetInt
                // returns.
                if constexpr (std::is_same_v<Field, std::string>)
                    settings.*member = row.GetText(column.Name);
                else if constexpr (std::is_same_v<Field, bool>)
                    settings.*member = row.GetBool(column.Name);
                else
                    settings.*member = static_cast<int>(row.GetInt(column.Name));
            },
            column.Member);
    }
    // Contracts[i] pairs with ContractColumns[i], and WriteProjectSettings keeps the same order.
    for (std::size_t box = 0; box < ContractColumns.size(); ++box)
        settings.Contracts[box] = row.GetText(ContractColumns[box]);
    return settings;
}

void WriteProjectSettings(const TProjectSettings& settings, TEditableRow& row) {
    for (const TProjectColumn& column : ProjectColumns) {
        std::visit(
            [&](auto member) {
                using Field = std::remove_cvref_t<decltype(settings.*member)>;
                if constexpr (std::is_same_v<Field, std::string>)
                    row.SetText(column.Name, settings.*member);
                else if constexpr (std::is_same_v<Field, bool>)
                    row.SetBool(column.Name, settings.*member);
                else
                    row.SetInt(column.Name, settings.*member);
            },
            column.Member);
    }
    for (std::size_t box = 0; box < ContractColumns.size(); ++box)
        row.SetText(ContractColumns[box], settings.Contracts[box]);
}

bool ComparedSettingsDiffer(const TProjectSettings& a, const TProjectSettings& b) {
    for (const TProjectColumn& column : ProjectColumns) {
        // Columns whose Compared is 0 never count as a difference.
        if (column.Compared == 0) continue;
        const bool differ =
            std::visit([&](auto member) { return !(a.*member == b.*member); }, column.Member);
        if (differ) return true;
    }
    // The contracts are always compared, whatever the Compared flags say.
    return a.Contracts != b.Contracts;
}

} // namespace rq
