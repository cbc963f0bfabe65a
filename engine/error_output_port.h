#pragma once
// The port where no window can show (no display): a box there would wait for
// ever for a click. Messages go to the log; a question gets No, which leaves
// things as they are.

#include "engine/error_log.h"
#include "engine/user_port.h"

namespace rq {

class TErrorOutputPort : public UserPort {
public:
    void ShowMessage(const std::string& text) override { LogError(text); }
    bool AskYesNo(const std::string&) override { return false; }
};

// The port once the system ends the program (a quit signal): nobody may be
// there to click, and the system stops a program that waits. Messages go to
// the log; every question gets the answer that loses nothing: No, Cancel
// where the question can call its command off, and Yes where No would drop
// the work.
class TSystemEndPort : public TErrorOutputPort {
public:
    std::optional<bool> AskYesNoCancel(const std::string&, TAnswerWords) override {
        return std::nullopt;
    }
    bool AskYesNoEscapeMeansYes(const std::string&) override { return true; }
};

} // namespace rq
