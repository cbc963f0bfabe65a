#pragma once

#include <QMainWindow>

namespace rq {

// The program's main window.
class TMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TMain(QWidget* parent = nullptr);
};

} // namespace rq
