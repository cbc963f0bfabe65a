#pragma once
// Texts of the text table and of the core as Qt strings. Only for .cpp files:
// moc cannot read the text table's header.

#include "resources/texts.h"

#include <QString>

#include <string>

namespace rq {

inline QString QStr(const std::string& text) {
    return QString::fromStdString(text);
}
inline QString QTx(TextId id) {
    return QString::fromStdString(Tx(id));
}

} // namespace rq
