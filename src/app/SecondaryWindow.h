#pragma once

class QWidget;

// Secondary windows are top-level windows shown without being modal while the
// main window is disabled.

// Centred over the main window: outer sizes, halves rounded toward zero.
void CentreOver(QWidget* window, const QWidget* main);

// Disables the main window and shows the window centred over it, tied to it as
// a transient window (not as a child, which would disable it too) so that it
// stays above the window it locks.
void ShowOver(QWidget* window, QWidget* main);
