#pragma once

class QWidget;

// Controls keep the places and sizes of the window's design, but fonts differ
// between desktops: a caption that does not fit its control widens the
// control where its parent has room, and otherwise gets a slightly smaller
// font. Word-wrapped labels grow downwards as far as needed.
void fitCaptions(QWidget* root);
