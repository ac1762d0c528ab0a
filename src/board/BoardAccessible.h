#pragma once
// A board as assistive technology sees it: a dialog, as Qt presents one,
// whose extents and points are in screen pixels (platform/ScreenAccessible.h),
// so that a screen reader finds the grid or label at the point it asks about.

// Makes Qt build it for every board; boards call it as they are built, and
// calls after the first do nothing.
void installBoardAccessibility();
