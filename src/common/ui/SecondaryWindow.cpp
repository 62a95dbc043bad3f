// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SecondaryWindow.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>
#include <QWindow>

// Locks the main window while a secondary window is open, and handles closing, Esc and Enter in
// that window. showOver disables the main window, so giveBack must run on every way out or it
// stays disabled. The close button and, by default, Esc both reach the subclass's cancelWindow,
// while Enter clicks a button.
void centreOver(QWidget* window, const QWidget* main)
{
    const QRect m = main->frameGeometry();
    const QSize own = window->frameGeometry().size();
    window->move(m.x() + m.width() / 2 - own.width() / 2, m.y() + m.height() / 2 - own.height() / 2);
}

void showOver(QWidget* window, QWidget* main)
{
    main->setEnabled(false);
    // Asking for the id creates the native window, without which windowHandle() would be null
    // before the first show and the transient parent could not be set.
    window->winId();
    if (main->windowHandle() && window->windowHandle())
        window->windowHandle()->setTransientParent(main->windowHandle());
    centreOver(window, main);
    window->show();
    centreOver(window, main); // its frame is known once shown
    window->raise();
    window->activateWindow();
}

void giveBack(QWidget* main)
{
    if (!main)
        return;
    // Comes first because a disabled widget cannot take the focus.
    main->setEnabled(true);
    main->activateWindow();
    main->setFocus();
}

SecondaryWindow::SecondaryWindow()
    // A title and a close button, nothing to minimise or maximise.
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
}

QWidget* SecondaryWindow::firstControlIn(const QWidget* parent) const
{
    // The focus chain is a ring, so coming back to this window ends the search.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (parent->isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            return w;
    }
    return nullptr;
}

QWidget* SecondaryWindow::firstControl() const
{
    return firstControlIn(this);
}

void SecondaryWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (QPushButton* button = defaultButton())
        button->setDefault(true); // drawn as the one Enter presses
    if (QWidget* first = firstControl())
        first->setFocus(Qt::TabFocusReason);
}

void SecondaryWindow::closeEvent(QCloseEvent* event)
{
    // A cancel that closes the window itself comes back here once.
    if (!cancelling_) {
        // If cancelWindow calls close(), the nested closeEvent finds the flag set and skips a
        // second cancel.
        cancelling_ = true;
        cancelWindow();
        cancelling_ = false;
    }
    QWidget::closeEvent(event);
}

void SecondaryWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        escape();
        event->accept();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, which is masked out so that both Enter keys count
    // as unmodified.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        // A focused button that is disabled does not fall back to the default one; the key goes to
        // QWidget.
        QPushButton* button = focused ? focused : defaultButton();
        if (button && button->isVisibleTo(this) && button->isEnabled()) {
            button->click();
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}
