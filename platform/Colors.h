#pragma once
// System colours as the desktop shows them, for the canvases and swatches on
// the screen; the colour values themselves are the model's (model/Color.h).
#include "model/Color.h"

// Plain colours unpack their bytes; system colours come from the desktop's
// palette while a Qt GUI application runs, otherwise (and for colours the
// palette has no role for) from the standard light palette, as on paper.
Rgb ColorToRGB(TColor colour);
