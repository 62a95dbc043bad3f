// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/UserDialogs.h"

#include <memory>

class QMessageBox;
class QWidget;

// The real dialogs: message boxes, file dialogs and the desktop's "open".
class WidgetDialogs : public UserDialogs {
public:
    void showMessage(const QString& text, Icon icon) override;
    Answer ask(const QString& text, bool withCancel) override;
    bool waitUntil(const QString& text, const std::function<bool()>& done) override;
    QString openFileName(const QString& title, const QString& dir, const QString& filter) override;
    QString saveFileName(const QString& title, const QString& dir, const QString& filter, const QString& defaultSuffix,
                         Replace replace) override;
    bool openUrl(const QUrl& url) override;
    bool showFileInFolder(const QString& file) override;

    // The box ask() shows: its standard buttons speak Qt's texts of the
    // active language.
    static std::unique_ptr<QMessageBox> questionBox(const QString& text, bool withCancel, QWidget* parent);
};
