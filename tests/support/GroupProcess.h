// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProcess>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

// A process that leads a process group of its own. Whatever is left of the
// group when the object goes is killed with it: the program a shell started
// when the shell was ended after a time-out, a browser's helper processes.
// QProcess alone ends only its own child.
class GroupProcess : public QProcess {
public:
    GroupProcess()
    {
        setChildProcessModifier([] { ::setpgid(0, 0); });
        connect(this, &QProcess::started, this, [this] { group_ = pid_t(processId()); });
    }
    ~GroupProcess() override
    {
        if (group_ <= 0)
            return;
        ::kill(-group_, SIGKILL);
        if (state() != QProcess::NotRunning)
            waitForFinished(10000);
    }

private:
    pid_t group_ = 0;
};
