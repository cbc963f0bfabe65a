#pragma once
// Edit boxes that select their whole text when entered, as desktop edit boxes
// do, so that typing replaces the value instead of adding to it.

class QLineEdit;
class QWidget;

namespace rq {

// From now on `edit` selects all of its text when it is entered by Tab,
// Backtab or a shortcut, and when it is entered by a click while its text is
// one the program put there (a click into text the user typed only places
// the cursor). `focusWidget` is the widget that takes the focus for it when
// that is another one, such as the editable combo box that holds it.
void SelectAllOnEntry(QLineEdit& edit, QWidget* focusWidget = nullptr);

} // namespace rq
