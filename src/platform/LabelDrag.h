#pragma once
// Dragging one label onto another, tracked by hand so that it behaves the
// same on every display platform. The drag starts at once (no movement
// threshold). While it lasts, the label under the pointer that listens to
// OnDragOver is asked whether it accepts; the pointer shows the drag cursor
// over an accepting label and the no-drop cursor elsewhere. Releasing a mouse
// button over an accepting label raises its OnDragDrop; releasing elsewhere
// or pressing Escape ends the drag with nothing done.

class TLabel;

void beginLabelDrag(TLabel* source);

// True while a drag is under way.
bool labelDragActive();
