#pragma once

class QWidget;

// Secondary windows are top-level windows shown without being modal while the
// main window is disabled.

// Centred over the main window: outer sizes, halves rounded toward zero.
void centreOver(QWidget* window, const QWidget* main);

// Disables the main window and shows the window centred over it, tied to it as
// a transient window (not as a child, which would disable it too) so that it
// stays above the window it locks.
void showOver(QWidget* window, QWidget* main);

// Every way out of a secondary window: the main window is enabled again and
// gets the focus back.
void giveBack(QWidget* main);
