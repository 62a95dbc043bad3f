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

// A secondary window whose every way out that changes nothing (the title
// bar's close button, Alt+F4, Esc) does what its own cancel button does, so
// the main window it locks is always given back.
class SecondaryWindow : public QWidget {
    Q_OBJECT
public:
    explicit SecondaryWindow(Qt::WindowFlags flags) : QWidget(nullptr, flags) {}

protected:
    // What the window's cancel button does: hide it and give the main window back.
    virtual void cancelWindow() = 0;

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool cancelling_ = false;
};
