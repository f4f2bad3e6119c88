#pragma once
// Lays out one UI tree, one axis after the other: every layout group's widths from
// the leaves up, then size fitters and layout groups from the root down; then the
// same for heights, which may depend on the widths just set (wrapped text). Each
// rect's Transform is placed on the way. Inactive subtrees are skipped until they
// are shown.
namespace platform {

class RectTransform;

void RunLayoutPass(RectTransform& root);

}  // namespace platform
