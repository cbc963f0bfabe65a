#pragma once
// Turns the end-of-session signals (SIGTERM, SIGINT, SIGHUP) into a Qt signal,
// so that the program ends through its own exit steps (options written,
// project settled) instead of being cut off.

#include <QObject>

class QSocketNotifier;

namespace rq {

class TQuitSignals : public QObject {
    Q_OBJECT
public:
    explicit TQuitSignals(QObject* parent = nullptr);
    ~TQuitSignals() override;

signals:
    void quitRequested();

private:
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace rq
