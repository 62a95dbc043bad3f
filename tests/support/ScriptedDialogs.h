#pragma once

#include "common/UserDialogs.h"

#include <QStringList>
#include <deque>
#include <functional>

// Answers every dialog from a script and records what was shown.
class ScriptedDialogs : public UserDialogs {
public:
    QStringList messages;
    QStringList questions;
    QList<QUrl> openedUrls;
    std::deque<Answer> answers;     // for ask(); No when empty
    std::deque<QString> fileNames;  // for the file dialogs; cancel when empty
    QStringList saveFilters;        // the filter and default suffix of each save dialog shown
    QStringList saveTitles;         // and its title
    QStringList saveSuffixes;
    QStringList openDirs, saveDirs; // the name each file dialog proposed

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
    QString openFileName(const QString&, const QString& dir, const QString&) override
    {
        openDirs << dir;
        return nextFile();
    }
    QString saveFileName(const QString& title, const QString& dir, const QString& filter, const QString& suffix) override
    {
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
