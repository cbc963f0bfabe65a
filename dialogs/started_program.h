#pragma once
// Every program this program starts (curl, the desktop's opener of web
// addresses) is started here, as a shell would start it: no signal held back
// and every signal at its default action. This program holds its quit
// signals back on every thread and reads them itself (TQuitSignals); a
// started program would inherit that, and any signal this one was started
// ignoring, and would not end on TERM, INT or HUP.

#include <QString>
#include <QStringList>

class QProcess;

namespace rq {

// Makes `process` start its program with the default signal mask and actions.
void StartWithDefaultSignals(QProcess& process);

// Starts `program` on its own, as the desktop starts its programs: in a
// session of its own, not waited for, running on when this program ends,
// with the default signals. True when it started; waits at most a few
// seconds for the system to start it.
bool StartDetachedProgram(const QString& program, const QStringList& arguments);

} // namespace rq
