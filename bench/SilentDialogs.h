// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The dialogs of the benchmarks' windows: every one answered at once and
// nothing opened, so a run times the window and not a person.
#include "common/UserDialogs.h"

#include <QString>
#include <QUrl>
#include <functional>

class SilentDialogs : public UserDialogs {
public:
    void showMessage(const QString&, Icon) override {}
    Answer ask(const QString&, bool) override { return Answer::No; }
    bool waitUntil(const QString&, const std::function<bool()>&) override { return false; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    // The name every save dialog answers with; none cancels.
    QString saveName;
    QString saveFileName(const QString&, const QString&, const QString&, const QString&, Replace) override
    {
        return saveName;
    }
    bool openUrl(const QUrl&) override { return true; }
};
