/*
 * A flat Qt table model over a database preview of one project: SetView picks the columns of all
 * four hands or of one seat, SetOrder the ORDER BY, and both wrap the change in a model reset so
 * attached views query again. Rows come from preview_.Row, which numbers from 1, while the model
 * numbers from 0. The row count is read once at construction. Cell values arrive as stored
 * strings; shown() turns holdings and suit markup into display text, and data() adds alignment and
 * the suit colour and font.
 */
#include "dialogs/preview_model.h"

#include "controls/form_theme.h"
#include "dialogs/qt_texts.h"
#include "engine/display_texts.h"
#include "engine/engine_state.h"
#include "engine/suit_colors.h"
#include "engine/suit_markup.h"

#include <QBrush>
#include <QFont>

namespace rq {

// count_ is read once here and not refreshed by later view or order changes.
TPreviewModel::TPreviewModel(SqliteConnection& connection, std::uint32_t projectId,
                             const TEngineState& engine, QObject* parent)
    : QAbstractTableModel(parent), preview_(connection, projectId), engine_(engine) {
    count_ = preview_.Count();
}

// A negative seat selects the all-hands columns and passes seat 0 to the preview. The current
// ORDER BY is reapplied so a change of view keeps the sort.
void TPreviewModel::SetView(int seat) {
    beginResetModel();
    columns_ = seat < 0 ? PreviewAllColumns() : PreviewSeatColumns(seat);
    preview_.SetView(columns_, seat < 0 ? 0 : seat);
    preview_.SetOrder(orderBy_);
    endResetModel();
}

// Kept in orderBy_ so the next SetView can reapply it.
void TPreviewModel::SetOrder(const std::string& orderBy) {
    beginResetModel();
    orderBy_ = orderBy;
    preview_.SetOrder(orderBy);
    endResetModel();
}

// Holding columns are titled from the seat letter and the suit symbol; others use translated text
// when present, else the fixed title.
QString TPreviewModel::Title(int column) const {
    if (column < 0 || column >= static_cast<int>(columns_.size())) return {};
    const TPreviewColumn& c = columns_[static_cast<std::size_t>(column)];
    if (c.Value == TPreviewValue::Holding)
        return QStr(engine_.SeatLetters[static_cast<std::size_t>(c.Seat)]) + ' ' +
               QStr(StrainSymbol(c.Suit, engine_.Language));
    if (c.TitleText) return QTx(*c.TitleText);
    return QStr(c.FixedTitle);
}

// Holdings go through the holding display text; a seat field starting with '!' becomes the symbol
// of the strain named by its second character.
QString TPreviewModel::shown(const TPreviewColumn& column, const std::string& value) const {
    switch (column.Value) {
    case TPreviewValue::Holding:
        return QStr(HoldingDisplayText(value, false, engine_.Language));
    case TPreviewValue::SeatField:
        // A suit in markup ("!S") is shown as its symbol.
        if (value.size() >= 2 && value[0] == '!')
            return QStr(StrainSymbol(StrainFromLetter(value[1]), engine_.Language));
        return QStr(value);
    default:
        return QStr(value);
    }
}

// The model's row 0 is the preview's row 1; a row shorter than the column list gives an empty
// cell.
QString TPreviewModel::CellText(int row, int column) const {
    if (column < 0 || column >= static_cast<int>(columns_.size())) return {};
    const std::vector<std::string>& values = preview_.Row(row + 1);
    if (static_cast<std::size_t>(column) >= values.size()) return {};
    return shown(columns_[static_cast<std::size_t>(column)],
                 values[static_cast<std::size_t>(column)]);
}

// An unnamed column shows the row count, so its widest text is the count itself: with 128 boards
// the sample is "128". Two-decimal columns use a fixed "00.00" sample.
QString TPreviewModel::LongestText(int column) {
    if (column < 0 || column >= static_cast<int>(columns_.size())) return {};
    const TPreviewColumn& c = columns_[static_cast<std::size_t>(column)];
    if (c.Name.empty()) return QString::number(count_);
    if (c.Value == TPreviewValue::TwoDecimals) return QStringLiteral("00.00");
    return shown(c, preview_.LongestValue(c.Name));
}

// Unnamed and two-decimal columns are measured from their single sample; the others take the
// widest of every candidate the preview returns.
int TPreviewModel::ContentWidth(int column, const QFontMetrics& metrics) {
    if (column < 0 || column >= static_cast<int>(columns_.size())) return 0;
    const TPreviewColumn& c = columns_[static_cast<std::size_t>(column)];
    if (c.Name.empty() || c.Value == TPreviewValue::TwoDecimals)
        return metrics.horizontalAdvance(LongestText(column));
    // The longest stored text is not always the widest shown (a ten takes two
    // characters, letters differ in width): every candidate is measured.
    int widest = 0;
    for (const std::string& value : preview_.WidthCandidates(c.Name))
        widest = std::max(widest, metrics.horizontalAdvance(shown(c, value)));
    return widest;
}

// A flat table: any valid parent has no children.
int TPreviewModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count_;
}

int TPreviewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

// An empty cell is shown as a single space rather than as no text.
QVariant TPreviewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const TPreviewColumn& c = columns_[static_cast<std::size_t>(index.column())];
    switch (role) {
    case Qt::DisplayRole: {
        const QString text = CellText(index.row(), index.column());
        return text.isEmpty() ? QStringLiteral(" ") : text;
    }
    // Holdings, text and seat fields align left; every other value type aligns right.
    case Qt::TextAlignmentRole:
        return c.Value == TPreviewValue::Holding || c.Value == TPreviewValue::Text ||
                       c.Value == TPreviewValue::SeatField
                   ? int(Qt::AlignLeft | Qt::AlignVCenter)
                   : int(Qt::AlignRight | Qt::AlignVCenter);
    // Only seat fields holding suit markup get a 12-point font and the suit's colour chosen by
    // TrumpColorCode; all other cells keep the view's defaults.
    case Qt::ForegroundRole:
    case Qt::FontRole: {
        // A suit in markup: its symbol in its colour, larger.
        if (c.Value != TPreviewValue::SeatField) return {};
        const std::vector<std::string>& values = preview_.Row(index.row() + 1);
        const auto at = static_cast<std::size_t>(index.column());
        if (at >= values.size() || values[at].size() < 2 || values[at][0] != '!') return {};
        if (role == Qt::FontRole) {
            QFont font;
            font.setPointSize(12);
            return font;
        }
        const RgbColor color = SuitColor(StrainFromLetter(values[at][1]), engine_.TrumpColorCode);
        return QBrush(QColor(color.red, color.green, color.blue));
    }
    default:
        return {};
    }
}

// Horizontal display titles come from Title; every other header request goes to the base class.
QVariant TPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return Title(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace rq
