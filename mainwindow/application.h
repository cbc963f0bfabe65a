#pragma once
// The program's application object. An error that escapes an event handler is
// shown to the user and the program goes on, instead of the error ending the
// program in the middle of the user's work.

#include <QApplication>

namespace rq {

class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace rq
