#pragma once
// The numbers by which the caption editors re-place a renamed item label.
// They come from the boards' window descriptions: every board's header panel
// is 96 high and its left panel 185 wide.

namespace captions {

// The longest caption a rotated item label takes from its editor: the input
// box's own limit, applied to dropped captions and loaded ones too.
constexpr int MaxRotatedCaption = 255;

// Row item labels stand right-aligned in the 185 wide left panel, their right
// edge at 168.
constexpr int RowLabelRightEdge = 168;

// In a header of fixed height 96 (the eight- and four-item boards) the text
// of every edited rotated item label ends 80 below the header's top.
constexpr int FixedHeaderRotatedBase = 80;

}  // namespace captions
