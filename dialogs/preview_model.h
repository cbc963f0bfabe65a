#pragma once
// The deal preview's rows as a table model: the board rows of one view read
// a page at a time, shown in the card language, the sorted column's header
// marked.

#include "storage/board_preview.h"

#include <QAbstractTableModel>
#include <QFontMetrics>

#include <string>
#include <vector>

namespace rq {

struct TEngineState;

// No Q_OBJECT: moc cannot read the text table this header reaches.
class TPreviewModel : public QAbstractTableModel {
public:
    TPreviewModel(SqliteConnection& connection, std::uint32_t projectId, const TEngineState& engine,
                  QObject* parent = nullptr);

    // The view's columns (one seat 0..3, or all four for -1) and the order.
    void SetView(int seat);
    void SetOrder(const std::string& orderBy);
    const std::vector<TPreviewColumn>& Columns() const { return columns_; }
    const std::string& OrderBy() const { return orderBy_; }
    // The column's longest stored value as shown.
    QString LongestText(int column);
    // The width of the column's widest value as shown in `metrics`.
    int ContentWidth(int column, const QFontMetrics& metrics);
    QString Title(int column) const;
    // The text shown in a data cell (row 0 = first board).
    QString CellText(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString shown(const TPreviewColumn& column, const std::string& value) const;

    mutable TBoardPreview preview_;
    const TEngineState& engine_;
    std::vector<TPreviewColumn> columns_;
    std::string orderBy_ = PreviewDefaultOrder;
    int count_ = 0;
};

} // namespace rq
