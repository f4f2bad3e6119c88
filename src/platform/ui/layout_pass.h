#pragma once
// Lays out one UI tree: every layout group's totals from the leaves up, then size
// fitters and layout groups from the root down, each rect's Transform placed on
// the way. Inactive subtrees are skipped until they are shown.
namespace platform {

class RectTransform;

void RunLayoutPass(RectTransform& root);

}  // namespace platform
