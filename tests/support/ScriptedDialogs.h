// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/UserDialogs.h"

#include <QStringList>
#include <QThread>
#include <deque>
#include <functional>

// Answers every dialog from a script and records what was shown.
class ScriptedDialogs : public UserDialogs {
public:
    QStringList messages;
    QStringList questions;
    QList<QUrl> openedUrls;
    std::deque<Answer> answers;         // for ask(); No when empty
    QStringList waits;                  // the text of each wait shown
    std::function<void()> whileWaiting; // runs once a wait is shown (another lets go, say)
    bool cancelWaits = false;           // each wait is cancelled at once
    std::deque<QString> fileNames;      // for the file dialogs; cancel when empty
    QStringList saveFilters;            // the filter and default suffix of each save dialog shown
    QStringList saveTitles;             // and its title
    QStringList saveSuffixes;
    QStringList openDirs, saveDirs; // the name each file dialog proposed
    QList<Replace> saveReplaces;    // whether each save dialog asks before replacing a file

    // Runs while a message is shown, as the window's timers may while a real
    // message box is open.
    std::function<void(const QString&)> onMessage;

    void showMessage(const QString& text, Icon) override
    {
        messages << text;
        if (onMessage)
            onMessage(text);
    }
    Answer ask(const QString& text, bool) override
    {
        questions << text;
        if (answers.empty())
            return Answer::No;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    // Asks done() for up to ten seconds, as the window's timer would.
    bool waitUntil(const QString& text, const std::function<bool()>& done) override
    {
        waits << text;
        if (whileWaiting)
            whileWaiting();
        if (cancelWaits)
            return false;
        for (int i = 0; i < 1000; ++i) {
            if (done())
                return true;
            QThread::msleep(10);
        }
        return false;
    }
    QString openFileName(const QString&, const QString& dir, const QString&) override
    {
        openDirs << dir;
        return nextFile();
    }
    QString saveFileName(const QString& title, const QString& dir, const QString& filter, const QString& suffix,
                         Replace replace) override
    {
        saveReplaces << replace;
        saveTitles << title;
        saveDirs << dir;
        saveFilters << filter;
        saveSuffixes << suffix;
        return nextFile();
    }
    bool openUrl(const QUrl& url) override
    {
        openedUrls << url;
        return true;
    }

private:
    QString nextFile()
    {
        if (fileNames.empty())
            return QString();
        const QString f = fileNames.front();
        fileNames.pop_front();
        return f;
    }
};
