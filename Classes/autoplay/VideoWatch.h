#pragma once
// The autoplay watches one reward video a run, as a player curious about the add button would:
// the first success panel whose add button takes a press gets it, the dialog's play button
// follows, and the video card plays to its end (its skip button is never pressed). The panel's
// way on waits meanwhile, since its buttons take no touch while the dialog and the video are
// up. When no video comes (ads off, or a network that serves nothing) the dialog is closed
// after a while, so the run goes on.
namespace VideoWatch {

// From now on the next offer is taken, once; false: none.
void watchOneVideo(bool enabled);

}  // namespace VideoWatch
