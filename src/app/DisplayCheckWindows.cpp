#include "app/DisplayCheck.h"

// Windows always has its desktop: there is no display to find first.
DisplayVerdict checkDisplay()
{
    return {};
}
