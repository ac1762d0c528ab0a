#pragma once
// Writes an empty title onto a shown window's native window, over the name
// Qt handed the window system; each window system has its own file.

class QWidget;

void writeEmptyTitle(QWidget* window);
