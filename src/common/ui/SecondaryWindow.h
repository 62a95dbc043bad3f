// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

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

class QPushButton;

// A secondary window whose every way out that changes nothing (the title
// bar's close button, Alt+F4, Esc) does what its own cancel button does, so
// the main window it locks is always given back. It has a title bar with a
// close button, opens with the keyboard focus on its first control, and
// Enter presses the focused button or else its default button.
class SecondaryWindow : public QWidget {
    Q_OBJECT
public:
    SecondaryWindow();

    // The button Enter presses where the focus is on no button; none by default.
    virtual QPushButton* defaultButton() const { return nullptr; }
    // The control the window opens with the focus on: by default the first
    // in the tab order that takes the focus now.
    virtual QWidget* firstControl() const;

protected:
    // What the window's cancel button does: hide it and give the main window back.
    virtual void cancelWindow() = 0;
    // Esc: the cancel of what is in front, by default the window's.
    virtual void escape() { cancelWindow(); }
    // The first control under parent in the tab order that takes the focus now.
    QWidget* firstControlIn(const QWidget* parent) const;

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool cancelling_ = false;
};
