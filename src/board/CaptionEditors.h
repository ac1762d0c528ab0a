#pragma once
// The limit of the caption editors, the same on every board.

namespace captions {

// The longest caption a rotated item label takes from its editor: the input
// box's own limit, applied to dropped captions and loaded ones too.
constexpr int MaxRotatedCaption = 255;

}  // namespace captions
