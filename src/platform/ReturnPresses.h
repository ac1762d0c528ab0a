#pragma once
// Return and Enter on a focused button press it as Space does: down while the
// key is held, clicked as it comes up. Qt presses a button on Return only
// when it is a dialog's default or auto-default button, and the boards have
// none, so that Return in a grid presses nothing; the launcher is no dialog
// at all. Keys anywhere else are left alone.

class QAbstractButton;

// From now on, for the button's lifetime.
void pressOnReturn(QAbstractButton* button);
