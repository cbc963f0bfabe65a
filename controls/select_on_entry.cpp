#include "controls/select_on_entry.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>

namespace rq {
namespace {

class TSelectOnEntry : public QObject {
public:
    explicit TSelectOnEntry(QLineEdit& edit) : QObject(&edit), edit_(&edit) {
        // A user's edit sends textEdited and textChanged, the program's only
        // textChanged.
        connect(&edit, &QLineEdit::textEdited, this, [this](const QString& text) {
            typedText_ = text;
            typed_ = true;
        });
        connect(&edit, &QLineEdit::textChanged, this,
                [this](const QString& text) { typed_ = text == typedText_; });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn &&
            selectsOn(static_cast<QFocusEvent*>(event)->reason())) {
            // After the event: the line edit's own focus and mouse handling
            // would move the cursor again.
            QMetaObject::invokeMethod(
                this,
                [edit = edit_] {
                    if (edit && edit->hasFocus()) edit->selectAll();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool selectsOn(Qt::FocusReason reason) const {
        switch (reason) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
            return true;
        case Qt::MouseFocusReason:
            return !typed_;
        default:
            return false; // a window switch or a popup keeps what was selected
        }
    }

    QPointer<QLineEdit> edit_;
    QString typedText_;
    bool typed_ = false;
};

} // namespace

void SelectAllOnEntry(QLineEdit& edit, QWidget* focusWidget) {
    auto* filter = new TSelectOnEntry(edit);
    edit.installEventFilter(filter);
    if (focusWidget && focusWidget != &edit) focusWidget->installEventFilter(filter);
}

} // namespace rq
