#include "SecondaryWindow.h"

#include <QWidget>
#include <QKeyEvent>
#include <QWindow>

void centreOver(QWidget* window, const QWidget* main)
{
    const QRect m = main->frameGeometry();
    const QSize own = window->frameGeometry().size();
    window->move(m.x() + m.width() / 2 - own.width() / 2, m.y() + m.height() / 2 - own.height() / 2);
}

void showOver(QWidget* window, QWidget* main)
{
    main->setEnabled(false);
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
    main->setEnabled(true);
    main->activateWindow();
    main->setFocus();
}

void SecondaryWindow::closeEvent(QCloseEvent* event)
{
    // A cancel that closes the window itself comes back here once.
    if (!cancelling_) {
        cancelling_ = true;
        cancelWindow();
        cancelling_ = false;
    }
    QWidget::closeEvent(event);
}

void SecondaryWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cancelWindow();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
