// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WidgetDialogs.h"

#include "app/Texts.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>

namespace {
QWidget* activeParent()
{
    return QApplication::activeWindow();
}
} // namespace

void WidgetDialogs::showMessage(const QString& text, Icon icon)
{
    QMessageBox::Icon i = QMessageBox::Information;
    if (icon == Icon::Warning)
        i = QMessageBox::Warning;
    else if (icon == Icon::Error)
        i = QMessageBox::Critical;
    else if (icon == Icon::Question)
        i = QMessageBox::Question;
    QMessageBox box(i, Texts::kApplicationTitle, text, QMessageBox::Ok, activeParent());
    box.exec();
}

std::unique_ptr<QMessageBox> WidgetDialogs::questionBox(const QString& text, bool withCancel, QWidget* parent)
{
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel)
        buttons |= QMessageBox::Cancel;
    return std::make_unique<QMessageBox>(QMessageBox::Question, Texts::kApplicationTitle, text, buttons, parent);
}

UserDialogs::Answer WidgetDialogs::ask(const QString& text, bool withCancel)
{
    const std::unique_ptr<QMessageBox> box = questionBox(text, withCancel, activeParent());
    switch (box->exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return withCancel ? Answer::Cancel : Answer::No;
    }
}

bool WidgetDialogs::waitUntil(const QString& text, const std::function<bool()>& done)
{
    if (done())
        return true;
    QMessageBox box(QMessageBox::Information, Texts::kApplicationTitle, text, QMessageBox::Cancel, activeParent());
    bool came = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &box, [&] {
        if (!came && done()) {
            came = true;
            box.done(QMessageBox::Ok);
        }
    });
    poll.start(100);
    box.exec();
    return came;
}

QString WidgetDialogs::openFileName(const QString& title, const QString& dir, const QString& filter)
{
    return QFileDialog::getOpenFileName(activeParent(), title, dir, filter);
}

QString WidgetDialogs::saveFileName(const QString& title, const QString& dir, const QString& filter,
                                    const QString& defaultSuffix, Replace replace)
{
    QFileDialog dialog(activeParent(), title, dir, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The dialog's own question before a file is replaced, so a file chosen
    // by a slip of the mouse is not lost; a caller that writes several files
    // asks about them all itself.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, replace == Replace::CallerAsks);
    dialog.setDefaultSuffix(defaultSuffix);
    // A filter chosen gives a name typed without an extension its own one
    // ("Excel-Arbeitsmappe (*.xlsx)": .xlsx).
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, defaultSuffix](const QString& filter) {
        const qsizetype star = filter.indexOf(QLatin1String("(*."));
        const qsizetype end = filter.indexOf(u')', star);
        dialog.setDefaultSuffix(star >= 0 && end > star ? filter.mid(star + 3, end - star - 3) : defaultSuffix);
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

bool WidgetDialogs::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

bool WidgetDialogs::showFileInFolder(const QString& file)
{
    // The desktop's file manager, where one answers to the common name
    // (running, or started by the bus on the call), shows the folder with
    // the file selected; without one, the folder is opened.
    const QString service = QStringLiteral("org.freedesktop.FileManager1");
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QDBusConnectionInterface* names = bus.isConnected() ? bus.interface() : nullptr;
    if (names
        && (names->isServiceRegistered(service).value()
            || names->activatableServiceNames().value().contains(service))) {
        QDBusMessage call = QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/FileManager1"),
                                                           service, QStringLiteral("ShowItems"));
        call << QStringList{QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded)} << QString();
        if (bus.send(call))
            return true;
    }
    return UserDialogs::showFileInFolder(file);
}
