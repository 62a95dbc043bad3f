// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// Every message box, question, file dialog and "open with the default
// program" goes through this seam, so tests answer them without a real dialog.
class UserDialogs {
public:
    enum class Icon { Information, Warning, Error, Question };
    enum class Answer { Yes, No, Cancel, Ok };

    virtual ~UserDialogs() = default;

    // A message with one OK button. Returns once the user has dismissed it.
    virtual void showMessage(const QString& text, Icon icon = Icon::Information) = 0;
    // A question with Yes and No (and Cancel when asked for).
    virtual Answer ask(const QString& text, bool withCancel = false) = 0;
    // A message with a cancel button, shown while the window goes on
    // answering, until done() (asked about ten times a second) tells that
    // what it waits for has come, or the user cancels. Returns whether it came.
    virtual bool waitUntil(const QString& text, const std::function<bool()>& done) = 0;
    // Empty text when the user cancels.
    virtual QString openFileName(const QString& title, const QString& dir, const QString& filter) = 0;
    // Replace::Ask: the dialog's own question before an existing file is
    // chosen; CallerAsks: the caller asks about the files it writes itself.
    enum class Replace { Ask, CallerAsks };
    virtual QString saveFileName(const QString& title, const QString& dir, const QString& filter,
                                 const QString& defaultSuffix, Replace replace = Replace::Ask) = 0;
    // The platform's "open" action for a page, file or mail link.
    virtual bool openUrl(const QUrl& url) = 0;
    // Shows the file's folder, the file selected where the file manager can
    // (the real dialogs ask it over the session bus); else opens the folder.
    virtual bool showFileInFolder(const QString& file)
    {
        const qsizetype slash = file.lastIndexOf(u'/');
        return openUrl(QUrl::fromLocalFile(slash > 0 ? file.left(slash) : QStringLiteral("/")));
    }
};
