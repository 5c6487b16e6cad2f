#pragma once
// The logic's 0x00BBGGRR colours on widgets.
#include <QColor>
#include <cstdint>

#include "ui/form_def.h"

namespace zm {

struct QtControl;

QColor ToQColor(std::uint32_t colour);
// What a control shows when its table leaves the colour open.
std::uint32_t DefaultColour(Kind kind);
std::uint32_t ResolveColour(Kind kind, std::uint32_t tableColour);
// Paints the control's widget in its current colour.
void ApplyColour(QtControl& control);

}  // namespace zm
